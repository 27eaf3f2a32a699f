/*
 * Draws a scene in two steps. Collect finds the camera and walks the object tree with Visit, which
 * sorts what it meets into the lists of a Frame; Render then draws those lists in a fixed order:
 * opaque meshes and rims, sky, shadows, transparent meshes, what lies on top, particles, world
 * canvases, screen elements. Each step leaves the blend, depth and cull state the next one relies
 * on, so moving one means checking its neighbours. Painting a portrait sprite runs Render again
 * inside a frame, with _portraitDepth marking the inner run.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <typeinfo>
#include <unordered_map>

#include "platform/animation/Outline.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/DrawnOnTop.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkyBackground.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/render/GlShaders.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextCache.h"
#include "platform/render/UiRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldSpaceCanvas.h"

namespace {
// Floats per instance: 16 for the model matrix, 4 for the tint (from 16), 4 whose meaning depends
// on the pass (from 20) and 9 for the normal matrix (from 24). The packing and the attribute
// offsets in DrawMeshes must both follow this layout.
constexpr int kInstanceFloats = 33;
// The share of the depth range nearest the eye that what is drawn on top keeps for itself.
constexpr float kOnTopDepth = 0.02f;

// What the renderer does with a component, worked out once per class: a frame meets thousands of
// components, and most of them draw nothing.
enum class Role { None, Mesh, Shadow, Outline, Particles, Light, Sky, WorldCanvas, Ui, OnTop };

// The first test that fits wins, so a class that fits two of them takes the earlier role. Visit
// casts statically on the strength of this answer, so a new role needs a branch there as well: its
// last else takes whatever is left for a UIElement.
Role RoleOf(Component* c) {
    // Keyed by the class's own type record: looking a class up by its name's hash cost more than
    // the rest of the walk. A class whose record the window's module sees twice is only worked out
    // twice.
    static std::unordered_map<const std::type_info*, Role> roles;
    // Taken through the reference, typeid gives the class of the object itself, not Component.
    const std::type_info* type = &typeid(*c);
    auto it = roles.find(type);
    if (it != roles.end()) return it->second;
    Role r = Role::None;
    if (dynamic_cast<MeshRenderer*>(c)) {
        r = Role::Mesh;
    } else if (dynamic_cast<BlobShadow*>(c)) {
        r = Role::Shadow;
    } else if (dynamic_cast<Outline*>(c)) {
        r = Role::Outline;
    } else if (dynamic_cast<ParticleEmitter*>(c)) {
        r = Role::Particles;
    } else if (dynamic_cast<Light*>(c)) {
        r = Role::Light;
    } else if (dynamic_cast<SkyBackground*>(c)) {
        r = Role::Sky;
    } else if (dynamic_cast<WorldSpaceCanvas*>(c)) {
        r = Role::WorldCanvas;
    } else if (dynamic_cast<UIElement*>(c)) {
        r = Role::Ui;
    } else if (dynamic_cast<DrawnOnTop*>(c)) {
        r = Role::OnTop;
    }
    roles.emplace(type, r);
    return r;
}

// Colour times alpha, to suit the GL_ONE, GL_ONE_MINUS_SRC_ALPHA blending used below: (1, 0.5, 0)
// at alpha 0.5 becomes (0.5, 0.25, 0) with alpha still 0.5.
Color Premultiply(const Color& c) { return Color(Vector3(c) * c.a, c.a); }

// The first three columns are the model's axes in the world, and their lengths its scale along
// each. A scale of (1, 3, 2) gives 3, so a radius multiplied by it allows for the longest axis.
float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}
}  // namespace

// All that one Render gathers before it draws. It lives on Render's stack and points into the
// scene's components and materials, so nothing may remove or move those until the drawing is done.
struct GlRenderer::Frame {
    Scene* scene = nullptr;
    Camera* camera = nullptr;
    Vector2 viewport{1.0f};
    glm::mat4 view{1.0f}, projection{1.0f}, viewProj{1.0f};
    Vector3 cameraPos{0.0f};
    // The six planes of the view, pointing inwards: what lies wholly outside one is not drawn.
    Vector4 planes[6];
    // Set by Collect together with the planes; without a camera the planes hold nothing to test
    // against.
    bool cull = false;
    Light* light = nullptr;
    glm::mat4 lightWorld{1.0f};
    SkyBackground* sky = nullptr;
    // A mesh with a rim is listed twice, once as opaque or transparent and once among the
    // outlined.
    std::vector<MeshDraw> opaque, transparent, outlined;
    // What is drawn over the rest of the world (DrawnOnTop), and whether the visit is under one.
    std::vector<MeshDraw> topOpaque, topTransparent, topOutlined;
    bool onTop = false;
    std::vector<Shadow> shadows;
    std::vector<Particle> particles;
    // Screen elements with the index of the look they are drawn with (0: as laid out).
    struct UiLook {
        glm::mat4 matrix{1.0f};
        float shade = 1.0f;
    };
    std::vector<std::pair<UIElement*, std::size_t>> screenUi;
    // Entry 0 is the identity with full shade, so an index of 0 is valid from the start.
    std::vector<UiLook> uiLooks{UiLook{}};
    // The look in force at this point of the visit; Visit puts the outer one back when it leaves
    // an object.
    std::size_t uiLook = 0;
    std::vector<WorldCanvas> worldCanvases;
};

GlRenderer::GlRenderer() {
    // The chain stops at the first program that fails, and Render then draws nothing for the life
    // of the object. The context must already be current.
    _ok =
        _mesh.Build("mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment) &&
        _meshTextured.Build("textured mesh", GlShaders::kMeshVertex, GlShaders::kMeshFragment, "#define TEXTURED\n") &&
        _meshOutline.Build("mesh outline", GlShaders::kMeshVertex, GlShaders::kMeshFragment, "#define OUTLINE\n") &&
        _sky.Build("sky", GlShaders::kSkyVertex, GlShaders::kSkyFragment) &&
        _shadow.Build("shadow", GlShaders::kShadowVertex, GlShaders::kShadowFragment) &&
        _particle.Build("particle", GlShaders::kParticleVertex, GlShaders::kParticleFragment);
    _atlas = std::make_unique<SpriteAtlas>();
    // The atlas calls back into this renderer, so the renderer must stay at its address while the
    // atlas lives.
    _atlas->SetPortraitPainter([this](const Sprite& s) { return PaintPortrait(s); });
    _text = std::make_unique<TextCache>();
    _ui = std::make_unique<UiRenderer>(*_atlas, *_text);
    _ok = _ok && _ui->ok();

    // Holds no attributes; the sky is drawn with it because a core profile refuses to draw with no
    // vertex array bound.
    glGenVertexArrays(1, &_emptyVao);
    glGenBuffers(1, &_instanceBuffer);

    // A unit quad from -1 to 1, shared by the shadows and the particles with their own instances.
    const float corners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
    glGenBuffers(1, &_quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    glGenVertexArrays(1, &_quadVao);
    glGenBuffers(1, &_shadowBuffer);
    // The vertex array records, for each attribute, the buffer bound at the moment of
    // glVertexAttribPointer. The corners' buffer must therefore be bound for attribute 0 and the
    // shadows' buffer for the rest, in this order.
    glBindVertexArray(_quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _shadowBuffer);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Shadow),
                          reinterpret_cast<void*>(offsetof(Shadow, centreRadius)));
    // A divisor of 1 moves the attribute on once per instance, so the six corners of a quad share
    // one shadow's values.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(Shadow), reinterpret_cast<void*>(offsetof(Shadow, alpha)));
    glVertexAttribDivisor(2, 1);

    glGenVertexArrays(1, &_particleVao);
    glGenBuffers(1, &_particleBuffer);
    glBindVertexArray(_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, _quadBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    // The stride and offsets come from the struct itself, so DrawParticles can upload its list of
    // Particle unchanged.
    const auto ps = static_cast<GLsizei>(sizeof(Particle));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(Particle, centreSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(Particle, color)));
    glVertexAttribDivisor(2, 1);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(Particle, spinShape)));
    glVertexAttribDivisor(3, 1);
    glBindVertexArray(0);
}

GlRenderer::~GlRenderer() {
    // Taken down in the reverse of the order they were made, as the UI renderer was built on the
    // other two. The context must still be current for the deletions below.
    _ui.reset();
    _text.reset();
    _atlas.reset();
    glDeleteVertexArrays(1, &_emptyVao);
    glDeleteVertexArrays(1, &_quadVao);
    glDeleteVertexArrays(1, &_particleVao);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_quadBuffer);
    glDeleteBuffers(1, &_shadowBuffer);
    glDeleteBuffers(1, &_particleBuffer);
}

// Visits one object and then its children. The rim's width and colour are passed by value, so an
// outline reaches the object's later components and its descendants but not its siblings; the look
// and the on-top flag live in the frame and are put back at the end. Because of this the order of
// components matters: a mesh listed before the Outline or DrawnOnTop of its own object is gathered
// without it.
void GlRenderer::Visit(Object& o, float outlineWidth, Color outlineColor, WorldCanvas* canvas, Frame& f) {
    const Transform& t = o.transform();
    // The transform keeps its world pose until it or a parent moves: most of a scene stands still.
    const glm::mat4& world = t.localToWorldMatrix();
    // Kept as an index, since adding a canvas to the list may move the others and leave a pointer
    // dangling. SIZE_MAX stands for no canvas.
    std::size_t canvasIndex = canvas ? static_cast<std::size_t>(canvas - f.worldCanvases.data()) : SIZE_MAX;
    const std::size_t outerLook = f.uiLook;
    const bool outerOnTop = f.onTop;
    for (const auto& c : o.components()) {
        Component* comp = c.get();
        if (comp->isDestroyed() || !comp->enabled) continue;
        const Role role = RoleOf(comp);
        if (role == Role::None) continue;
        if (role == Role::Mesh) {
            auto* mr = static_cast<MeshRenderer*>(comp);
            if (!mr->mesh || mr->mesh->empty()) continue;
            const Mesh* mesh = mr->mesh.get();
            if (f.cull || mr->coarseMesh) {
                const Vector3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
                const Vector3 centre(world * Vector4((lo + hi) * 0.5f, 1.0f));
                // A sphere round the bounding box, in world units. A box of 2 by 2 by 1 has a
                // diagonal of 3, so half of it at scale 2 gives a radius of 3; the rim's width is
                // added so that an outline at the edge of the screen is not cut off with its
                // model.
                const float radius = glm::length(hi - lo) * 0.5f * MaxScale(world) + outlineWidth;
                // A software renderer pays for every vertex it is given, seen or not.
                bool outside = false;
                // The planes have unit normals, so the sum is a signed distance in world units.
                // With a radius of 3, a centre 2 units outside a plane still reaches into the view
                // and is kept, and one 4 units outside is dropped.
                if (f.cull)
                    for (const Vector4& p : f.planes)
                        if (glm::dot(Vector3(p), centre) + p.w < -radius) {
                            outside = true;
                            break;
                        }
                if (outside) continue;
                // By the frame's view, worked out once for the frame rather than once a part.
                if (mr->coarseMesh && !mr->coarseMesh->empty() && f.camera &&
                    f.camera->PixelsAcrossAtDepth((f.view * Vector4(centre, 1.0f)).z, radius) < mr->coarseBelowPixels)
                    mesh = mr->coarseMesh.get();
            }
            const std::size_t subs = mesh->subMeshCount();
            // The view looks along positive z, so a greater depth is farther away. It is measured
            // at the object's origin, and all parts of a mesh share it.
            const float depth = (f.view * world[3]).z;
            for (std::uint32_t i = 0; i < subs; ++i) {
                // A mesh with more parts than materials uses the last one for the rest: three
                // parts with two materials take 0, 1, 1. With no materials the pointer stays null,
                // and DrawMeshes tints the part white.
                const Material* m = mr->materials.empty()
                                        ? nullptr
                                        : &mr->materials[std::min<std::size_t>(i, mr->materials.size() - 1)];
                // A wholly clear part is left out of every list, so it gets no rim either.
                if (m && m->color.a <= 0.0f) continue;
                MeshDraw d{mesh, i, m, world, outlineWidth, outlineColor, depth, mr->backdrop};
                if (m && m->transparent()) {
                    (f.onTop ? f.topTransparent : f.transparent).push_back(d);
                } else {
                    (f.onTop ? f.topOpaque : f.opaque).push_back(d);
                }
                if (outlineWidth > 0.0f) (f.onTop ? f.topOutlined : f.outlined).push_back(d);
            }
        } else if (role == Role::Shadow) {
            auto* shadow = static_cast<BlobShadow*>(comp);
            const Vector3 p(world[3]);
            // An object below the ground counts as standing on it. At height 1 the radius is
            // divided by 1.8 and the opacity multiplied by 0.4; from height 1.25 upwards the
            // opacity stays at a quarter, while the radius goes on shrinking.
            const float height = std::max(0.0f, p.y - shadow->groundHeight);
            const float r = shadow->radius * MaxScale(world) / (1.0f + height * 0.8f);
            const float a = shadow->opacity * std::clamp(1.0f - height * 0.6f, 0.25f, 1.0f);
            if (r > 0.0f && a > 0.0f)
                f.shadows.push_back(Shadow{Vector4(p.x, shadow->groundHeight + 0.015f, p.z, r), a});
        } else if (role == Role::Outline) {
            auto* outline = static_cast<Outline*>(comp);
            // Everything the model holds gets the rim, in screen pixels turned into world units at
            // the model's distance.
            if (outline->width > 0.0f && f.camera) {
                // The floor of 0.1 keeps the width positive for a model at the eye or behind it.
                const float depth = std::max((f.view * world[3]).z, 0.1f);
                const float tanHalf = std::tan(glm::radians(f.camera->fieldOfView) * 0.5f);
                // At a given depth the view is 2 * depth * tanHalf units high, so dividing by the
                // viewport's height gives the units in a pixel. With a 90 degree field of view, a
                // depth of 5 and 1000 pixels, a pixel is 0.01 units and a rim of 3 pixels 0.03.
                outlineWidth = outline->width * 2.0f * depth * tanHalf / std::max(f.viewport.y, 1.0f);
                outlineColor = outline->color;
            } else {
                // An outline without width also switches off the rim inherited from a parent.
                outlineWidth = 0.0f;
            }
            outline->ClearRefresh();
        } else if (role == Role::Particles) {
            auto* emitter = static_cast<ParticleEmitter*>(comp);
            // Confetti (an emitter of several colours) flutters as paper strips; other streams
            // (sparks, dust) are soft round dots. Each fades out over the last part of its life.
            const bool confetti = !emitter->colors.empty();
            std::size_t index = 0;
            for (const ParticleEmitter::Particle& p : emitter->particles()) {
                // A particle without a lifetime counts as new, so it never fades and nothing is
                // divided by zero.
                const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 0.0f;
                // Full strength for the first three quarters of the life, then down to nothing: at
                // 0.9 of it, 0.1 / 0.25 leaves 0.4.
                const float fade = std::clamp((1.0f - life) / 0.25f, 0.0f, 1.0f);
                const float spin = confetti ? p.age * 7.0f + static_cast<float>(index) * 1.7f : 0.0f;
                Color c = p.color;
                c.a *= fade;
                if (c.a > 0.0f && p.size > 0.0f)
                    f.particles.push_back(
                        Particle{Vector4(p.position, p.size), c, Vector2(spin, confetti ? 0.0f : 1.0f)});
                // Counted for invisible particles too, so that one fading out does not change the
                // spin of those after it.
                ++index;
            }
        } else if (role == Role::Light) {
            auto* light = static_cast<Light*>(comp);
            // The first enabled light met in the visit lights the whole scene; later ones are
            // ignored. The sky below is chosen in the same way.
            if (!f.light) {
                f.light = light;
                f.lightWorld = world;
            }
        } else if (role == Role::Sky) {
            auto* sky = static_cast<SkyBackground*>(comp);
            if (!f.sky) f.sky = sky;
        } else if (role == Role::OnTop) {
            f.onTop = true;
        } else if (role == Role::WorldCanvas) {
            auto* wc = static_cast<WorldSpaceCanvas*>(comp);
            f.worldCanvases.push_back(WorldCanvas{wc, world, (f.view * world[3]).z, {}});
            // From here on the object's later elements and its descendants belong to this canvas,
            // even when it lies within another.
            canvasIndex = f.worldCanvases.size() - 1;
        } else {
            auto* ui = static_cast<UIElement*>(comp);
            // Elements of a world canvas are kept with it and get no look of their own here.
            if (canvasIndex != SIZE_MAX) {
                f.worldCanvases[canvasIndex].elements.push_back(ui);
            } else {
                if (ui->drawScale != 1.0f || ui->drawShade != 1.0f || ui->drawAngle != 0.0f) {
                    // A pressed or pulsing control: it and what lies on it drawn scaled about its
                    // centre; a needle or a wedge turned about its pivot.
                    const CanvasRect r = ui->rect();
                    const Vector2 c = r.center();
                    // A copy of the look in force, so that an element within a scaled or turned
                    // one combines both. It must be a copy, since the push_back below may move the
                    // list.
                    Frame::UiLook look = f.uiLooks[f.uiLook];
                    if (ui->drawAngle != 0.0f) {
                        // The pivot is a share of the rectangle: with a corner at (10, 20), a size
                        // of (40, 10) and a pivot of (0.5, 0), the turn is about (30, 20).
                        const Vector3 p(r.min + r.size * ui->drawPivot, 0.0f);
                        look.matrix = look.matrix * glm::translate(glm::mat4(1.0f), p) *
                                      glm::rotate(glm::mat4(1.0f), glm::radians(ui->drawAngle), Vector3(0, 0, 1)) *
                                      glm::translate(glm::mat4(1.0f), -p);
                    }
                    // The rightmost factor acts first: the centre moves to the origin, the scale
                    // applies, and the centre moves back. A point 10 to the right of the centre
                    // ends up 9 to the right at scale 0.9. The element is thus scaled first, then
                    // turned, then given the outer look.
                    look.matrix = look.matrix * glm::translate(glm::mat4(1.0f), Vector3(c, 0.0f)) *
                                  glm::scale(glm::mat4(1.0f), Vector3(ui->drawScale, ui->drawScale, 1.0f)) *
                                  glm::translate(glm::mat4(1.0f), Vector3(-c, 0.0f));
                    look.shade *= ui->drawShade;
                    f.uiLooks.push_back(look);
                    f.uiLook = f.uiLooks.size() - 1;
                }
                f.screenUi.emplace_back(ui, f.uiLook);
            }
        }
    }
    WorldCanvas* childCanvas = canvasIndex != SIZE_MAX ? &f.worldCanvases[canvasIndex] : nullptr;
    for (Transform* child : t.children()) {
        Object& co = child->gameObject();
        // Skipping a child skips everything below it.
        if (!co.activeSelf() || co.isDestroyed()) continue;
        Visit(co, outlineWidth, outlineColor, childCanvas, f);
        // The list may have grown (and moved) while the child was visited.
        childCanvas = canvasIndex != SIZE_MAX ? &f.worldCanvases[canvasIndex] : nullptr;
    }
    // Whatever this object changed ends with it, so the next sibling starts from the parent's look
    // and layer.
    f.uiLook = outerLook;
    f.onTop = outerOnTop;
}

// Fills the frame from the scene. Without a camera the matrices stay the identity and nothing is
// culled; Render then draws only the screen elements.
void GlRenderer::Collect(Scene& scene, Frame& f) {
    f.scene = &scene;
    f.camera = Camera::main(scene);
    if (f.camera) {
        f.view = f.camera->viewMatrix();
        f.projection = f.camera->projectionMatrix();
        f.viewProj = f.projection * f.view;
        f.cameraPos = f.camera->transform().position();
        // A point is in view while each of its clip coordinates x, y and z lies between -w and w.
        // Each of these six conditions is a sum or difference of the last row of the matrix and
        // another row; glm stores columns, so the transpose brings the rows within reach.
        const glm::mat4 t = glm::transpose(f.viewProj);
        const Vector4 rows[4] = {t[0], t[1], t[2], t[3]};
        for (int i = 0; i < 3; ++i) {
            f.planes[i * 2] = rows[3] + rows[i];
            f.planes[i * 2 + 1] = rows[3] - rows[i];
        }
        // Unit normals make the plane test in Visit a distance that can be compared with a radius.
        // The floor avoids dividing by zero when the matrix is degenerate.
        for (Vector4& p : f.planes) p /= std::max(glm::length(Vector3(p)), 1e-6f);
        f.cull = true;
    }
    for (const auto& o : scene.objects()) {
        // Only roots start a visit; children are reached through their parents, and starting from
        // them as well would draw them twice.
        if (o->transform().parent() || !o->activeSelf() || o->isDestroyed()) continue;
        Visit(*o, 0.0f, Color(0.0f), nullptr, f);
    }
}

void GlRenderer::DrawSky(const Frame& f) {
    if (!f.camera || !f.sky) return;
    // Turns clip space back into the world, for the horizon test here and for the shader.
    const glm::mat4 inv = glm::inverse(f.viewProj);
    // The frame was cleared to the horizon colour: a view that looks nowhere above the horizon
    // needs no sky, which a software renderer would otherwise test against the world at every
    // pixel of the screen.
    if (!SkyBackground::ShowsAboveHorizon(inv, f.cameraPos)) return;
    _sky.Use();
    glUniformMatrix4fv(_sky.Uniform("uInverseViewProj"), 1, GL_FALSE, &inv[0][0]);
    glUniform3fv(_sky.Uniform("uCameraPos"), 1, &f.cameraPos[0]);
    glUniform3f(_sky.Uniform("uTop"), f.sky->top.r, f.sky->top.g, f.sky->top.b);
    glUniform3f(_sky.Uniform("uHorizon"), f.sky->horizon.r, f.sky->horizon.g, f.sky->horizon.b);
    glUniform2f(_sky.Uniform("uGradient"), SkyBackground::kGradientFrom, SkyBackground::kGradientTo);
    glBindVertexArray(_emptyVao);
    // One triangle with no vertex attributes, which is why the empty vertex array is enough.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    _stats.vertices += 3;
}

// Draws one list in four steps: a sort key for each draw, the sort, the packing of every instance
// into one buffer, then one instanced call for each run of equal keys. With outlines set, textures
// and unlit are ignored and the tint is the rim's colour. SetMeshUniforms must have run for this
// frame, and the caller sets blending, depth and culling.
void GlRenderer::DrawMeshes(std::vector<MeshDraw>& draws, bool transparent, bool outlines) {
    if (draws.empty()) return;
    struct Keyed {
        bool backdrop;
        std::uint64_t mesh;
        std::uint32_t sub;
        GLuint texture;
        bool unlit;
        // Points into the caller's list, which must not change until the draws are done.
        const MeshDraw* draw;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(draws.size());
    for (const MeshDraw& d : draws) {
        // Zero means no texture and later picks the program without one.
        const GLuint tex =
            (!outlines && d.material && !d.material->texture.empty()) ? _atlas->Texture(d.material->texture) : 0;
        keyed.push_back(Keyed{d.backdrop, d.mesh->id(), d.subMesh, tex, !outlines && d.material && d.material->unlit, &d});
    }
    if (transparent) {
        // Far to near, so that each blends over what lies behind it.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Keyed& a, const Keyed& b) { return a.draw->depth > b.draw->depth; });
    } else {
        // The backdrop last, behind what stands on it; otherwise grouped for instancing.
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return std::tie(a.backdrop, a.mesh, a.sub, a.texture, a.unlit) <
                   std::tie(b.backdrop, b.mesh, b.sub, b.texture, b.unlit);
        });
    }
    std::vector<float> data(keyed.size() * kInstanceFloats);
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        const MeshDraw& d = *keyed[i].draw;
        float* p = &data[i * kInstanceFloats];
        // The sixteen floats go column by column, as the attributes below read them.
        std::copy(&d.model[0][0], &d.model[0][0] + 16, p);
        Color tint =
            outlines ? Premultiply(d.outlineColor) : (d.material ? Premultiply(d.material->color) : Color(1.0f));
        std::copy(&tint[0], &tint[0] + 4, p + 16);
        // The normal matrix per instance, so that no vertex has to invert its model's matrix.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(d.model)));
        std::copy(&normalMatrix[0][0], &normalMatrix[0][0] + 9, p + 24);
        if (outlines) {
            // In the outline pass the four shared floats carry the rim's width, already in world
            // units, instead of an overlay or tiling.
            p[20] = d.outlineWidth;
            p[21] = p[22] = 0.0f;
            p[23] = 1.0f;
        } else if (!keyed[i].texture) {
            // A surface without a texture has no use for its offset and tiling: the same four floats
            // carry its overlay instead, so that no vertex reads one more attribute for it.
            const Color overlay = d.material ? d.material->overlay : Color(0.0f);
            std::copy(&overlay[0], &overlay[0] + 4, p + 20);
        } else {
            const Vector2 off = d.material ? d.material->textureOffset : Vector2(0.0f);
            const Vector2 scale = d.material ? d.material->textureScale : Vector2(1.0f);
            p[20] = off.x;
            p[21] = off.y;
            p[22] = scale.x;
            p[23] = scale.y;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    const std::size_t bytes = data.size() * sizeof(float);
    // The buffer at least doubles when it must grow, so a slowly growing scene seldom asks for a
    // larger one. From 1000 bytes, a need of 1200 makes it 2000 and a need of 5000 makes it 5000.
    if (bytes > _instanceCapacity) {
        _instanceCapacity = std::max(bytes, _instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    } else {
        // A fresh store each pass, so that the driver never waits for the previous pass's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());

    // The unit that uTexture is set to in SetMeshUniforms.
    glActiveTexture(GL_TEXTURE0);
    const GlProgram* program = nullptr;
    std::size_t i = 0;
    while (i < keyed.size()) {
        // Transparent draws keep their far-to-near order; a run of equal ones in it is still one draw,
        // since instances are drawn in their order.
        std::size_t j = i + 1;
        // The backdrop flag is not compared: the sort has already put the instances in order, and
        // a run across that border still draws them so.
        while (j < keyed.size() && keyed[j].mesh == keyed[i].mesh && keyed[j].sub == keyed[i].sub &&
               keyed[j].texture == keyed[i].texture && keyed[j].unlit == keyed[i].unlit)
            ++j;
        const MeshDraw& d = *keyed[i].draw;
        GpuMeshCache::Entry* e = _meshes.Get(*d.mesh, _frame);
        // A mesh without an entry, or an entry without this part, is passed over; i still moves on
        // to j, so the loop always ends.
        if (e && keyed[i].sub < e->subMeshes.size()) {
            glBindVertexArray(e->vao);
            // Bound again before the pointer calls, which attach whatever buffer is bound at that
            // moment.
            glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
            const auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
            // A run has no base instance to start from in OpenGL 3.3 or ES 3.0, so the attributes
            // are pointed at its first instance. A run that starts at instance 10 begins 10 * 33 *
            // 4 = 1320 bytes in.
            const std::size_t base = i * kInstanceFloats * sizeof(float);
            // Locations 5 to 8 are the model matrix, 9 the tint and 10 the four shared floats: 24
            // floats in all. The normal matrix follows at 11 to 13.
            for (GLuint a = 0; a < 6; ++a) {
                glEnableVertexAttribArray(5 + a);
                glVertexAttribPointer(5 + a, 4, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + a * 4 * sizeof(float)));
                glVertexAttribDivisor(5 + a, 1);
            }
            for (GLuint a = 0; a < 3; ++a) {
                glEnableVertexAttribArray(11 + a);
                glVertexAttribPointer(11 + a, 3, GL_FLOAT, GL_FALSE, stride,
                                      reinterpret_cast<void*>(base + (24 + a * 3) * sizeof(float)));
                glVertexAttribDivisor(11 + a, 1);
            }
            GlProgram& p = outlines ? _meshOutline : keyed[i].texture ? _meshTextured : _mesh;
            if (&p != program) {
                p.Use();
                program = &p;
            }
            // The value stays in the program from one run to the next, so it is set for every run,
            // also when it is 0.
            if (!outlines) glUniform1i(p.Uniform("uMode"), keyed[i].unlit ? 1 : 0);
            if (keyed[i].texture) glBindTexture(GL_TEXTURE_2D, keyed[i].texture);
            const SubMesh& sm = e->subMeshes[keyed[i].sub];
            glDrawElementsInstanced(
                GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                reinterpret_cast<void*>(static_cast<std::size_t>(sm.firstIndex) * sizeof(std::uint32_t)),
                static_cast<GLsizei>(j - i));
            ++_stats.drawCalls;
            _stats.vertices += static_cast<long>(sm.indexCount) * static_cast<long>(j - i);
            _stats.meshInstances += static_cast<int>(j - i);
        }
        i = j;
    }
    // Unbound so that a later index buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
}

// Uploads the gathered list as it stands and draws the shared quad once for each entry. Render
// must have set blending, the depth offset and the disabled culling before the call.
void GlRenderer::DrawShadows(const Frame& f) {
    if (f.shadows.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _shadowBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.shadows.size() * sizeof(Shadow)), f.shadows.data(),
                 GL_STREAM_DRAW);
    _shadow.Use();
    glUniformMatrix4fv(_shadow.Uniform("uViewProj"), 1, GL_FALSE, &f.viewProj[0][0]);
    glBindVertexArray(_quadVao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(f.shadows.size()));
    glBindVertexArray(0);
    ++_stats.drawCalls;
    _stats.vertices += 6 * static_cast<long>(f.shadows.size());
}

void GlRenderer::DrawParticles(const Frame& f) {
    if (f.particles.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, _particleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(f.particles.size() * sizeof(Particle)), f.particles.data(),
                 GL_STREAM_DRAW);
    _particle.Use();
    glUniformMatrix4fv(_particle.Uniform("uViewProj"), 1, GL_FALSE, &f.viewProj[0][0]);
    // The first two columns of the inverse view are the camera's right and up in the world, which
    // let the quads be spread facing the viewer.
    const Vector3 right(glm::inverse(f.view)[0]), up(glm::inverse(f.view)[1]);
    glUniform3fv(_particle.Uniform("uCameraRight"), 1, &right[0]);
    glUniform3fv(_particle.Uniform("uCameraUp"), 1, &up[0]);
    glBindVertexArray(_particleVao);
    // Particles are not sorted: they blend in the order in which the visit met them.
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(f.particles.size()));
    glBindVertexArray(0);
    ++_stats.drawCalls;
    _stats.vertices += 6 * static_cast<long>(f.particles.size());
}

// Gives all three mesh programs the frame's camera, light and fog. Uniforms belong to a program
// and are set on the one in use, hence the Use and the repetition for each. A scene without a
// light gets the fixed direction and colours below.
void GlRenderer::SetMeshUniforms(const Frame& f) {
    Vector3 toLight = glm::normalize(Vector3(0.35f, 0.85f, -0.4f));
    Color lightColor(1.0f), sky(0.58f, 0.64f, 0.76f, 1.0f), ground(0.36f, 0.33f, 0.30f, 1.0f);
    if (f.light) {
        // The zero in the last place drops the light's position and keeps its direction. A light
        // shines along its own z axis, so the way towards it is the opposite.
        const Vector3 fwd = glm::normalize(Vector3(f.lightWorld * Vector4(0, 0, 1, 0)));
        toLight = -fwd;
        lightColor = f.light->color * f.light->intensity;
        sky = f.light->ambientSky;
        ground = f.light->ambientGround;
    }
    // Fog has the horizon's colour, so that distant meshes fade into the sky behind them. Without
    // a sky both fog distances are zero.
    const Color fog = f.sky ? f.sky->horizon : Color(0.0f);
    for (GlProgram* p : {&_mesh, &_meshTextured, &_meshOutline}) {
        p->Use();
        glUniformMatrix4fv(p->Uniform("uViewProj"), 1, GL_FALSE, &f.viewProj[0][0]);
        glUniform3fv(p->Uniform("uToLight"), 1, &toLight[0]);
        glUniform3f(p->Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
        glUniform3f(p->Uniform("uAmbientSky"), sky.r, sky.g, sky.b);
        glUniform3f(p->Uniform("uAmbientGround"), ground.r, ground.g, ground.b);
        glUniform3fv(p->Uniform("uCameraPos"), 1, &f.cameraPos[0]);
        glUniform3f(p->Uniform("uFogColor"), fog.r, fog.g, fog.b);
        glUniform2f(p->Uniform("uFog"), f.sky ? f.sky->fogStart : 0.0f, f.sky ? f.sky->fogEnd : 0.0f);
    }
    _meshTextured.Use();
    glUniform1i(_meshTextured.Uniform("uTexture"), 0);
}

// Draws a scene into the framebuffer that is bound. PaintPortrait calls it again for its small
// scene; such an inner run adds to the outer frame's statistics instead of clearing them, and
// leaves the caches untrimmed.
void GlRenderer::Render(Scene& scene, Vector2 viewport, bool transparentBackground) {
    if (!_ok) return;
    ++_frame;
    const bool top = _portraitDepth == 0;
    if (top) _stats = Stats{};
    Frame f;
    f.viewport = viewport;
    Collect(scene, f);

    // Portraits are photographed before anything of this frame is drawn.
    auto preparePortrait = [this](UIElement* e) {
        if (auto* img = dynamic_cast<Image*>(e); img && !img->sprite.empty())
            if (const Sprite* s = SpriteLibrary::Find(img->sprite); s && s->kind == Sprite::Kind::Portrait)
                _atlas->Get(img->sprite);
    };
    // A portrait's own Render changes the viewport, the clear colour, the mesh uniforms and the UI
    // renderer's batch, all of which this frame sets below. Asking for the sprites here keeps that
    // from happening halfway through.
    for (const auto& [e, look] : f.screenUi) preparePortrait(e);
    for (const WorldCanvas& wc : f.worldCanvases)
        for (UIElement* e : wc.elements) preparePortrait(e);

    // At least one pixel each way, also for a window with no size.
    const int w = std::max(1, static_cast<int>(viewport.x)), h = std::max(1, static_cast<int>(viewport.y));
    glViewport(0, 0, w, h);
    // Opaque like the sky drawn over it, which may be left out (see DrawSky).
    const Color clear = transparentBackground ? Color(0.0f)
                        : f.sky               ? Color(Vector3(f.sky->horizon), 1.0f)
                                              : Color(0.55f, 0.75f, 0.92f, 1.0f);
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    // The clear obeys the depth mask, so writing must be on or the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Front faces wind clockwise; every GL_BACK and GL_FRONT below depends on it.
    glFrontFace(GL_CW);

    if (f.camera) {
        SetMeshUniforms(f);

        glEnable(GL_DEPTH_TEST);
        // Equal depths must pass: the sky lies at the far plane, the very depth the buffer was
        // cleared to.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Opaque meshes, then the rims of the outlined ones: their hulls with the front faces culled.
        auto opaqueWithRims = [this](std::vector<MeshDraw>& opaque, std::vector<MeshDraw>& outlined) {
            DrawMeshes(opaque, false, false);
            if (outlined.empty()) return;
            // With the front faces gone only the far side of the widened hull is left, and the
            // model already drawn hides all of it but the edge that sticks out.
            glCullFace(GL_FRONT);
            DrawMeshes(outlined, false, true);
            glCullFace(GL_BACK);
        };
        opaqueWithRims(f.opaque, f.outlined);
        // Only in the frame Prepare draws, and only when no real rim does the job and there is an
        // opaque mesh to borrow.
        if (_preparing && top && f.outlined.empty() && !f.opaque.empty()) {
            // The rims have a program of their own, which the driver compiles at its first draw:
            // one rim drawn unseen now, rather than a tenth of a second's stall in the frame where a
            // soldier is first picked up or struck.
            std::vector<MeshDraw> rim{f.opaque.front()};
            rim.front().outlineWidth = 0.0f;
            glCullFace(GL_FRONT);
            DrawMeshes(rim, false, true);
            glCullFace(GL_BACK);
        }
        // The sky after the opaque world, at the far plane: only the pixels nothing covers shade it.
        if (!transparentBackground) {
            glDisable(GL_CULL_FACE);
            glDepthMask(GL_FALSE);
            DrawSky(f);
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
        }
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // From here on things test against the depth of the opaque world but leave none of their
        // own, so that one blended surface does not cut off another.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pulls the shadows a little towards the viewer, so that they do not flicker against the
        // ground they lie on.
        glPolygonOffset(-1.0f, -2.0f);
        DrawShadows(f);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glEnable(GL_CULL_FACE);
        DrawMeshes(f.transparent, true, false);
        // The outlined list needs no test of its own, since each entry in it is also in one of
        // these two.
        if (!f.topOpaque.empty() || !f.topTransparent.empty()) {
            // Over the world: the nearest sliver of the depth range is kept for it alone, so that
            // it covers every model while its parts still hide each other, and what floats in the
            // world behind it (a canvas among the models) stays hidden by it.
            glDepthRangef(0.0f, kOnTopDepth);
            // The same state as for the opaque world, because these models must hide each other by
            // depth; both settings are turned back before the transparent ones.
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            opaqueWithRims(f.topOpaque, f.topOutlined);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            DrawMeshes(f.topTransparent, true, false);
            // The full range must be back before the particles and canvases, which would otherwise
            // all land in the near sliver.
            glDepthRangef(0.0f, 1.0f);
        }
        glDisable(GL_CULL_FACE);
        DrawParticles(f);

        if (!f.worldCanvases.empty()) {
            std::stable_sort(f.worldCanvases.begin(), f.worldCanvases.end(),
                             [](const WorldCanvas& a, const WorldCanvas& b) { return a.depth > b.depth; });
            // First the canvases that stand among the models, then those drawn over them all. Over
            // the world, the labels come after every picture, gathered by their words: a crowd's
            // many equal numbers then share one draw.
            std::vector<std::pair<Text*, const glm::mat4*>> overLabels;
            // Given its full size beforehand, as the labels keep pointers to its entries and
            // growing it would move them.
            std::vector<glm::mat4> matrices(f.worldCanvases.size());
            for (const bool over : {false, true}) {
                // What is drawn over the world ignores depth altogether; the test comes back on
                // after the loop.
                if (over) glDisable(GL_DEPTH_TEST);
                _ui->Begin(f.viewProj, 1.0f, _frame);
                for (std::size_t i = 0; i < f.worldCanvases.size(); ++i) {
                    WorldCanvas& wc = f.worldCanvases[i];
                    if (wc.elements.empty() || wc.canvas->overWorld != over) continue;
                    const CanvasRect r = wc.canvas->rect();
                    const float upp = wc.canvas->unitsPerPixel;
                    // Turns canvas pixels into world units about the canvas's centre. At 0.01
                    // units a pixel, with the centre at (100, 50), the point (150, 50) lands half
                    // a unit to the right of the canvas's origin.
                    matrices[i] = wc.world * glm::scale(glm::mat4(1.0f), Vector3(upp, upp, upp)) *
                                  glm::translate(glm::mat4(1.0f), Vector3(-r.center(), 0.0f));
                    _ui->SetElementMatrix(matrices[i]);
                    for (UIElement* e : wc.elements) {
                        // Only the second pass holds labels back; among the models each canvas
                        // keeps its elements in their own order.
                        if (auto* label = over ? dynamic_cast<Text*>(e) : nullptr) {
                            overLabels.emplace_back(label, &matrices[i]);
                        } else {
                            _ui->Add(*e);
                        }
                    }
                }
                if (over) {
                    std::stable_sort(overLabels.begin(), overLabels.end(),
                                     [](const auto& a, const auto& b) { return a.first->text() < b.first->text(); });
                    // All rims go in before any letters, so that where labels overlap no rim
                    // covers another label's letters.
                    for (const auto layer : {UiRenderer::LabelLayer::Rims, UiRenderer::LabelLayer::Letters}) {
                        _ui->SetLabelLayer(layer);
                        for (const auto& [label, matrix] : overLabels) {
                            _ui->SetElementMatrix(*matrix);
                            _ui->Add(*label);
                        }
                    }
                    // Back to whole labels, which the screen elements below expect.
                    _ui->SetLabelLayer(UiRenderer::LabelLayer::Whole);
                }
                // Flushed within each pass, while the depth test is still set the way this pass
                // needs it.
                _stats.drawCalls += _ui->Flush();
                _stats.vertices += _ui->flushedVertices();
            }
            glEnable(GL_DEPTH_TEST);
        }
        glDepthMask(GL_TRUE);
    }

    if (!f.screenUi.empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const float scale = UIElement::CanvasScale(viewport, scene.safeArea());
        // Canvas units are scaled to pixels and those to clip space, with the origin at the bottom
        // left. At a scale of 2 the canvas point (100, 50) falls on pixel (200, 100).
        const glm::mat4 m = glm::ortho(0.0f, viewport.x, 0.0f, viewport.y, -1.0f, 1.0f) *
                            glm::scale(glm::mat4(1.0f), Vector3(scale, scale, 1.0f));
        _ui->Begin(m, scale, _frame);
        // Begin is taken to leave look 0 in force, so a matrix and shade are sent only where the
        // look changes. The elements keep the order of the visit, in which later ones cover
        // earlier ones.
        std::size_t look = 0;
        for (const auto& [e, eLook] : f.screenUi) {
            if (eLook != look) {
                look = eLook;
                _ui->SetElementMatrix(f.uiLooks[look].matrix);
                _ui->SetElementShade(f.uiLooks[look].shade);
            }
            _ui->Add(*e);
        }
        _stats.drawCalls += _ui->Flush();
        _stats.vertices += _ui->flushedVertices();
        if (top) _stats.uiQuads = _ui->quads();
    }
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);

    // While a prepared scene waits for its first real frame, the caches are not trimmed: frames of
    // another scene drawn in between would otherwise drop what was made ready for it. Its first
    // frame clears the mark, and trimming goes on.
    if (top && &scene == _prepared) _prepared = nullptr;
    if (top && !_prepared) {
        _meshes.Trim(_frame);
        _text->Trim(_frame);
    }
}

// Draws the scene once ahead of time, so that its meshes, text and portraits are ready when it is
// first shown. The picture goes into the framebuffer that is bound. The mark is set only after
// Render, which would clear it again.
void GlRenderer::Prepare(Scene& scene, Vector2 viewport) {
    _preparing = true;
    Render(scene, viewport);
    _preparing = false;
    _prepared = &scene;
}

// Draws the sprite's small scene into an off-screen target and returns it as a bitmap. The result
// is empty when the sprite has no portrait, when the target is incomplete, or when a portrait is
// already being painted, which keeps portraits within portraits from recursing.
Bitmap GlRenderer::PaintPortrait(const Sprite& sprite) {
    if (!sprite.portrait || _portraitDepth > 0) return Bitmap();
    const int size = std::clamp(sprite.portraitSize, 16, 1024);
    // Drawn at twice the size and averaged down: smooth edges without a multisampled target.
    const int big = size * 2;
    // The call comes in the middle of a frame, so the caller's target and viewport are noted here
    // and put back at the end.
    GLint previousFbo = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    GLuint fbo = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, big, big);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, big, big);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);

    Bitmap out;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        Scene studio("Portrait");
        studio.SetScreenSize(Vector2(static_cast<float>(big)));
        sprite.portrait(studio);
        // Raised only around Render, which tells by it that this is an inner run.
        ++_portraitDepth;
        // With a transparent background the sky is left out and uncovered pixels keep an alpha of
        // zero.
        Render(studio, Vector2(static_cast<float>(big)), true);
        --_portraitDepth;
        std::vector<std::uint8_t> px(static_cast<std::size_t>(big) * static_cast<std::size_t>(big) * 4u);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, big, big, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        out = Bitmap(size, size);
        auto& dst = out.pixels();
        // Pixel (1, 0) averages columns 2 and 3 of rows 0 and 1. Rows stay in the order OpenGL
        // gives them, the bottom one first, unlike in ReadPixels.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                for (int c = 0; c < 4; ++c) {
                    int sum = 0;
                    for (int dy = 0; dy < 2; ++dy)
                        for (int dx = 0; dx < 2; ++dx)
                            sum += px[((static_cast<std::size_t>(y * 2 + dy) * static_cast<std::size_t>(big)) +
                                       static_cast<std::size_t>(x * 2 + dx)) *
                                          4u +
                                      static_cast<std::size_t>(c)];
                    // Adding 2 before the division rounds to the nearest: two samples of 255 and
                    // two of 0 make 512 / 4 = 128.
                    dst[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) *
                            4u +
                        static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + 2) / 4);
                }
    } else {
        Log::Warn("portraits cannot be drawn: the off-screen target is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    // Deleted only after the caller's framebuffer is bound again, and on the failing path too.
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);
    glDeleteRenderbuffers(1, &depth);
    return out;
}

// Reads the bound framebuffer from its lower left corner as four bytes a pixel. Neither size may
// be negative, as both are turned into unsigned counts.
std::vector<std::uint8_t> GlRenderer::ReadPixels(int width, int height) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // OpenGL reads from the bottom; image files start at the top.
    const std::size_t row = static_cast<std::size_t>(width) * 4u;
    std::vector<std::uint8_t> flipped(px.size());
    // Row y lands in row height - 1 - y: of three rows, 0, 1 and 2 go to 2, 1 and 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(height - 1 - y) * row));
    return flipped;
}
