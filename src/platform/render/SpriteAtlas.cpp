/*
 * Puts the pictures of named sprites on the GPU in two forms: regions of a shared texture that
 * grows downwards, and separate repeating textures for materials. Get and Texture each keep their
 * own map and repaint a name when the library's generation number for it changes. For a region,
 * Pack chooses the place, Grow makes the texture tall enough, the pixels are uploaded, and
 * PlaceRegion works out the coordinates. That order matters, because the coordinates depend on the
 * texture's height.
 */
#include "platform/render/SpriteAtlas.h"

#include <algorithm>

#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Log.h"

namespace {
constexpr int kPadding = 2;
constexpr int kWhite = 4;
// The texture starts at this share of the atlas's full height: every picture of the loading screen,
// the home screen and a fight fits in half of it (about 400 rows of 1,024), and it doubles only
// when a player opens enough of the other screens.
constexpr int kFirstHeightShare = 2;
// A picture of more pixels than this has a texture of its own: the house banners (420 x 440) would
// each take more rows than the atlas has left, and double it, for a picture seen once a run.
constexpr int kOwnTexturePixels = 256 * 256;

// An empty texture of the atlas's kind: smooth, never repeating.
GLuint NewAtlasTexture(int width, int height) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

// An atlas 2,048 high starts with a texture of 1,024 rows; in a very low one the lower bound keeps
// 8 rows, enough for the white patch with its padding.
SpriteAtlas::SpriteAtlas(int width, int height)
    : _width(width),
      _height(height),
      _textureHeight(std::min(height, std::max(kWhite + kPadding * 2, height / kFirstHeightShare))) {
    _texture = NewAtlasTexture(_width, _textureHeight);
    // The white patch first, in the corner: its middle reads white however it is filtered.
    Pack(kWhite, kWhite, _whiteX, _whiteY);
    const Bitmap white(kWhite, kWhite, Color(1.0f));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, _whiteX, _whiteY, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE,
                    white.pixels().data());
    _whiteUv = Vector2((static_cast<float>(_whiteX) + kWhite * 0.5f) / static_cast<float>(_width),
                       (static_cast<float>(_whiteY) + kWhite * 0.5f) / static_cast<float>(_textureHeight));
}

SpriteAtlas::~SpriteAtlas() {
    glDeleteTextures(1, &_texture);
    for (auto& [name, packed] : _regions)
        if (packed.region.texture) glDeleteTextures(1, &packed.region.texture);
    for (auto& [name, t] : _textures) glDeleteTextures(1, &t.first);
}

// Fills shelves from left to right. A picture takes its size plus 2 pixels on each side, and one
// too wide for the rest of the row opens a new shelf below the tallest picture of the last. A 20
// by 10 picture at the start of a shelf gets column 2 and moves the next one 24 along. Room is
// checked against the full height, not the texture's present one, so Grow must follow.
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

// Doubles the height until the rows fit, then caps it at the atlas's full height: 600 rows asked
// of a texture of 512 give 1,024. When it returns false, the old texture and its coordinates stay
// in use.
bool SpriteAtlas::Grow(int rows) {
    if (rows <= _textureHeight) return true;
    int height = _textureHeight;
    while (height < rows) height *= 2;
    height = std::min(height, _height);
    if (height < rows) return false;
    GLint boundTexture = 0, readFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    const GLuint grown = NewAtlasTexture(_width, height);
    // The pictures are copied across by the driver, pixel for pixel, into the same places.
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool readable = glCheckFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The copy reads from the framebuffer and writes into the bound texture, which is the grown
    // one because NewAtlasTexture left it bound.
    if (readable) glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, _width, _textureHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    glDeleteFramebuffers(1, &fbo);
    const GLuint old = _texture;
    if (!readable) {
        glDeleteTextures(1, &grown);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
        if (_warned.insert("").second) Log::Warn("the sprite atlas cannot grow on this graphics driver");
        return false;
    }
    glDeleteTextures(1, &old);
    _texture = grown;
    _textureHeight = height;
    // The pixels stay where they were, but the vertical coordinate is a share of the height: row
    // 100 goes from 100/512 to 100/1,024. Pictures with a texture of their own are unaffected, and
    // failed ones have no place.
    for (auto& [name, packed] : _regions)
        if (!packed.failed && !packed.region.texture)
            PlaceRegion(packed, static_cast<int>(packed.region.pixelSize.x),
                        static_cast<int>(packed.region.pixelSize.y));
    _whiteUv.y = (static_cast<float>(_whiteY) + kWhite * 0.5f) / static_cast<float>(_textureHeight);
    // A caller that had the old atlas texture bound gets the grown one instead, since the old name
    // is deleted by now.
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture) == old ? grown : static_cast<GLuint>(boundTexture));
    return true;
}

// Turns a pixel position into texture coordinates. The region's own texture, if it has one, must
// be set beforehand, as it decides which size is divided by. A picture 20 wide at column 2 of a
// texture 1,024 wide runs from 2.5/1,024 to 21.5/1,024.
void SpriteAtlas::PlaceRegion(Packed& packed, int w, int h) const {
    const bool own = packed.region.texture != 0;
    const float sw = static_cast<float>(own ? w : _width), sh = static_cast<float>(own ? h : _textureHeight);
    // Half a pixel in from the edge, so that bilinear reads never reach the neighbour.
    packed.region.uvMin =
        Vector2((static_cast<float>(packed.x) + 0.5f) / sw, (static_cast<float>(packed.y) + 0.5f) / sh);
    packed.region.uvMax =
        Vector2((static_cast<float>(packed.x + w) - 0.5f) / sw, (static_cast<float>(packed.y + h) - 0.5f) / sh);
}

// Gives an empty bitmap when the sprite's kind has no painter set; both callers then upload
// nothing.
Bitmap SpriteAtlas::Paint(const Sprite& sprite) {
    if (sprite.kind == Sprite::Kind::Bitmap && sprite.paint) return sprite.paint();
    if (sprite.kind == Sprite::Kind::Portrait && _portraitPainter) return _portraitPainter(sprite);
    return Bitmap();
}

const SpriteAtlas::Region* SpriteAtlas::Get(const std::string& name) {
    const std::uint64_t generation = SpriteLibrary::generationOf(name);
    auto it = _regions.find(name);
    // Failures are remembered with their generation too, so a missing or empty sprite is not tried
    // again until the library's number for it changes.
    if (it != _regions.end() && it->second.generation == generation)
        return it->second.failed ? nullptr : &it->second.region;

    const Sprite* sprite = SpriteLibrary::Find(name);
    Packed packed;
    packed.generation = generation;
    // Stays true unless a picture is placed below, so a Box sprite ends as null without a warning.
    packed.failed = true;
    if (it != _regions.end() && it->second.region.texture) glDeleteTextures(1, &it->second.region.texture);
    if (!sprite) {
        if (_warned.insert(name).second)
            Log::Warn("there is no sprite named \"{}\"; its images show their colour", name);
    } else if (sprite->kind != Sprite::Kind::Box) {
        // A replaced sprite takes new room: the old picture's room is not reused.
        const Bitmap bitmap = Paint(*sprite);
        int x = 0, y = 0;
        bool placed = false;
        if (bitmap.empty()) {
            if (_warned.insert(name).second) Log::Warn("sprite \"{}\" painted nothing", name);
        } else if (bitmap.width() * bitmap.height() > kOwnTexturePixels) {
            GLint bound = 0;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
            packed.region.texture = NewAtlasTexture(bitmap.width(), bitmap.height());
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap.width(), bitmap.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                            bitmap.pixels().data());
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
            placed = true;
        } else if (!Pack(bitmap.width(), bitmap.height(), x, y) || !Grow(y + bitmap.height() + kPadding)) {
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
            packed.x = x;
            packed.y = y;
            placed = true;
        }
        if (placed) {
            // Grow has already run, so these coordinates use the final height. Grow could not have
            // set them itself, since this picture joins the map only at the end.
            PlaceRegion(packed, bitmap.width(), bitmap.height());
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

// Gives a material's picture a whole texture, because a region of a shared one cannot repeat. A
// replaced sprite is uploaded into the same GL name, so a texture handed out earlier shows the new
// picture. When the sprite is missing, is a Box or paints nothing, the previous texture is kept,
// or 0 is returned if there was none.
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
    // The smaller levels are built from the picture just uploaded, so this must follow
    // glTexImage2D; the minifying filter reads them.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    _textures[name] = {tex, generation};
    return tex;
}
