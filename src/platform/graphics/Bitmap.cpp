/*
 * Paints shapes into a byte buffer by asking a distance function about the centre of each pixel.
 * The fill and stroke calls build such a function and end in FillGradient, which turns distance
 * into coverage and hands the covered pixels to Blend. Colours come in straight and are stored
 * premultiplied, so Blend multiplies by alpha while Draw, which reads stored pixels, does not.
 * Reads outside the bitmap give transparent and writes there are dropped, so painting may run over
 * the edges.
 */
#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace {
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Bitmap::Bitmap(int width, int height, const Color& fill)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4u, 0) {
    // Premultiplied before storing: red at alpha 0.5 is kept as the bytes 128, 0, 0, 128.
    const Color p(Vector3(fill) * fill.a, fill.a);
    for (int y = 0; y < _height; ++y)
        for (int x = 0; x < _width; ++x) SetPixel(x, y, p);
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return Color(0.0f);
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4u;
    return Color(_pixels[i], _pixels[i + 1], _pixels[i + 2], _pixels[i + 3]) / 255.0f;
}

void Bitmap::SetPixel(int x, int y, const Color& p) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x)) * 4u;
    _pixels[i] = ToByte(p.r);
    _pixels[i + 1] = ToByte(p.g);
    _pixels[i + 2] = ToByte(p.b);
    _pixels[i + 3] = ToByte(p.a);
}

// Coverage scales the alpha, then the colour goes over the pixel. Opaque white at coverage 0.5 on
// opaque black gives mid grey with alpha still 1.
void Bitmap::Blend(int x, int y, const Color& straight, float coverage) {
    const float a = straight.a * coverage;
    if (a <= 0.0f) return;
    const Color dst = GetPixel(x, y);
    SetPixel(x, y, Color(Vector3(straight) * a + Vector3(dst) * (1.0f - a), a + dst.a * (1.0f - a)));
}

// Both ends have the same colour, so the heights passed here do not matter.
void Bitmap::Fill(const Shape& shape, const Color& color) { FillGradient(shape, color, color, 0.0f, 1.0f); }

void Bitmap::FillGradient(const Shape& shape, const Color& bottom, const Color& top, float y0, float y1) {
    // Equal heights would divide by zero. A negative span is kept, so a gradient with y1 below y0
    // still has its top colour at y1.
    const float span = std::abs(y1 - y0) > 1e-6f ? y1 - y0 : 1.0f;
    for (int y = 0; y < _height; ++y) {
        const float t = std::clamp((static_cast<float>(y) + 0.5f - y0) / span, 0.0f, 1.0f);
        const Color c = bottom + (top - bottom) * t;
        for (int x = 0; x < _width; ++x) {
            // Pixel centres; a distance of half a pixel either side of the edge is the soft rim.
            const float d = shape(Vector2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            // A distance of -0.5 or less covers the pixel fully, 0 covers half of it, 0.25 a
            // quarter, and 0.5 or more nothing.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) Blend(x, y, c, coverage);
        }
    }
}

void Bitmap::FillCircle(Vector2 centre, float radius, const Color& color) { Fill(Circle(centre, radius), color); }
void Bitmap::FillRoundedRect(Vector2 min, Vector2 max, float radius, const Color& color) {
    Fill(RoundedRect(min, max, radius), color);
}
void Bitmap::FillPolygon(const std::vector<Vector2>& points, const Color& color) { Fill(Polygon(points), color); }
void Bitmap::StrokeLine(Vector2 a, Vector2 b, float width, const Color& color) { Fill(Segment(a, b, width), color); }
void Bitmap::StrokeCircle(Vector2 centre, float radius, float width, const Color& color) {
    Fill(Outline(Circle(centre, radius), width), color);
}

void Bitmap::Draw(const Bitmap& other, int x0, int y0) {
    for (int y = 0; y < other._height; ++y) {
        for (int x = 0; x < other._width; ++x) {
            const Color s = other.GetPixel(x, y);
            if (s.a <= 0.0f) continue;
            const Color d = GetPixel(x0 + x, y0 + y);
            // The source already carries its alpha, so it is added unscaled.
            SetPixel(x0 + x, y0 + y, s + d * (1.0f - s.a));
        }
    }
}

Bitmap::Shape Bitmap::Circle(Vector2 c, float r) {
    return [c, r](Vector2 p) { return glm::length(p - c) - r; };
}

Bitmap::Shape Bitmap::RoundedRect(Vector2 min, Vector2 max, float radius) {
    const Vector2 centre = (min + max) * 0.5f;
    // The absolute value lets the two corners come in either order; the radius is then held to
    // half the shorter side.
    const Vector2 half = glm::abs(max - min) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return [centre, half, radius](Vector2 p) {
        // q is measured from the rectangle shrunk by the radius. For a 10 by 10 square at the
        // origin with radius 2, the point (12, 5) gives q = (4, -3) and a distance of 4 - 2 = 2.
        const Vector2 q = glm::abs(p - centre) - half + Vector2(radius);
        return glm::length(glm::max(q, Vector2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Bitmap::Shape Bitmap::Polygon(std::vector<Vector2> pts) {
    return [pts = std::move(pts)](Vector2 p) {
        // Fewer than three points enclose nothing; the huge distance leaves every pixel unpainted.
        if (pts.size() < 3) return 1e9f;
        float d = glm::dot(p - pts[0], p - pts[0]);
        bool inside = false;
        // j trails i and starts at the last point, which closes the outline. Distances stay
        // squared until the single root at the end.
        for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 e = pts[j] - pts[i];
            const Vector2 w = p - pts[i];
            const float len2 = glm::dot(e, e);
            // The nearest point is held between the edge's ends; a repeated point has no length
            // and counts as a single point.
            const Vector2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
            d = std::min(d, glm::dot(b, b));
            // Even-odd crossing test for the sign.
            if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
                p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return (inside ? -1.0f : 1.0f) * std::sqrt(d);
    };
}

// Clamping h to the ends makes them round; equal ends give a disc as wide as the line.
Bitmap::Shape Bitmap::Segment(Vector2 a, Vector2 b, float width) {
    return [a, b, r = width * 0.5f](Vector2 p) {
        const Vector2 pa = p - a, ba = b - a;
        const float len2 = glm::dot(ba, ba);
        const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
        return glm::length(pa - ba * h) - r;
    };
}

Bitmap::Shape Bitmap::Union(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::min(a(p), b(p)); };
}
Bitmap::Shape Bitmap::Subtract(Shape a, Shape cut) {
    // Negating a distance swaps inside and outside, so this keeps what is in a and not in cut.
    return [a = std::move(a), cut = std::move(cut)](Vector2 p) { return std::max(a(p), -cut(p)); };
}
Bitmap::Shape Bitmap::Intersect(Shape a, Shape b) {
    return [a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); };
}
Bitmap::Shape Bitmap::Outline(Shape a, float width) {
    // For a circle of radius 10 and width 2, the band runs from radius 9 to 11.
    return [a = std::move(a), h = width * 0.5f](Vector2 p) { return std::abs(a(p)) - h; };
}
