#include "platform/render/SpriteAtlas.h"

#include <algorithm>

#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Log.h"

namespace {
constexpr int kPadding = 2;
}

SpriteAtlas::SpriteAtlas(int width, int height) : _width(width), _height(height) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The white patch first, in the corner: its middle reads white however it is filtered.
    constexpr int kWhite = 4;
    int x = 0, y = 0;
    Pack(kWhite, kWhite, x, y);
    const Bitmap white(kWhite, kWhite, Color(1.0f));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.pixels().data());
    _whiteUv = Vector2((static_cast<float>(x) + kWhite * 0.5f) / static_cast<float>(_width),
                       (static_cast<float>(y) + kWhite * 0.5f) / static_cast<float>(_height));
}

SpriteAtlas::~SpriteAtlas() {
    glDeleteTextures(1, &_texture);
    for (auto& [name, t] : _textures) glDeleteTextures(1, &t.first);
}

bool SpriteAtlas::Pack(int w, int h, int& x, int& y) {
    if (w + kPadding * 2 > _width || h + kPadding * 2 > _height) return false;
    if (_shelfX + w + kPadding * 2 > _width) {
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    if (_shelfY + h + kPadding * 2 > _height) return false;
    x = _shelfX + kPadding;
    y = _shelfY + kPadding;
    _shelfX += w + kPadding * 2;
    _shelfHeight = std::max(_shelfHeight, h + kPadding * 2);
    return true;
}

Bitmap SpriteAtlas::Paint(const Sprite& sprite) {
    if (sprite.kind == Sprite::Kind::Bitmap && sprite.paint) return sprite.paint();
    if (sprite.kind == Sprite::Kind::Portrait && _portraitPainter) return _portraitPainter(sprite);
    return Bitmap();
}

const SpriteAtlas::Region* SpriteAtlas::Get(const std::string& name) {
    const std::uint64_t generation = SpriteLibrary::generationOf(name);
    auto it = _regions.find(name);
    if (it != _regions.end() && it->second.generation == generation)
        return it->second.failed ? nullptr : &it->second.region;

    const Sprite* sprite = SpriteLibrary::Find(name);
    Packed packed;
    packed.generation = generation;
    packed.failed = true;
    if (!sprite) {
        if (_warned.insert(name).second)
            Log::Warn("there is no sprite named \"{}\"; its images show their colour", name);
    } else if (sprite->kind != Sprite::Kind::Box) {
        // A replaced sprite takes new room: the old picture's room is not reused.
        const Bitmap bitmap = Paint(*sprite);
        int x = 0, y = 0;
        if (bitmap.empty()) {
            if (_warned.insert(name).second) Log::Warn("sprite \"{}\" painted nothing", name);
        } else if (!Pack(bitmap.width(), bitmap.height(), x, y)) {
            if (_warned.insert(name).second)
                Log::Warn("no room left for sprite \"{}\"; its images show their colour", name);
        } else {
            // The picture goes in with its transparent padding, so that the room around it never
            // bleeds whatever the texture held into its edges.
            Bitmap padded(bitmap.width() + kPadding * 2, bitmap.height() + kPadding * 2);
            padded.Draw(bitmap, kPadding, kPadding);
            glBindTexture(GL_TEXTURE_2D, _texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x - kPadding, y - kPadding, padded.width(), padded.height(), GL_RGBA,
                            GL_UNSIGNED_BYTE, padded.pixels().data());
            const float sw = static_cast<float>(_width), sh = static_cast<float>(_height);
            // Half a pixel in from the edge, so that bilinear reads never reach the neighbour.
            packed.region.uvMin = Vector2((static_cast<float>(x) + 0.5f) / sw, (static_cast<float>(y) + 0.5f) / sh);
            packed.region.uvMax = Vector2((static_cast<float>(x + bitmap.width()) - 0.5f) / sw,
                                          (static_cast<float>(y + bitmap.height()) - 0.5f) / sh);
            packed.region.pixelSize = Vector2(static_cast<float>(bitmap.width()), static_cast<float>(bitmap.height()));
            packed.region.border = sprite->border;
            packed.region.borderScale = sprite->borderScale;
            packed.failed = false;
        }
    }
    auto& slot = _regions[name];
    slot = packed;
    return slot.failed ? nullptr : &slot.region;
}

GLuint SpriteAtlas::Texture(const std::string& name) {
    const std::uint64_t generation = SpriteLibrary::generationOf(name);
    auto it = _textures.find(name);
    if (it != _textures.end() && it->second.second == generation) return it->second.first;
    const Sprite* sprite = SpriteLibrary::Find(name);
    GLuint tex = it != _textures.end() ? it->second.first : 0;
    if (!sprite || sprite->kind == Sprite::Kind::Box) {
        if (_warned.insert(name).second) Log::Warn("there is no picture named \"{}\" for a material", name);
        _textures[name] = {tex, generation};
        return tex;
    }
    const Bitmap bitmap = Paint(*sprite);
    if (bitmap.empty()) {
        _textures[name] = {tex, generation};
        return tex;
    }
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    _textures[name] = {tex, generation};
    return tex;
}
