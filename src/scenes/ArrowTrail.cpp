#include "scenes/ArrowTrail.h"

#include <algorithm>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {
// Where the streak leaves the arrow: at its feathers, which lie 0.34 behind its middle.
constexpr float kFeathers = -0.3f;
constexpr float kHeadWidth = 0.1f;
// Below this the streak is not drawn at all (the arrow is still at the bow).
constexpr float kShortest = 0.05f;

// One unit long along -Z, a thin tapering blade seen edge-on from nowhere: a flat one and an
// upright one crossed, each with both faces, pale at the arrow and clear at the tail. Colours are
// premultiplied by their alpha, as the renderer blends.
MeshRef StreakMesh() {
    static const MeshRef mesh = [] {
        Mesh m;
        const Color head(0.95f * 0.8f, 0.95f * 0.8f, 0.9f * 0.8f, 0.8f), tail(0.0f);
        auto blade = [&m, &head, &tail](Vector3 side) {
            const Vertex a{side * kHeadWidth, Vector3(0.0f, 1.0f, 0.0f), Vector2(0.0f), head};
            const Vertex b{-side * kHeadWidth, Vector3(0.0f, 1.0f, 0.0f), Vector2(0.0f), head};
            const Vertex c{Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 1.0f, 0.0f), Vector2(0.0f), tail};
            m.AddTriangle(a, b, c);
            m.AddTriangle(b, a, c);
        };
        blade(Vector3(1.0f, 0.0f, 0.0f));
        blade(Vector3(0.0f, 1.0f, 0.0f));
        return std::make_shared<const Mesh>(std::move(m));
    }();
    return mesh;
}
}  // namespace

void ArrowTrail::AddTo(Scene& scene, Object* arrow) {
    if (!arrow || !scene.drawn()) return;
    Object* streak = scene.CreateObject("", arrow);
    streak->transform().SetLocalPosition(Vector3(0.0f, 0.0f, kFeathers));
    auto* renderer = streak->AddComponent<MeshRenderer>(StreakMesh());
    renderer->castShadows = false;
    Material& material = renderer->material();
    material.unlit = true;
    material.color = Color(1.0f, 1.0f, 1.0f, 0.9f);
    streak->SetActive(false);
    arrow->AddComponent<ArrowTrail>()->streak = &streak->transform();
}

void ArrowTrail::Awake() { _from = transform().position(); }

void ArrowTrail::Update() {
    if (!streak) return;
    // As long as the way flown so far, so that it never reaches back past the bow.
    const float length = std::min(kLength, glm::length(transform().position() - _from) + kFeathers);
    const bool shown = length >= kShortest;
    if (streak->gameObject().activeSelf() != shown) streak->gameObject().SetActive(shown);
    if (shown) streak->SetLocalScale(Vector3(1.0f, 1.0f, length));
}
