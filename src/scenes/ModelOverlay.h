#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class MeshRenderer;
class Outline;

// A colour laid over every part of a soldier's model: the white of a blow that lands on it, and the
// glow of a soldier that could merge with the one in the player's hand, which also rims the model in
// its colour. Each comes as its own layer and the stronger shows; the parts' materials are written
// only when what shows changes, so that a quiet model costs nothing.
class ModelOverlay : public Component {
public:
    // Takes the meshes under its object as they stand now: the model's parts, not what it fires
    // later (an arrow leaves from under the model and is destroyed in flight).
    void TakeParts();
    void SetFlash(Color overlay);
    // A glow of no alpha puts the glow out, rim and all.
    void SetGlow(Color overlay);

    Color shown() const { return _shown; }

    static constexpr float kRimWidth = 4.0f;

    // Scene design: the glow's own rim, switched off (disabled) while the model does not glow, so
    // that the outline of a soldier in the player's hand stays the model's own.
    Outline* rim = nullptr;

private:
    void Paint();

    std::vector<MeshRenderer*> _parts;
    Color _flash{0.0f}, _glow{0.0f}, _shown{0.0f};
};
