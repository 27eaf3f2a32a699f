#include "platform/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/graphics/SpriteLibrary.h"
#include "platform/render/GlShaders.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// A picture or colour smaller than this (canvas pixels) may go through the box program with its
// neighbours: about 200 x 200, a chip or a label, never a panel.
constexpr float kSmallArea = 40000.0f;

Color Premultiply(const Color& c) { return Color(Vector3(c) * c.a, c.a); }

float FillMethodCode(const Image& image) {
    if (image.type != Image::ImageType::Filled) return 0.0f;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            return 1.0f;
        case Image::FillMethod::Vertical:
            return 2.0f;
        case Image::FillMethod::Radial360:
            return 3.0f;
    }
    return 0.0f;
}
}  // namespace

UiRenderer::UiRenderer(SpriteAtlas& atlas, TextCache& text) : _atlas(atlas), _text(text) {
    _programs[static_cast<int>(Program::Picture)].Build("canvas pictures", GlShaders::kUiVertex, GlShaders::kUiFragment,
                                                        "#define PICTURE\n");
    _programs[static_cast<int>(Program::Colour)].Build("canvas colours", GlShaders::kUiVertex, GlShaders::kUiFragment,
                                                       "#define COLOUR\n");
    _programs[static_cast<int>(Program::Shape)].Build("canvas boxes", GlShaders::kUiVertex, GlShaders::kUiFragment);
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_buffer);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    const std::size_t offsets[] = {offsetof(UiVertex, position), offsetof(UiVertex, uv),    offsetof(UiVertex, color),
                                   offsetof(UiVertex, local),    offsetof(UiVertex, shape), offsetof(UiVertex, style)};
    const GLint sizes[] = {3, 2, 4, 4, 4, 4};
    for (GLuint i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsets[i]));
    }
    glBindVertexArray(0);
}

UiRenderer::~UiRenderer() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vao);
}

void UiRenderer::Begin(const glm::mat4& canvasToClip, float textScale, std::int64_t frame) {
    _matrix = canvasToClip;
    _textScale = std::max(textScale, 1e-3f);
    _frame = frame;
    _quads = 0;
    _elementMatrix = glm::mat4(1.0f);
    _moved = false;
    _shade = 1.0f;
    _vertices.clear();
    _commands.clear();
    _atlasTexture = _atlas.atlasTexture();
    _atlasHeight = _atlas.textureHeight();
}

void UiRenderer::FollowAtlas() {
    if (_atlas.atlasTexture() == _atlasTexture) return;
    // The atlas grew while this list was gathered: what it holds from the old texture reads the new
    // one, where every picture stayed, by the new height (a power of two times the old, so the
    // coordinates come out exactly as if made for it).
    const float k = static_cast<float>(_atlasHeight) / static_cast<float>(_atlas.textureHeight());
    for (Command& c : _commands) {
        if (c.texture != 0 && c.texture != _atlasTexture) continue;
        if (c.texture == _atlasTexture) c.texture = _atlas.atlasTexture();
        for (std::size_t i = c.first; i < c.first + c.count; ++i) _vertices[i].uv[1] *= k;
    }
    _atlasTexture = _atlas.atlasTexture();
    _atlasHeight = _atlas.textureHeight();
}

void UiRenderer::Add(UIElement& element) {
    if (auto* image = dynamic_cast<Image*>(&element)) {
        AddImage(*image);
    } else if (auto* text = dynamic_cast<Text*>(&element)) {
        AddText(*text);
    }
}

void UiRenderer::Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& c, Vector2 rectMin,
                      Vector2 rectSize, const QuadStyle& s, GLuint texture) {
    const Vector2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    const Vector2 uvs[4] = {uvMin, {uvMax.x, uvMin.y}, uvMax, {uvMin.x, uvMax.y}};
    const int order[6] = {0, 1, 2, 0, 2, 3};
    const Program program = s.kind == 1.0f || s.kind == 2.0f || s.fillMethod > 2.5f ? Program::Shape
                            : s.kind == 3.0f                                        ? Program::Colour
                                                                                    : Program::Picture;
    const float area = (max.x - min.x) * (max.y - min.y);
    // Quads share a draw while their textures agree (boxes and colours read none) and one program
    // draws them all: the box program draws pictures and colours too, and takes the small ones
    // between boxes (a bar's fill, a chip's number) so as not to split the draws, while large
    // pictures and colours keep their cheap programs. Colours read the atlas's white, so that they
    // and the atlas's pictures (the health bars and the sparks of the blows over a fight) share the
    // picture program rather than the box one.
    bool joins =
        !_commands.empty() && !(texture != 0 && _commands.back().texture != 0 && _commands.back().texture != texture);
    if (joins && _commands.back().program != program) {
        Command& open = _commands.back();
        const GLuint atlas = _atlas.atlasTexture();
        const bool colourAndAtlas =
            (program == Program::Colour && open.program == Program::Picture && open.texture == atlas) ||
            (program == Program::Picture && open.program == Program::Colour && texture == atlas);
        if (colourAndAtlas) {
            open.program = Program::Picture;
        } else {
            const bool smallQuad = program == Program::Shape || area < kSmallArea;
            const bool smallSoFar = open.program == Program::Shape || open.area < kSmallArea;
            joins = smallQuad && smallSoFar;
            if (joins) open.program = Program::Shape;
        }
    }
    if (!joins) {
        _commands.push_back(Command{texture, program, _vertices.size(), 0, 0.0f});
    } else if (texture != 0 && _commands.back().texture == 0) {
        _commands.back().texture = texture;
    }
    _commands.back().area += area;
    for (int i : order) {
        const Vector2 p = corners[i];
        const Vector2 local = p - rectMin;
        const Vector3 at = _moved ? Vector3(_elementMatrix * Vector4(p, 0.0f, 1.0f)) : Vector3(p, 0.0f);
        // A plain colour cut from a glossy box keeps the box's gradient: lighter towards its top,
        // linear in the height, as the box program works it out for every pixel.
        const float gloss = s.kind == 3.0f ? 1.0f + s.gloss * (local.y / std::max(rectSize.y, 1e-4f) - 0.5f) : 1.0f;
        _vertices.push_back(UiVertex{{at.x, at.y, at.z},
                                     {uvs[i].x, uvs[i].y},
                                     {c.r * _shade * gloss, c.g * _shade * gloss, c.b * _shade * gloss, c.a},
                                     {local.x, local.y, rectSize.x, rectSize.y},
                                     {s.kind, s.radius, s.rim, s.bevel},
                                     {s.gloss, s.darken, s.fillMethod, s.fillAmount}});
    }
    _commands.back().count += 6;
    ++_quads;
}

void UiRenderer::ShapedQuad(Vector2 min, Vector2 max, const Color& c, Vector2 rectMin, Vector2 rectSize,
                            const QuadStyle& s, float insetBottom, float inset) {
    const Vector2 innerMin = glm::max(min, rectMin + Vector2(inset, insetBottom));
    const Vector2 innerMax = glm::min(max, rectMin + rectSize - Vector2(inset));
    const Vector2 inner = innerMax - innerMin;
    // Only where it pays: a screen-sized box's middle (the banner, a panel) rather than a chip's.
    // Moved canvases (a panel that pops in) keep the whole quad, as their pixels' size is theirs.
    if (_moved || s.fillMethod > 2.5f || inner.x <= 0.0f || inner.y <= 0.0f || inner.x * inner.y < kSmallArea) {
        Quad(min, max, Vector2(0), Vector2(0), c, rectMin, rectSize, s, 0);
        return;
    }
    // The ring: below, above, then left and right of the middle.
    Quad(min, {max.x, innerMin.y}, Vector2(0), Vector2(0), c, rectMin, rectSize, s, 0);
    Quad({min.x, innerMax.y}, max, Vector2(0), Vector2(0), c, rectMin, rectSize, s, 0);
    Quad({min.x, innerMin.y}, {innerMin.x, innerMax.y}, Vector2(0), Vector2(0), c, rectMin, rectSize, s, 0);
    Quad({innerMax.x, innerMin.y}, {max.x, innerMax.y}, Vector2(0), Vector2(0), c, rectMin, rectSize, s, 0);
    QuadStyle plain;
    plain.kind = 3;
    // A shadow's middle is its colour as it is; a box's carries its gloss.
    plain.gloss = s.kind == 1.0f ? s.gloss : 0.0f;
    plain.fillMethod = s.fillMethod;
    plain.fillAmount = s.fillAmount;
    const Vector2 white = _atlas.whiteUv();
    Quad(innerMin, innerMax, white, white, c, rectMin, rectSize, plain, 0);
}

void UiRenderer::AddBox(Vector2 min, Vector2 size, const Color& color, const BoxStyle& b, float fillMethod,
                        float fillAmount) {
    // How far in from a side the box program's rims, rounded corners and smoothed edges reach: its
    // radius or its rim, and a screen pixel or two for the smoothing of the edge.
    const float radius = b.cornerRadius < 0.0f ? 0.5f * std::min(size.x, size.y)
                                               : std::min(b.cornerRadius, 0.5f * std::min(size.x, size.y));
    const float smoothing = 2.0f / _textScale + 1.0f;
    if (b.shadowOffset > 0.0f && b.shadowAlpha > 0.0f) {
        // The shadow: the same box moved down and blurred, drawn first.
        const float blur = std::max(6.0f, b.shadowOffset * 1.2f);
        const Vector2 shift(0.0f, -b.shadowOffset);
        QuadStyle s;
        s.kind = 2;
        s.radius = b.cornerRadius;
        s.rim = blur;
        const Color shade(0.0f, 0.0f, 0.0f, b.shadowAlpha * color.a);
        const float inset = std::max(radius, blur) + smoothing;
        ShapedQuad(min + shift - Vector2(blur), min + shift + size + Vector2(blur), Premultiply(shade), min + shift,
                   size, s, inset, inset);
    }
    QuadStyle s;
    s.kind = 1;
    s.radius = b.cornerRadius;
    s.rim = b.outlineWidth;
    s.bevel = b.bevel;
    s.gloss = b.gloss;
    s.darken = b.outlineDarken;
    s.fillMethod = fillMethod;
    s.fillAmount = fillAmount;
    const float inset = std::max(radius, b.outlineWidth) + smoothing;
    ShapedQuad(min, min + size, Premultiply(color), min, size, s, std::max(b.bevel, 0.0f) + inset, inset);
}

void UiRenderer::AddImage(Image& image) {
    if (image.color.a <= 0.0f) return;
    const float method = FillMethodCode(image);
    const float amount = method > 0.0f ? image.fillAmount() : 1.0f;
    if (amount <= 0.0f) return;
    const CanvasRect r = image.rect();
    if (r.size.x <= 0.0f || r.size.y <= 0.0f) return;

    const Sprite* sprite = image.sprite.empty() ? nullptr : SpriteLibrary::Find(image.sprite);
    if (sprite && sprite->kind == Sprite::Kind::Box) {
        AddBox(r.min, r.size, image.color, sprite->box, method, amount);
        return;
    }
    const SpriteAtlas::Region* region = image.sprite.empty() ? nullptr : _atlas.Get(image.sprite);
    FollowAtlas();
    if (!region) {
        // A plain colour: no shape to work out.
        QuadStyle s;
        s.kind = 3;
        s.fillMethod = method;
        s.fillAmount = amount;
        const Vector2 white = _atlas.whiteUv();
        Quad(r.min, r.min + r.size, white, white, Premultiply(image.color), r.min, r.size, s, 0);
        return;
    }
    QuadStyle s;
    s.fillMethod = method;
    s.fillAmount = amount;
    const Color c = Premultiply(image.color);
    const GLuint tex = region->texture ? region->texture : _atlas.atlasTexture();
    Vector4 border = region->border * region->borderScale;
    if (border == Vector4(0.0f)) {
        Quad(r.min, r.min + r.size, region->uvMin, region->uvMax, c, r.min, r.size, s, tex);
        return;
    }
    // Nine slices: the corners keep their size, the edges and the middle stretch.
    const float sx = border.x + border.z > r.size.x ? r.size.x / (border.x + border.z) : 1.0f;
    const float sy = border.y + border.w > r.size.y ? r.size.y / (border.y + border.w) : 1.0f;
    border = Vector4(border.x * sx, border.y * sy, border.z * sx, border.w * sy);
    const float xs[4] = {r.min.x, r.min.x + border.x, r.min.x + r.size.x - border.z, r.min.x + r.size.x};
    const float ys[4] = {r.min.y, r.min.y + border.y, r.min.y + r.size.y - border.w, r.min.y + r.size.y};
    const Vector2 span = region->uvMax - region->uvMin;
    const Vector4 b = region->border;
    const float us[4] = {region->uvMin.x, region->uvMin.x + span.x * b.x / region->pixelSize.x,
                         region->uvMax.x - span.x * b.z / region->pixelSize.x, region->uvMax.x};
    const float vs[4] = {region->uvMin.y, region->uvMin.y + span.y * b.y / region->pixelSize.y,
                         region->uvMax.y - span.y * b.w / region->pixelSize.y, region->uvMax.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c, r.min, r.size,
                     s, tex);
}

void UiRenderer::AddText(Text& text) {
    if (text.text().empty() || text.color.a <= 0.0f || !_text.ok()) return;
    const CanvasRect r = text.rect();
    int px = static_cast<int>(std::lround(text.fontSize * _textScale));
    if (px < 4) return;
    int w = 0, h = 0;
    if (!_text.Measure(text.text(), px, text.bold, w, h)) return;
    // A label that does not fit its rectangle is made smaller until it does, as prices grow.
    const float maxW = r.size.x * _textScale, maxH = r.size.y * _textScale * 1.15f;
    float shrink = 1.0f;
    if (w > maxW && maxW > 0.0f) shrink = std::min(shrink, maxW / static_cast<float>(w));
    if (h > maxH && maxH > 0.0f) shrink = std::min(shrink, maxH / static_cast<float>(h));
    if (shrink < 1.0f) {
        px = std::max(4, static_cast<int>(std::floor(static_cast<float>(px) * shrink)));
    }
    const int outlinePx = text.outline ? std::max(1, static_cast<int>(std::lround(px * 0.09f))) : 0;
    const TextCache::Entry* e = _text.Get(text.text(), px, text.bold, 0, _frame);
    if (!e) return;
    const Vector2 size = Vector2(static_cast<float>(e->width), static_cast<float>(e->height)) / _textScale;
    Vector2 min;
    switch (text.alignment) {
        case Text::Alignment::Left:
            min.x = r.min.x;
            break;
        case Text::Alignment::Center:
            min.x = r.center().x - size.x * 0.5f;
            break;
        case Text::Alignment::Right:
            min.x = r.min.x + r.size.x - size.x;
            break;
    }
    min.y = r.center().y - size.y * 0.5f;
    // Whole screen pixels keep the glyphs sharp.
    min = glm::floor(min * _textScale + Vector2(0.5f)) / _textScale;
    const QuadStyle plain;
    if (outlinePx > 0) {
        const TextCache::Entry* o =
            _labelLayer != LabelLayer::Letters ? _text.Get(text.text(), px, text.bold, outlinePx, _frame) : nullptr;
        if (o) {
            const Vector2 osize = Vector2(static_cast<float>(o->width), static_cast<float>(o->height)) / _textScale;
            const Vector2 omin = min - Vector2(static_cast<float>(outlinePx)) / _textScale;
            const Color dark(0.12f, 0.09f, 0.16f, text.color.a * 0.9f);
            Quad(omin, omin + osize, {0, 0}, {1, 1}, Premultiply(dark), omin, osize, plain, o->texture);
        }
    } else if (text.bold && px >= 18 && _labelLayer != LabelLayer::Letters) {
        const Vector2 drop(0.0f, -std::max(1.0f, std::round(static_cast<float>(px) * 0.06f)) / _textScale);
        const Color shade(0.0f, 0.0f, 0.0f, text.color.a * 0.28f);
        Quad(min + drop, min + drop + size, {0, 0}, {1, 1}, Premultiply(shade), min, size, plain, e->texture);
    }
    if (_labelLayer != LabelLayer::Rims)
        Quad(min, min + size, {0, 0}, {1, 1}, Premultiply(text.color), min, size, plain, e->texture);
}

int UiRenderer::Flush() {
    _flushedVertices = 0;
    if (_vertices.empty() || !ok()) return 0;
    const std::size_t bytes = _vertices.size() * sizeof(UiVertex);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    // A fresh store every flush, even when the old one is large enough: a frame flushes the canvas
    // several times (among the models, over them, the screen), and writing into the store that the
    // frame's earlier draws still read makes a software renderer finish drawing everything so far
    // before it goes on.
    _bufferCapacity = std::max(bytes, _bufferCapacity);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_bufferCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _vertices.data());
    for (GlProgram& p : _programs) {
        p.Use();
        glUniformMatrix4fv(p.Uniform("uMatrix"), 1, GL_FALSE, &_matrix[0][0]);
        if (const GLint sampler = p.Uniform("uTexture"); sampler >= 0) glUniform1i(sampler, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    int draws = 0;
    const GlProgram* used = nullptr;
    for (const Command& c : _commands) {
        if (c.count == 0) continue;
        const GlProgram& p = _programs[static_cast<int>(c.program)];
        if (&p != used) {
            p.Use();
            used = &p;
        }
        glBindTexture(GL_TEXTURE_2D, c.texture ? c.texture : _atlas.atlasTexture());
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++draws;
        _flushedVertices += static_cast<int>(c.count);
    }
    glBindVertexArray(0);
    _vertices.clear();
    _commands.clear();
    return draws;
}
