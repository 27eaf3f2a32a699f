/*
 * Keeps two colour layers, flash and glow, and writes the one with the higher alpha into the
 * materials of the meshes gathered by TakeParts, which must run first for Paint to reach any. The
 * rim follows the glow alone, even while the flash is what shows.
 */
#include "scenes/ModelOverlay.h"

#include "platform/animation/Outline.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace {
void Gather(Object& o, std::vector<MeshRenderer*>& out) {
    for (const auto& c : o.components())
        if (auto* mr = dynamic_cast<MeshRenderer*>(c.get())) out.push_back(mr);
    for (Transform* child : o.transform().children()) Gather(child->gameObject(), out);
}
}  // namespace

void ModelOverlay::TakeParts() {
    _parts.clear();
    Gather(gameObject(), _parts);
}

void ModelOverlay::SetFlash(Color overlay) {
    _flash = overlay;
    Paint();
}

void ModelOverlay::SetGlow(Color overlay) {
    _glow = overlay;
    if (rim) {
        const bool glows = overlay.a > 0.0f;
        // Alpha is left out of the comparison, so a glow that only changes in strength does not
        // refresh the rim.
        if (rim->enabled != glows || (glows && Vector3(rim->color) != Vector3(overlay))) {
            rim->enabled = glows;
            rim->width = kRimWidth;
            rim->color = Color(Vector3(overlay), 1.0f);
            rim->Refresh();
        }
    }
    Paint();
}

void ModelOverlay::Paint() {
    const Color shown = _flash.a >= _glow.a ? _flash : _glow;
    if (shown == _shown) return;
    _shown = shown;
    for (MeshRenderer* part : _parts)
        for (Material& m : part->materials) m.overlay = shown;
}
