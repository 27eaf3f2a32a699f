#include "scenes/HouseBannerArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {
using Shape = Bitmap::Shape;

struct Mood {
    Color skyLow, skyHigh, far, near, keep, keepShade, roof, dragon, dragonWing, light;
    bool dusk;
};

const Mood kMorning{{0.72f, 0.88f, 1.0f, 1.0f},
                    {0.25f, 0.55f, 0.95f, 1.0f},
                    {0.40f, 0.70f, 0.42f, 1.0f},
                    {0.30f, 0.62f, 0.25f, 1.0f},
                    {0.86f, 0.82f, 0.74f, 1.0f},
                    {0.66f, 0.62f, 0.56f, 1.0f},
                    {0.85f, 0.25f, 0.22f, 1.0f},
                    {0.25f, 0.62f, 0.30f, 1.0f},
                    {0.16f, 0.45f, 0.22f, 1.0f},
                    {1.0f, 0.93f, 0.55f, 1.0f},
                    false};
const Mood kDusk{{0.98f, 0.58f, 0.32f, 1.0f},
                 {0.30f, 0.16f, 0.42f, 1.0f},
                 {0.36f, 0.26f, 0.40f, 1.0f},
                 {0.20f, 0.30f, 0.22f, 1.0f},
                 {0.62f, 0.52f, 0.56f, 1.0f},
                 {0.44f, 0.36f, 0.42f, 1.0f},
                 {0.55f, 0.18f, 0.30f, 1.0f},
                 {0.80f, 0.20f, 0.16f, 1.0f},
                 {0.55f, 0.12f, 0.12f, 1.0f},
                 {1.0f, 0.80f, 0.35f, 1.0f},
                 true};

const Color kRim{0.10f, 0.09f, 0.14f, 1.0f};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A part of the picture painted on a bitmap of its own box and then laid over the picture: every
// shape is only worked out over the pixels where it can lie, which keeps the two pictures quick to
// paint while the game loads.
class Layer {
public:
    Layer(int x0, int y0, int x1, int y1)
        : _bitmap(x1 - x0, y1 - y0), _at(static_cast<float>(x0), static_cast<float>(y0)) {}
    void Fill(const Shape& shape, const Color& color) { _bitmap.Fill(Local(shape), color); }
    void FillGradient(const Shape& shape, const Color& bottom, const Color& top, float y0, float y1) {
        _bitmap.FillGradient(Local(shape), bottom, top, y0 - _at.y, y1 - _at.y);
    }
    // A shape worked out once for every pixel of the box, for a shape painted several times over
    // (its rim, its fill, its shading).
    Shape Baked(const Shape& shape) const {
        const int w = _bitmap.width(), h = _bitmap.height();
        auto d = std::make_shared<std::vector<float>>(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                (*d)[static_cast<std::size_t>(y * w + x)] =
                    shape(_at + Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
        return [d, w, h, at = _at](Vector2 p) {
            const int x = static_cast<int>(std::floor(p.x - at.x)), y = static_cast<int>(std::floor(p.y - at.y));
            return x < 0 || y < 0 || x >= w || y >= h ? 1e6f : (*d)[static_cast<std::size_t>(y * w + x)];
        };
    }
    void Onto(Bitmap& picture) const { picture.Draw(_bitmap, static_cast<int>(_at.x), static_cast<int>(_at.y)); }

private:
    Shape Local(const Shape& shape) const {
        return [shape, at = _at](Vector2 p) { return shape(p + at); };
    }
    Bitmap _bitmap;
    Vector2 _at;
};

Shape Box(float x0, float y0, float x1, float y1, float r = 3.0f) { return Bitmap::RoundedRect({x0, y0}, {x1, y1}, r); }

// Scales a shape drawn on its own grid by k and moves it to `at`.
Shape Placed(Shape s, Vector2 at, float k, bool mirrored = false) {
    return [s = std::move(s), at, k, mirrored](Vector2 p) {
        Vector2 q = (p - at) / k;
        if (mirrored) q.x = -q.x;
        return s(q) * k;
    };
}

// A tower with battlements from x0 to x1 up to height top: the teeth are one repeating shape, so
// that a tower costs a few distances a pixel however many teeth it has.
Shape Tower(float x0, float x1, float base, float top) {
    const float w = x1 - x0;
    const int teeth = std::max(2, static_cast<int>(w / 16.0f));
    const float step = w / static_cast<float>(teeth * 2 - 1);
    const Shape body = Box(x0, base, x1, top, 2.0f);
    const Shape band = Box(x0, top - 2.0f, x1, top + 12.0f, 1.5f);
    const Shape teethShape = [band, x0, step](Vector2 p) {
        const float u = std::fmod(std::max(0.0f, p.x - x0), 2.0f * step);
        return std::max(band(p), std::abs(u - step * 0.5f) - step * 0.5f);
    };
    return Bitmap::Union(body, teethShape);
}

// A dragon in flight on a grid of about 130 x 110 units, its head to the right.
Shape Dragon() {
    Shape body = Bitmap::Union(Bitmap::Union(Bitmap::Circle({40, 50}, 13), Bitmap::Circle({58, 54}, 15)),
                               Bitmap::Circle({76, 56}, 12));
    Shape neck = Bitmap::Polygon({{78, 48}, {98, 66}, {106, 72}, {98, 80}, {84, 68}, {72, 64}});
    Shape head = Bitmap::Polygon({{96, 66}, {124, 70}, {128, 78}, {108, 84}, {102, 94}, {98, 82}});
    Shape tail = Bitmap::Polygon({{42, 40}, {6, 22}, {0, 30}, {28, 50}});
    Shape tip = Bitmap::Polygon({{8, 18}, {-6, 16}, {2, 32}});
    return Bitmap::Union(Bitmap::Union(body, neck), Bitmap::Union(head, Bitmap::Union(tail, tip)));
}

Shape Wing() { return Bitmap::Polygon({{46, 62}, {30, 112}, {48, 100}, {58, 114}, {66, 98}, {80, 106}, {74, 62}}); }

void PaintKeep(Bitmap& b, const Mood& m) {
    // Two side towers with pointed roofs, the keep between them, a gate and windows lit at dusk.
    Layer l(100, 110, 320, 330);
    const float base = 118.0f;
    const Shape left = Tower(112, 152, base, 232);
    const Shape right = Tower(268, 308, base, 232);
    const Shape keep = Tower(150, 270, base, 262);
    const Shape walls = l.Baked(Bitmap::Union(Bitmap::Union(left, right), keep));
    l.Fill(Bitmap::Outline(walls, 5.0f), kRim);
    l.Fill(walls, m.keep);
    l.Fill(Bitmap::Intersect(walls, Box(210, base, 320, 280, 0)), m.keepShade);
    l.Onto(b);
    for (float cx : {132.0f, 288.0f}) {
        Layer roofs(static_cast<int>(cx) - 34, 230, static_cast<int>(cx) + 34, 300);
        const Shape roof = roofs.Baked(Bitmap::Polygon({{cx - 26, 238}, {cx + 26, 238}, {cx, 292}}));
        roofs.Fill(Bitmap::Outline(roof, 4.0f), kRim);
        roofs.Fill(roof, m.roof);
        roofs.Onto(b);
    }
    Layer gate(186, 114, 234, 190);
    gate.Fill(Bitmap::Union(Box(192, base, 228, 166, 0), Bitmap::Circle({210, 166}, 18)), kRim);
    gate.Onto(b);
    const Color light = m.dusk ? m.light : Color(0.18f, 0.16f, 0.22f, 1.0f);
    for (Vector2 w : {Vector2(176, 210), Vector2(244, 210), Vector2(126, 190), Vector2(282, 190), Vector2(210, 226)}) {
        Layer window(static_cast<int>(w.x) - 8, static_cast<int>(w.y) - 12, static_cast<int>(w.x) + 8,
                     static_cast<int>(w.y) + 14);
        window.Fill(Bitmap::Union(Box(w.x - 6, w.y - 10, w.x + 6, w.y + 6, 0), Bitmap::Circle({w.x, w.y + 6}, 6)),
                    light);
        window.Onto(b);
    }
    // The flag over the keep.
    Layer flag(204, 268, 250, 326);
    flag.Fill(Bitmap::Segment({210, 272}, {210, 322}, 4), kRim);
    flag.Fill(Bitmap::Polygon({{212, 322}, {246, 312}, {212, 300}}), m.roof);
    flag.Onto(b);
}

void PaintDragon(Bitmap& b, const Mood& m, Vector2 at, float k, bool breathesFire) {
    // The dragon's grid runs from about (-10, 10) to (130, 120), its fire up to 80 further right.
    const auto x0 = static_cast<int>(at.x - 14.0f * k), y0 = static_cast<int>(at.y + 6.0f * k);
    Layer l(std::max(0, x0), std::max(0, y0), std::min(HouseBannerArt::kWidth, static_cast<int>(at.x + 215.0f * k)),
            std::min(HouseBannerArt::kHeight, static_cast<int>(at.y + 122.0f * k)));
    const Shape body = l.Baked(Placed(Dragon(), at, k));
    const Shape wing = l.Baked(Placed(Wing(), at, k));
    l.Fill(Bitmap::Outline(Bitmap::Union(body, wing), 4.0f), kRim);
    l.Fill(wing, m.dragonWing);
    l.Fill(body, m.dragon);
    l.Fill(Placed(Bitmap::Circle({112, 76}, 2.6f), at, k), m.light);
    if (breathesFire) {
        // A gout of fire from the jaws, hot at the mouth.
        const Vector2 mouth = at + Vector2(126, 72) * k;
        const Shape flame = Bitmap::Polygon(
            {mouth, mouth + Vector2(60, -8) * k, mouth + Vector2(74, -30) * k, mouth + Vector2(46, -26) * k});
        l.Fill(flame, Color(1.0f, 0.45f, 0.10f, 0.95f));
        l.Fill(Bitmap::Polygon({mouth, mouth + Vector2(40, -8) * k, mouth + Vector2(30, -20) * k}), m.light);
    }
    l.Onto(b);
}

// Clears what lies outside the picture's rounded corners (only the corners are looked at).
void RoundCorners(Bitmap& b, float radius) {
    const int r = static_cast<int>(std::ceil(radius));
    const float w = static_cast<float>(b.width()), h = static_cast<float>(b.height());
    const Shape frame = Box(0, 0, w, h, radius);
    for (int y = 0; y < b.height(); ++y) {
        if (y >= r && y < b.height() - r) continue;
        for (int x = 0; x < b.width(); ++x) {
            if (x >= r && x < b.width() - r) continue;
            const float keep = std::clamp(
                0.5f - frame(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 0.0f, 1.0f);
            b.SetPixel(x, y, b.GetPixel(x, y) * keep);
        }
    }
}
}  // namespace

Bitmap HouseBannerArt::Paint(int mood) {
    const Mood& m = mood == 0 ? kMorning : kDusk;
    Bitmap b(kWidth, kHeight);
    const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    // The sky, row by row, straight into the pixels (a gradient over the whole picture needs no shape).
    std::vector<std::uint8_t>& px = b.pixels();
    for (int y = 0; y < kHeight; ++y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - 110.0f) / (h - 110.0f), 0.0f, 1.0f);
        const Color c = m.skyLow + (m.skyHigh - m.skyLow) * t;
        const std::uint8_t rgba[4] = {Byte(c.r), Byte(c.g), Byte(c.b), 255};
        for (int x = 0; x < kWidth; ++x)
            std::memcpy(&px[(static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4u], rgba, 4);
    }
    // The low sun and the first stars of the dusk; the sun and clouds of the morning.
    if (m.dusk) {
        Layer sun(30, 90, 150, 210);
        sun.Fill(Bitmap::Circle({90, 150}, 52), Color(1.0f, 0.78f, 0.40f, 0.9f));
        sun.Onto(b);
        for (Vector2 star :
             {Vector2(40, 400), Vector2(120, 372), Vector2(300, 410), Vector2(380, 360), Vector2(250, 380)}) {
            Layer l(static_cast<int>(star.x) - 4, static_cast<int>(star.y) - 4, static_cast<int>(star.x) + 4,
                    static_cast<int>(star.y) + 4);
            l.Fill(Bitmap::Circle(star, 2.5f), Color(1.0f, 1.0f, 0.9f, 0.9f));
            l.Onto(b);
        }
    } else {
        Layer sun(300, 280, 400, 380);
        sun.Fill(Bitmap::Circle({350, 330}, 40), Color(1.0f, 0.95f, 0.6f, 0.5f));
        sun.Fill(Bitmap::Circle({350, 330}, 30), m.light);
        sun.Onto(b);
        Layer clouds(40, 270, 160, 340);
        for (Vector2 c : {Vector2(70, 300), Vector2(100, 310), Vector2(128, 298)})
            clouds.Fill(Bitmap::Circle(c, 22), Color(1.0f, 1.0f, 1.0f, 0.85f));
        clouds.Onto(b);
    }
    // Far hills, the keep on its hill, the near hill and the band at the bottom that carries the
    // game's line.
    b.Fill(Bitmap::Circle({70, -180}, 330), m.far);
    b.Fill(Bitmap::Circle({380, -200}, 340), m.far);
    PaintKeep(b, m);
    b.FillGradient(Bitmap::Circle({210, -420}, 545), Color(Vector3(m.near) * 0.7f, 1.0f), m.near, 0.0f, 125.0f);
    b.Fill(Box(-1, -1, w + 1, 70, 0), Color(0.0f, 0.0f, 0.0f, 0.35f));
    PaintDragon(b, m, mood == 0 ? Vector2(282, 226) : Vector2(20, 206), mood == 0 ? 0.92f : 1.0f, mood != 0);
    // A light frame finishes the card, painted along the four edges only.
    const Shape rim = Bitmap::Outline(Box(3, 3, w - 3, h - 3, 20.0f), 6.0f);
    for (const auto& [x0, y0, x1, y1] :
         {std::array<int, 4>{0, 0, kWidth, 28}, std::array<int, 4>{0, kHeight - 28, kWidth, kHeight},
          std::array<int, 4>{0, 28, 10, kHeight - 28}, std::array<int, 4>{kWidth - 10, 28, kWidth, kHeight - 28}}) {
        Layer edge(x0, y0, x1, y1);
        edge.Fill(rim, Color(1.0f, 1.0f, 1.0f, 0.9f));
        edge.Onto(b);
    }
    RoundCorners(b, 22.0f);
    return b;
}
