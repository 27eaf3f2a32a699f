#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Layers.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Math.h"
#include "platform/scene/SceneSystem.h"

class Collider;
class Rigidbody;
class Scene;
struct ColliderProxy;

// The scene's physics: every live collider and body, ray casts against them, and the step that
// walks bodies. It steps at a fixed 50 Hz for the time the frames have accumulated, so a fight
// plays out the same at any frame rate, and writes each moved body's position back to its
// transform. Whatever code did to transforms since the last step (a soldier put back on its tile,
// a dragged soldier, an object switched off) is taken over before each step and each ray cast.
// There is no gravity unless one is set: the game's bodies walk on the board's plane.
class PhysicsWorld : public SceneSystem {
public:
    static constexpr float kFixedTimeStep = 0.02f;
    // A frame that took longer than this many steps (a stall) drops the rest of its time rather
    // than freezing the game to catch up.
    static constexpr int kMaxStepsPerFrame = 10;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The scene's world, added to the scene on first use.
    static PhysicsWorld& Of(Scene& scene);

    // Frame step 2: as many fixed steps as the accumulated time holds.
    void StepPhysics(Scene& scene, float dt) override;
    // Drops the time accumulated towards the next fixed step, so that the steps fall from now on as
    // they would in a world that has just begun. A fight starts its world's clock so: otherwise the
    // frames idled before the attack would shift every step of the fight against the frames (the
    // steps are 50 Hz, the frames 60 Hz) and the same board against the same level would end
    // differently.
    void RestartStepClock() { _accumulated = 0.0; }

    // The nearest collider on `layerMask` that the ray meets within `maxDistance` of its origin,
    // pass-through colliders included. False (and `hit` untouched) when it meets none.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit);
    // One fixed step of `step` seconds, whatever time has accumulated.
    void Simulate(float step);
    // Takes over the transforms, active flags and collider settings that code changed.
    void SyncTransforms();
    // Whether bodies on one layer walk through solids on the other (both ways), as soldiers may
    // walk over the board's tiles. Rays are not affected.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    int fixedStepCount() const { return _fixedSteps; }
    int colliderCount() const { return static_cast<int>(_colliders.size()); }

    Vector3 gravity{0.0f};

private:
    friend class Collider;
    friend class Rigidbody;
    struct Bullet;

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    // Rigidbody::SetPosition: the walk happens now.
    void WalkBody(Rigidbody& body, const Vector3& target);
    // Moves a body by `delta` (frozen axes already removed), stopping at and sliding along solids.
    // Returns whether a solid stopped it, with that solid's normal.
    bool MoveBody(Rigidbody& body, const Vector3& delta, Vector3* blockingNormal);
    // How far along `delta` the body's solid colliders go before meeting a solid that opposes it
    // (of those GatherSolids found).
    float Sweep(const Rigidbody& body, const std::vector<ColliderProxy*>& own, const Vector3& delta, Vector3* normal);
    // Whether Bullet's copy of a collider is still the collider as it is: it takes part (and is in
    // the world) or does not (and is not), its parents are the ones last looked at, and neither its
    // world pose nor its own settings changed since its last sync. At every step that is most of a
    // scene's colliders: the board's tiles, soldiers standing still, hidden soldiers. Only the
    // settings are compared; a move, a new parent or a change of activity has marked the collider.
    static bool IsCurrent(const ColliderProxy& proxy);
    // The body a collider moves with is to be looked for again (a body came or went).
    static void ForgetChain(ColliderProxy& proxy);
    // Brings Bullet's copy of a collider up to date with it, whatever changed. Its bounds in
    // Bullet's broadphase are left for TakeStaleBounds, or InReach, to take.
    void SyncCollider(ColliderProxy& proxy);
    void EnterWorld(ColliderProxy& proxy);
    void LeaveWorld(ColliderProxy& proxy);
    // Gives Bullet's broadphase the bounds of every collider that moved since it last took them:
    // before anything that searches it (a ray, a general sweep).
    void TakeStaleBounds();
    // Notes the colliders in the world that are not pass-through: what a walk may meet, while no
    // game code runs to change them (a step, a walk set from code).
    void GatherSolids();
    // Whether a collider's bounds (taken now if they are stale, with the others') meet the box from
    // `low` to `high`.
    bool InReach(ColliderProxy& proxy, const Vector3& low, const Vector3& high);
    // The colliders that move with `body`, in registration order: gathered again only after a
    // collider came, went or changed the body it moves with.
    const std::vector<ColliderProxy*>& CollidersOf(Rigidbody& body);
    void SyncCollidersOf(Rigidbody& body);

    std::unique_ptr<Bullet> _bullet;
    std::vector<std::unique_ptr<ColliderProxy>> _colliders;  // in registration order
    std::vector<Rigidbody*> _bodies;                         // in registration order, the stepping order
    std::vector<ColliderProxy*> _inWorld;                    // those in Bullet's world, in the order they entered
    std::vector<ColliderProxy*> _solids;                     // GatherSolids's finding, likewise
    unsigned _blockingLayers[Layers::kCount];                // per layer, the layers whose solids stop its bodies
    double _accumulated = 0.0;
    int _fixedSteps = 0;
    std::uint64_t _ownershipChanges = 1;  // counts the changes that CollidersOf must see
    bool _staleBounds = false;            // some collider in the world has stale bounds
};
