#include "scenes/HouseBannerArt.h"

#include <cmath>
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

Shape Box(float x0, float y0, float x1, float y1, float r = 3.0f) { return Bitmap::RoundedRect({x0, y0}, {x1, y1}, r); }

// Scales a shape drawn on its own grid by k and moves it to `at`.
Shape Placed(Shape s, Vector2 at, float k, bool mirrored = false) {
    return [s = std::move(s), at, k, mirrored](Vector2 p) {
        Vector2 q = (p - at) / k;
        if (mirrored) q.x = -q.x;
        return s(q) * k;
    };
}

// A tower with battlements from x0 to x1 up to height top.
Shape Tower(float x0, float x1, float base, float top) {
    Shape body = Box(x0, base, x1, top, 2.0f);
    const float w = x1 - x0;
    const int teeth = std::max(2, static_cast<int>(w / 16.0f));
    const float step = w / static_cast<float>(teeth * 2 - 1);
    for (int i = 0; i < teeth; ++i) {
        const float x = x0 + step * static_cast<float>(i * 2);
        body = Bitmap::Union(body, Box(x, top - 2.0f, x + step, top + 12.0f, 1.5f));
    }
    return body;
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
    const float base = 118.0f;
    const Shape left = Tower(112, 152, base, 232);
    const Shape right = Tower(268, 308, base, 232);
    const Shape keep = Tower(150, 270, base, 262);
    const Shape walls = Bitmap::Union(Bitmap::Union(left, right), keep);
    b.Fill(Bitmap::Outline(walls, 5.0f), kRim);
    b.Fill(walls, m.keep);
    b.Fill(Bitmap::Intersect(walls, Box(210, base, 320, 280, 0)), m.keepShade);
    for (float cx : {132.0f, 288.0f}) {
        const Shape roof = Bitmap::Polygon({{cx - 26, 238}, {cx + 26, 238}, {cx, 292}});
        b.Fill(Bitmap::Outline(roof, 4.0f), kRim);
        b.Fill(roof, m.roof);
    }
    const Shape gate = Bitmap::Union(Box(192, base, 228, 166, 0), Bitmap::Circle({210, 166}, 18));
    b.Fill(gate, kRim);
    const Color window = m.dusk ? m.light : Color(0.18f, 0.16f, 0.22f, 1.0f);
    for (Vector2 w : {Vector2(176, 210), Vector2(244, 210), Vector2(126, 190), Vector2(282, 190), Vector2(210, 226)})
        b.Fill(Bitmap::Union(Box(w.x - 6, w.y - 10, w.x + 6, w.y + 6, 0), Bitmap::Circle({w.x, w.y + 6}, 6)), window);
    // The flag over the keep.
    b.Fill(Bitmap::Segment({210, 272}, {210, 322}, 4), kRim);
    b.Fill(Bitmap::Polygon({{212, 322}, {246, 312}, {212, 300}}), m.roof);
}

void PaintDragon(Bitmap& b, const Mood& m, Vector2 at, float k, bool breathesFire) {
    const Shape body = Placed(Dragon(), at, k);
    const Shape wing = Placed(Wing(), at, k);
    b.Fill(Bitmap::Outline(Bitmap::Union(body, wing), 4.0f), kRim);
    b.Fill(wing, m.dragonWing);
    b.Fill(body, m.dragon);
    b.Fill(Placed(Bitmap::Circle({112, 76}, 2.6f), at, k), m.light);
    if (!breathesFire) return;
    // A gout of fire from the jaws, hot at the mouth.
    const Vector2 mouth = at + Vector2(126, 72) * k;
    const Shape flame = Bitmap::Polygon(
        {mouth, mouth + Vector2(60, -8) * k, mouth + Vector2(74, -30) * k, mouth + Vector2(46, -26) * k});
    b.Fill(flame, Color(1.0f, 0.45f, 0.10f, 0.95f));
    b.Fill(Bitmap::Polygon({mouth, mouth + Vector2(40, -8) * k, mouth + Vector2(30, -20) * k}), m.light);
}
}  // namespace

Bitmap HouseBannerArt::Paint(int mood) {
    const Mood& m = mood == 0 ? kMorning : kDusk;
    Bitmap b(kWidth, kHeight);
    const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    const Shape frame = Box(0, 0, w, h, 22.0f);
    b.FillGradient(frame, m.skyLow, m.skyHigh, 110.0f, h);
    // The sun of the morning, the low sun and the first stars of the dusk.
    if (m.dusk) {
        b.Fill(Bitmap::Circle({90, 150}, 52), Color(1.0f, 0.78f, 0.40f, 0.9f));
        for (Vector2 s : {Vector2(40, 400), Vector2(120, 372), Vector2(300, 410), Vector2(380, 360), Vector2(250, 380)})
            b.Fill(Bitmap::Circle(s, 2.5f), Color(1.0f, 1.0f, 0.9f, 0.9f));
    } else {
        b.Fill(Bitmap::Circle({350, 330}, 40), Color(1.0f, 0.95f, 0.6f, 0.5f));
        b.Fill(Bitmap::Circle({350, 330}, 30), m.light);
        for (Vector2 c : {Vector2(70, 300), Vector2(100, 310), Vector2(128, 298)})
            b.Fill(Bitmap::Circle(c, 22), Color(1.0f, 1.0f, 1.0f, 0.85f));
    }
    // Far hills, the keep on its hill, the near hill.
    b.Fill(Bitmap::Intersect(frame, Bitmap::Circle({70, -180}, 330)), m.far);
    b.Fill(Bitmap::Intersect(frame, Bitmap::Circle({380, -200}, 340)), m.far);
    PaintKeep(b, m);
    b.FillGradient(Bitmap::Intersect(frame, Bitmap::Circle({210, -420}, 545)), Color(Vector3(m.near) * 0.7f, 1.0f),
                   m.near, 0.0f, 125.0f);
    PaintDragon(b, m, mood == 0 ? Vector2(282, 226) : Vector2(20, 206), mood == 0 ? 0.92f : 1.0f, mood != 0);
    // The band at the bottom carries the game's line; a light frame finishes the card.
    b.Fill(Bitmap::Intersect(frame, Box(0, 0, w, 70, 0)), Color(0.0f, 0.0f, 0.0f, 0.35f));
    b.Fill(Bitmap::Outline(Box(3, 3, w - 3, h - 3, 20.0f), 6.0f), Color(1.0f, 1.0f, 1.0f, 0.9f));
    return b;
}
