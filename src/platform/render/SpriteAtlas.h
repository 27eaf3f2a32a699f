#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Sprite.h"

// The pictures of the named sprites on the GPU: bitmaps and portraits are painted the first time
// they are shown and packed into one large texture, so that a whole screen of icons draws from one
// texture; a sprite that a material tiles over a mesh gets a texture of its own that repeats.
class SpriteAtlas {
public:
    struct Region {
        Vector2 uvMin{0.0f};
        Vector2 uvMax{0.0f};
        Vector2 pixelSize{0.0f};
        Vector4 border{0.0f};
        float borderScale = 1.0f;
    };
    // Paints a portrait sprite (the renderer photographs its model).
    using PortraitPainter = std::function<Bitmap(const Sprite&)>;

    explicit SpriteAtlas(int width = 2048, int height = 1024);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    void SetPortraitPainter(PortraitPainter painter) { _portraitPainter = std::move(painter); }
    // The region of a bitmap or portrait sprite, painting it when needed; null for unknown names,
    // box sprites, or when the atlas is full.
    const Region* Get(const std::string& name);
    // A repeating texture of a bitmap sprite for materials, or 0.
    GLuint Texture(const std::string& name);
    GLuint atlasTexture() const { return _texture; }
    // A point of the atlas that reads plain white: a plain colour drawn through it is itself, so
    // that colours and the atlas's pictures can share a draw.
    Vector2 whiteUv() const { return _whiteUv; }

private:
    struct Packed {
        Region region;
        std::uint64_t generation = 0;
        bool failed = false;
    };
    bool Pack(int w, int h, int& x, int& y);
    Bitmap Paint(const Sprite& sprite);

    int _width;
    int _height;
    GLuint _texture = 0;
    Vector2 _whiteUv{0.0f};
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    std::map<std::string, Packed> _regions;
    std::map<std::string, std::pair<GLuint, std::uint64_t>> _textures;
    std::set<std::string> _warned;
    PortraitPainter _portraitPainter;
};
