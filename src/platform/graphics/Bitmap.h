#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/scene/Math.h"

// A small picture painted in code (icons, coins, keys, patterns), so that the game carries no image
// files. Pixels are premultiplied RGBA, row 0 at the bottom, coordinates in pixels with y up, as on
// the canvas. Shapes are given by their signed distance (negative inside) and painted with smooth
// edges.
class Bitmap {
public:
    using Shape = std::function<float(Vector2)>;

    Bitmap() = default;
    Bitmap(int width, int height, const Color& fill = Color(0.0f));

    // Painting, each layer over what is there.
    void Fill(const Shape& shape, const Color& color);
    // A vertical gradient between two heights of the bitmap (bottom colour at y0, top at y1).
    void FillGradient(const Shape& shape, const Color& bottom, const Color& top, float y0, float y1);
    void FillCircle(Vector2 centre, float radius, const Color& color);
    void FillRoundedRect(Vector2 min, Vector2 max, float radius, const Color& color);
    void FillPolygon(const std::vector<Vector2>& points, const Color& color);
    void StrokeLine(Vector2 a, Vector2 b, float width, const Color& color);
    void StrokeCircle(Vector2 centre, float radius, float width, const Color& color);
    // Copies another bitmap over this one with its lower left corner at a pixel.
    void Draw(const Bitmap& other, int x, int y);

    // Shapes, to combine before painting.
    static Shape Circle(Vector2 centre, float radius);
    static Shape RoundedRect(Vector2 min, Vector2 max, float radius);
    static Shape Polygon(std::vector<Vector2> points);
    static Shape Segment(Vector2 a, Vector2 b, float width);
    static Shape Union(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape cut);
    static Shape Intersect(Shape a, Shape b);
    // The band of a shape's edge, width wide, centred on it.
    static Shape Outline(Shape a, float width);

    // State.
    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    // Premultiplied colour of a pixel; transparent outside the bitmap.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, const Color& premultiplied);
    const std::vector<std::uint8_t>& pixels() const { return _pixels; }
    std::vector<std::uint8_t>& pixels() { return _pixels; }

private:
    void Blend(int x, int y, const Color& straight, float coverage);

    int _width = 0;
    int _height = 0;
    std::vector<std::uint8_t> _pixels;
};
