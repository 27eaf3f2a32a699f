#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class PhysicsWorld;
struct ColliderProxy;

// Axes on which physics never moves a body, as flags. The values are those of the usual engine
// convention, so designed data that stores them keeps its meaning.
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a) &
                                             static_cast<unsigned>(RigidbodyConstraints::FreezeAll));
}
// Whether every flag of `flags` is set in `constraints`.
constexpr bool HasConstraints(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
    return (constraints & flags) == flags;
}

// A body that physics moves: by its velocity, by MovePosition at the next step, or at once through
// SetPosition. Whichever way it walks, it stops at the first solid collider in its way (sliding
// along it with what is left of the move) and never passes through one; pass-through colliders do
// not stop it. Frozen position axes never move under any of the three. Bodies do not push each
// other and physics never turns a body, so the rotation freezes always hold; code still turns the
// transform as it likes (a walking soldier faces its enemy). Setting the transform from code places
// the body there at once, freezes and solids notwithstanding: that is how a soldier is put back on
// its tile. A kinematic body ignores its velocity and is not stopped by solids.
// The body is its object's transform: the colliders on the object and below it move with it.
class Rigidbody : public Component {
public:
    ~Rigidbody() override;
    void Awake() override;
    void OnDestroy() override;

    Vector3 velocity() const { return _velocity; }
    void SetVelocity(const Vector3& v) { _velocity = v; }
    // The body's world position (its transform's).
    Vector3 position() const;
    // Walks the body to `p` now, stopping at solids and keeping frozen axes.
    void SetPosition(const Vector3& p);
    // Walks the body to `p` in the next physics step, stopping at solids and keeping frozen axes.
    void MovePosition(const Vector3& p);
    bool hasPendingMove() const { return _hasPendingMove; }

    bool isKinematic = false;
    bool useGravity = true;  // only felt when the world has a gravity (it has none by default)
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

private:
    friend class PhysicsWorld;
    // `delta` with its frozen position axes removed.
    Vector3 FreeAxes(const Vector3& delta) const {
        Vector3 d = delta;
        if (HasConstraints(constraints, RigidbodyConstraints::FreezePositionX)) d.x = 0.0f;
        if (HasConstraints(constraints, RigidbodyConstraints::FreezePositionY)) d.y = 0.0f;
        if (HasConstraints(constraints, RigidbodyConstraints::FreezePositionZ)) d.z = 0.0f;
        return d;
    }

    PhysicsWorld* _world = nullptr;
    std::vector<ColliderProxy*> _colliders;  // the world's gathering of the colliders moving with it
    std::uint64_t _collidersGathered = 0;    // the world's count of changes when they were gathered
    Vector3 _velocity{0.0f};
    Vector3 _pendingMove{0.0f};
    bool _hasPendingMove = false;
};
