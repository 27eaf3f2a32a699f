#pragma once
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Animator;
class Transform;

// Moves the parts of a soldier's model from its animator's current state and the time spent in it:
// the idle bob, the walk, the sword's swing or the bow's draw, the flinch of a hit, the topple of a
// death, the jumps of a victory, the dangling of a soldier held in the player's hand, the drop of a
// falling entrance and the scale pop of a merge. Every part returns to the pose it was built in
// (its rest pose) plus the state's motion, so the poses never drift.
class ProceduralPose : public Component {
public:
    enum class Style { Melee, Bow, Dragon };

    void Awake() override;
    void Update() override;

    // Applies the pose of a state at a time (what Update does with the animator's values).
    void Apply(const std::string& state, float time);

    // Scene design: the animator (null takes the one on this object) and the moving parts; a part
    // left null does not move.
    Animator* animator = nullptr;
    Style style = Style::Melee;
    Transform* body = nullptr;  // the pivot at the hips that carries everything
    Transform* leftArm = nullptr;
    Transform* rightArm = nullptr;
    Transform* leftLeg = nullptr;
    Transform* rightLeg = nullptr;
    Transform* leftWing = nullptr;
    Transform* rightWing = nullptr;
    // Offsets the idle bob of neighbouring soldiers, so that an army does not breathe in step.
    float phase = 0.0f;

private:
    struct Rest {
        Transform* part;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    void CaptureRest();
    const Rest* RestOf(const Transform* part) const;
    void Pose(Transform* part, const Vector3& offset, const Vector3& eulerDegrees, float scale = 1.0f);

    std::vector<Rest> _rest;
    bool _captured = false;
};
