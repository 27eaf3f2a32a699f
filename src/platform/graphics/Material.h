#pragma once
#include <string>

#include "platform/scene/Math.h"

// How a mesh's surface looks: a colour that multiplies the mesh's own vertex colours, an optional
// named texture (a sprite of the scene design) with its offset and tiling, which scenery scrolls.
struct Material {
    Color color{1.0f};
    std::string texture;
    Vector2 textureOffset{0.0f};
    Vector2 textureScale{1.0f};
    // Unlit surfaces show their colour as it is (sky, glows, effects).
    bool unlit = false;
    // A colour laid over the lit surface by its alpha: the white of a blow that lands, a glow. Only
    // for a surface without a texture.
    Color overlay{0.0f};

    bool transparent() const { return color.a < 0.999f; }
};
