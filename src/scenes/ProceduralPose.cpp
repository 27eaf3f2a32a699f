/*
 * Animates a model without keyframes: it turns the animator's state name and the time spent in
 * that state into offsets, turns and scales of the body, arms, legs and wings. CaptureRest records
 * how each part was built, Apply works out one set of values per state, and Pose adds them to the
 * recorded rest. Since a pose depends on the rest, state, time, phase and style but not on the
 * previous frame, states can change at any moment without leaving residue. The rest must therefore
 * be captured before any part is moved.
 */
#include "scenes/ProceduralPose.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace {

// Smoothstep with a clamp, so callers may pass values outside 0 to 1 to delay a movement or hold
// its end.
float Ease(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}
}  // namespace

void ProceduralPose::Awake() {
    if (!animator) animator = gameObject().GetComponent<Animator>();
    CaptureRest();
}

// Call it again after replacing parts, while they stand at rest; a capture in mid-pose would make
// that pose the new rest. Null parts are skipped, and the flag is set even if none were found.
void ProceduralPose::CaptureRest() {
    _rest.clear();
    for (Transform* t : {body, leftArm, rightArm, leftLeg, rightLeg, leftWing, rightWing})
        if (t) _rest.push_back(Rest{t, t->localPosition(), t->localRotation(), t->localScale()});
    _captured = true;
}

// The pointer leads into the vector, so it holds only until the next CaptureRest.
const ProceduralPose::Rest* ProceduralPose::RestOf(const Transform* part) const {
    for (const Rest& r : _rest)
        if (r.part == part) return &r;
    return nullptr;
}

// Starts from the rest rather than the current transform, so repeated calls don't accumulate. A
// part that is null or was not captured is left alone, which lets one Apply serve models without
// wings or legs.
void ProceduralPose::Pose(Transform* part, const Vector3& offset, const Vector3& euler, float scale) {
    const Rest* r = part ? RestOf(part) : nullptr;
    if (!r) return;
    part->SetLocalPosition(r->position + offset);
    part->SetLocalRotation(r->rotation * Math::Euler(euler));
    part->SetLocalScale(r->scale * scale);
}

void ProceduralPose::Update() {
    // Limbs only show; where no window draws the scene they stay as built.
    if (!scene().drawn()) return;
    if (!_captured) CaptureRest();
    if (!animator) return;
    Apply(animator->currentState(), animator->stateTime());
}

void ProceduralPose::Apply(const std::string& state, float t) {
    if (!_captured) CaptureRest();
    Vector3 bodyOffset(0.0f), bodyTurn(0.0f);
    float bodyScale = 1.0f;
    Vector3 leftArmTurn(0.0f), rightArmTurn(0.0f), leftLegTurn(0.0f), rightLegTurn(0.0f);
    // The default beat, kept by states that set no flap of their own, such as Hit, Fall and Idle.
    float wingFlap = std::sin((t + phase) * 2.0f * Math::kPi * 1.2f) * 25.0f;
    const bool dragon = style == Style::Dragon;
    const bool bow = style == Style::Bow;
    // An archer holds the bow a little forward even at rest.
    const float bowRest = bow ? -25.0f : 0.0f;
    // Set ahead of the branches so that states which don't touch this angle keep the bow forward.
    leftArmTurn.x = bowRest;

    if (state == "Walk") {
        const float s = std::sin(t * 2.0f * Math::kPi * 1.8f);
        leftLegTurn.x = s * 32.0f;
        rightLegTurn.x = -s * 32.0f;
        leftArmTurn.x = bowRest - s * 22.0f;
        rightArmTurn.x = s * 22.0f;
        // The absolute value lifts the body twice per leg cycle, once for each stride.
        bodyOffset.y = std::abs(s) * 0.06f;
        bodyTurn.x = 6.0f;
        wingFlap = std::sin(t * 2.0f * Math::kPi * 2.0f) * 35.0f;
    } else if (state == "Attack") {
        // The blow takes 0.45 s; after that u stays at 1 and the last pose holds until the state
        // changes.
        const float u = std::clamp(t / 0.45f, 0.0f, 1.0f);
        if (dragon) {
            // A lunge of the head and a beat of the wings.
            const float lunge = std::sin(u * Math::kPi);
            bodyTurn.x = lunge * 18.0f;
            bodyOffset.z = lunge * 0.35f;
            wingFlap = std::sin(u * 2.0f * Math::kPi * 2.0f) * 50.0f;
        } else if (bow) {
            // Raise the bow, draw back, loose at two thirds, then settle.
            const float raise = Ease(u / 0.25f);
            leftArmTurn.x = Math::Lerp(bowRest, -88.0f, raise);
            // The draw is full at u = 0.65 and gone by 0.86. The raise has no way back, so both
            // arms stay up until another state takes over.
            const float draw = u < 0.66f ? Ease((u - 0.15f) / 0.5f) : 1.0f - Ease((u - 0.66f) / 0.2f);
            rightArmTurn.x = -80.0f * raise;
            rightArmTurn.y = 35.0f * draw;
            bodyTurn.y = -12.0f * raise;
        } else {
            // Wind up over the head, strike down and through, recover.
            float swing;
            // Each piece starts at the angle where the last one ended, so the arm never jumps;
            // change -165 or -35 in both places. Halfway down the strike, at u = 0.55, the arm is
            // at -100 degrees.
            if (u < 0.45f) {
                swing = Math::Lerp(0.0f, -165.0f, Ease(u / 0.45f));
            } else if (u < 0.65f) {
                swing = Math::Lerp(-165.0f, -35.0f, Ease((u - 0.45f) / 0.2f));
            } else {
                swing = Math::Lerp(-35.0f, 0.0f, Ease((u - 0.65f) / 0.35f));
            }
            rightArmTurn.x = swing;
            const float lean = u < 0.45f ? -Ease(u / 0.45f) * 6.0f : std::sin((u - 0.45f) / 0.55f * Math::kPi) * 14.0f;
            bodyTurn.x = lean;
            leftArmTurn.x = -20.0f * std::sin(u * Math::kPi);
        }
    } else if (state == "Hit") {
        // A flinch backwards from a blow.
        const float k = std::sin(std::clamp(t / 0.25f, 0.0f, 1.0f) * Math::kPi);
        bodyTurn.x = -12.0f * k;
        bodyOffset.z = -0.1f * k;
    } else if (state == "Die") {
        // Topple backwards onto the ground and stay there.
        const float u = Ease(t / 0.45f);
        bodyTurn.x = dragon ? 0.0f : -85.0f * u;
        bodyTurn.z = dragon ? 80.0f * u : 0.0f;
        bodyOffset.y = (dragon ? -0.3f : -0.45f) * u;
        bodyOffset.z = dragon ? 0.0f : -0.3f * u;
        leftArmTurn.x = rightArmTurn.x = -60.0f * u;
        leftLegTurn.x = rightLegTurn.x = 10.0f * u;
        wingFlap = -20.0f * u;
    } else if (state == "Victory") {
        // Jumps with the arms raised.
        const float hop = std::abs(std::sin(t * Math::kPi * 2.2f + phase));
        bodyOffset.y = hop * (dragon ? 0.6f : 0.45f);
        leftArmTurn.x = -150.0f - hop * 20.0f;
        rightArmTurn.x = -150.0f - hop * 20.0f;
        leftArmTurn.z = -15.0f;
        rightArmTurn.z = 15.0f;
        leftLegTurn.x = -hop * 20.0f;
        rightLegTurn.x = -hop * 20.0f;
        wingFlap = std::sin(t * 2.0f * Math::kPi * 2.5f) * 55.0f;
    } else if (state == "Suspended") {
        // Held in the player's hand: lifted, legs dangling, arms out.
        const float s = std::sin(t * 2.0f * Math::kPi * 1.5f);
        bodyOffset.y = 0.35f;
        leftLegTurn.x = s * 18.0f;
        rightLegTurn.x = -s * 18.0f;
        leftArmTurn.z = -35.0f - s * 8.0f;
        rightArmTurn.z = 35.0f + s * 8.0f;
        bodyTurn.z = s * 5.0f;
        wingFlap = s * 45.0f;
    } else if (state == "Fall") {
        // Drops onto the tile and squashes as it lands.
        const float u = std::clamp(t / 0.35f, 0.0f, 1.0f);
        if (u < 0.75f) {
            const float k = u / 0.75f;
            // Falls faster and faster, as under gravity: halfway through the drop it is still at
            // 1.2 of 1.6. It lands at about 0.26 s, and the squash then dips to 0.85 and returns
            // to 1.
            bodyOffset.y = 1.6f * (1.0f - k * k);
        } else {
            const float k = (u - 0.75f) / 0.25f;
            bodyScale = 1.0f - 0.15f * std::sin(k * Math::kPi);
        }
        leftArmTurn.z = -30.0f * (1.0f - u);
        rightArmTurn.z = 30.0f * (1.0f - u);
    } else if (state == "Upgrade") {
        // The merge's pop: swell past the new size, then settle on it.
        const float u = std::clamp(t / 0.5f, 0.0f, 1.0f);
        // The sine is zero at both ends, so the scale starts and finishes at exactly 1; at u = 0.5
        // it is 1.315.
        bodyScale = 1.0f + 0.45f * std::sin(u * Math::kPi) * (1.0f - 0.6f * u);
        bodyOffset.y = 0.25f * std::sin(u * Math::kPi);
        leftArmTurn.x = rightArmTurn.x = -100.0f * std::sin(u * Math::kPi);
    } else {
        // Idle: breathing.
        const float s = std::sin((t + phase) * 2.0f * Math::kPi * 0.7f);
        // Shifted to stay between 0 and 0.035, so standing feet don't sink below the ground; a
        // hovering dragon swings both ways instead.
        bodyOffset.y = (s * 0.5f + 0.5f) * 0.035f;
        bodyScale = 1.0f + s * 0.012f;
        leftArmTurn.z = -3.0f - s * 3.0f;
        rightArmTurn.z = 3.0f + s * 3.0f;
        if (dragon) bodyOffset.y = s * 0.12f;
    }

    // Within the body's own scale, so that a bigger soldier bobs as high for its size.
    const Rest* r = body ? RestOf(body) : nullptr;
    // Uses the recorded scale, not the current one, which still carries the last frame's swelling.
    // With a rest scale of 2, a 0.45 hop becomes 0.9.
    const float size = r ? r->scale.y : 1.0f;
    Pose(body, bodyOffset * size, bodyTurn, bodyScale);
    Pose(leftArm, Vector3(0.0f), leftArmTurn);
    Pose(rightArm, Vector3(0.0f), rightArmTurn);
    Pose(leftLeg, Vector3(0.0f), leftLegTurn);
    Pose(rightLeg, Vector3(0.0f), rightLegTurn);
    // Opposite signs mirror the wings, so both rise and fall together.
    Pose(leftWing, Vector3(0.0f), Vector3(0.0f, 0.0f, -wingFlap));
    Pose(rightWing, Vector3(0.0f), Vector3(0.0f, 0.0f, wingFlap));
}
