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
// texture; a sprite that a material tiles over a mesh gets a texture of its own that repeats. The
// texture is only as tall as the pictures packed so far need (a software renderer holds every byte
// of a texture from the start): it begins at half its full height and doubles, its
// pictures staying where they are, when one more would not fit. A picture as large as a panel (the
// house banners) has a texture of its own instead: packed, one such picture doubled the atlas.
class SpriteAtlas {
public:
    struct Region {
        Vector2 uvMin{0.0f};
        Vector2 uvMax{0.0f};
        Vector2 pixelSize{0.0f};
        Vector4 border{0.0f};
        float borderScale = 1.0f;
        // The picture's own texture, or 0 where it lies in the atlas's.
        GLuint texture = 0;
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
    // The texture changes when the atlas grows; what was drawn from the old one stays right.
    GLuint atlasTexture() const { return _texture; }
    // The texture's height in pixels now: pictures' coordinates are fractions of it.
    int textureHeight() const { return _textureHeight; }
    // A point of the atlas that reads plain white: a plain colour drawn through it is itself, so
    // that colours and the atlas's pictures can share a draw.
    Vector2 whiteUv() const { return _whiteUv; }

private:
    struct Packed {
        Region region;
        int x = 0, y = 0;
        std::uint64_t generation = 0;
        bool failed = false;
    };
    bool Pack(int w, int h, int& x, int& y);
    // Makes the texture at least rows tall (within the full height), keeping what it holds; false
    // when the driver cannot copy it.
    bool Grow(int rows);
    void PlaceRegion(Packed& packed, int w, int h) const;
    Bitmap Paint(const Sprite& sprite);

    int _width;
    int _height;
    int _textureHeight;
    GLuint _texture = 0;
    Vector2 _whiteUv{0.0f};
    int _whiteX = 0, _whiteY = 0;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
    std::map<std::string, Packed> _regions;
    std::map<std::string, std::pair<GLuint, std::uint64_t>> _textures;
    std::set<std::string> _warned;
    PortraitPainter _portraitPainter;
};
