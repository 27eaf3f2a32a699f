#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/scene/Math.h"

class Camera;
struct Material;
class Mesh;
class Object;
class Scene;
class SpriteAtlas;
class TextCache;
class UIElement;
class UiRenderer;
class WorldSpaceCanvas;
struct Sprite;

// Draws a scene as the player sees it: the sky, the meshes through the main camera (grouped so that
// every object showing the same mesh and texture is one instanced draw), the soft shadows under
// soldiers, the outlines of picked-up soldiers, particles, the canvases floating in the world, and
// last the screen's canvas. It needs a current OpenGL 3.3 core context.
class GlRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        // Every vertex the draws hand to the driver (an indexed mesh counts each index, once an
        // instance): on a software renderer, the measure of the frame's vertex work.
        long vertices = 0;
        int meshInstances = 0;
        int uiQuads = 0;
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a shader failed to build (logged); nothing is drawn then.
    bool ok() const { return _ok; }
    // Draws into the bound framebuffer, viewport pixels wide and high. A transparent background
    // leaves what no mesh covers clear (portraits).
    void Render(Scene& scene, Vector2 viewport, bool transparentBackground = false);
    // Draws a scene that is about to be shown once, unseen (the next Render clears the target),
    // so that its first real frame finds its pictures painted, its portraits photographed, its
    // meshes and text uploaded and the driver's shaders compiled. What it uploads stays until
    // that scene is drawn.
    void Prepare(Scene& scene, Vector2 viewport);
    // The bound framebuffer's pixels, RGBA with the top row first (as image files keep them).
    static std::vector<std::uint8_t> ReadPixels(int width, int height);
    const Stats& stats() const { return _stats; }

private:
    struct MeshDraw {
        const Mesh* mesh;
        std::uint32_t subMesh;
        const Material* material;
        glm::mat4 model;
        float outlineWidth;
        Color outlineColor;
        float depth;
        bool backdrop;
    };
    struct Shadow {
        Vector4 centreRadius;
        float alpha;
    };
    struct Particle {
        Vector4 centreSize;
        Color color;
        Vector2 spinShape;
    };
    struct WorldCanvas {
        WorldSpaceCanvas* canvas;
        glm::mat4 world;
        float depth;
        std::vector<UIElement*> elements;
    };
    struct Frame;

    void Collect(Scene& scene, Frame& f);
    void Visit(Object& o, float outlineWidth, Color outlineColor, WorldCanvas* canvas, Frame& f);
    void DrawMeshes(std::vector<MeshDraw>& draws, bool transparent, bool outlines);
    void DrawShadows(const Frame& f);
    void DrawParticles(const Frame& f);
    void DrawSky(const Frame& f);
    // The frame's camera, light and fog on both mesh programs.
    void SetMeshUniforms(const Frame& f);
    Bitmap PaintPortrait(const Sprite& sprite);

    bool _ok = false;
    GlProgram _mesh;
    GlProgram _meshTextured;
    GlProgram _meshOutline;
    GlProgram _sky;
    GlProgram _shadow;
    GlProgram _particle;
    GpuMeshCache _meshes;
    std::unique_ptr<SpriteAtlas> _atlas;
    std::unique_ptr<TextCache> _text;
    std::unique_ptr<UiRenderer> _ui;
    GLuint _emptyVao = 0;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    GLuint _quadVao = 0;
    GLuint _quadBuffer = 0;
    GLuint _shadowBuffer = 0;
    GLuint _particleVao = 0;
    GLuint _particleBuffer = 0;
    std::int64_t _frame = 0;
    int _portraitDepth = 0;
    // The scene prepared and not yet drawn: nothing is trimmed from the caches until it is.
    const Scene* _prepared = nullptr;
    bool _preparing = false;
    Stats _stats;
};
