#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/scene/Math.h"

class Image;
class SpriteAtlas;
class Text;
class TextCache;
class UIElement;
struct BoxStyle;

// Draws the canvas: every image and label in drawing order, gathered into as few draws as the
// textures allow (all boxes and icons share the atlas; each label has its texture). The same path
// draws the canvases that float in the world, through the camera, hidden by what stands before them.
class UiRenderer {
public:
    UiRenderer(SpriteAtlas& atlas, TextCache& text);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ok() const { return _programs[0].ok() && _programs[1].ok() && _programs[2].ok(); }

    // One list of elements drawn with one matrix from canvas pixels to clip space. textScale is the
    // number of screen pixels a canvas pixel covers, at which labels are rendered.
    void Begin(const glm::mat4& canvasToClip, float textScale, std::int64_t frame);
    // Canvas pixels of the elements added next are carried into the world by this matrix (a
    // canvas floating in the world); identity for the screen.
    void SetElementMatrix(const glm::mat4& m) {
        _elementMatrix = m;
        _moved = m != glm::mat4(1.0f);
    }
    // Which part of the labels added next is drawn: both, or only their dark rims (and shadows),
    // or only their letters; many labels drawn rims first and letters after share their draws.
    enum class LabelLayer { Whole, Rims, Letters };
    void SetLabelLayer(LabelLayer layer) { _labelLayer = layer; }
    // The brightness of the elements added next (1 draws them as they are).
    void SetElementShade(float shade) { _shade = shade; }
    void Add(UIElement& element);
    // Draws what was added since Begin; returns the number of draw calls.
    int Flush();
    // The vertices the last Flush handed to the driver.
    int flushedVertices() const { return _flushedVertices; }

    int quads() const { return _quads; }

private:
    struct UiVertex {
        float position[3];
        float uv[2];
        float color[4];
        float local[4];
        float shape[4];
        float style[4];
    };
    // The program a quad is drawn with: its picture, its plain colour, or its worked-out shape.
    enum class Program { Picture, Colour, Shape };
    struct Command {
        GLuint texture;
        Program program;
        std::size_t first;
        std::size_t count;
        float area;  // canvas pixels its quads cover
    };
    struct QuadStyle {
        float kind = 0;
        float radius = 0, rim = 0, bevel = 0;
        float gloss = 0, darken = 0, fillMethod = 0, fillAmount = 1;
    };

    // Brings what this list holds up to date with an atlas that grew while it was gathered.
    void FollowAtlas();
    void AddImage(Image& image);
    void AddText(Text& text);
    void AddBox(Vector2 min, Vector2 size, const Color& color, const BoxStyle& style, float fillMethod,
                float fillAmount);
    void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& premultiplied, Vector2 rectMin,
              Vector2 rectSize, const QuadStyle& style, GLuint texture);
    // A box's quad from min to max whose shape is worked out over the rectangle (rectMin,
    // rectSize): where the part of it at least inset in from that rectangle's sides (bottom, the
    // others) is large, that part is one plain colour (with the box's gloss at its corners) drawn
    // by the colour program, and only the ring around it by the box program.
    void ShapedQuad(Vector2 min, Vector2 max, const Color& premultiplied, Vector2 rectMin, Vector2 rectSize,
                    const QuadStyle& style, float insetBottom, float inset);

    SpriteAtlas& _atlas;
    TextCache& _text;
    GlProgram _programs[3];
    GLuint _vao = 0;
    GLuint _buffer = 0;
    std::size_t _bufferCapacity = 0;
    std::vector<UiVertex> _vertices;
    // The atlas's texture and height that the list's pictures were placed by.
    GLuint _atlasTexture = 0;
    int _atlasHeight = 1;
    std::vector<Command> _commands;
    glm::mat4 _matrix{1.0f};
    glm::mat4 _elementMatrix{1.0f};
    bool _moved = false;
    float _shade = 1.0f;
    LabelLayer _labelLayer = LabelLayer::Whole;
    float _textScale = 1.0f;
    std::int64_t _frame = 0;
    int _quads = 0;
    int _flushedVertices = 0;
};
