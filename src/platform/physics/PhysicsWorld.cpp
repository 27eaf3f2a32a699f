#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

// One collider as Bullet sees it. The shape and the pose are rebuilt only when the collider's
// settings or its transform changed. Its transform tells it when the pose or the object's activity
// changed (`watch`); the collider's own settings, which code may set at any time, are compared.
struct ColliderProxy {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's, for life
    Transform::Watch watch;          // on `transform` while the proxy lives
    bool activeAtSync = false;       // its object's activity in the hierarchy at the last sync
    bool enabledAtSync = false;      // and the collider's own switch
    btCollisionObject object;
    std::unique_ptr<btConvexShape> shape;
    Vector4 dimensions{-1.0f};  // the collider's own settings at the last sync
    Vector4 size{-1.0f};
    Vector3 position{std::numeric_limits<float>::quiet_NaN()};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Rigidbody* body = nullptr;
    std::vector<const Transform*> chain;  // the collider's transform and its parents when `body` was found
    std::uint64_t chainChanges = 0;       // Transform::hierarchyChanges() when `chain` was last checked
    std::uint64_t worldVersion = 0;       // the transform's world version at the last sync (0: never)
    Vector3 center{std::numeric_limits<float>::quiet_NaN()};
    bool inWorld = false;
    // Moved since Bullet's broadphase last took its bounds: they are taken when Bullet is next
    // asked something that reads them (a ray, a general sweep), not at every step of a walk.
    bool staleBounds = false;
    // An upright capsule (a soldier's body) keeps its axis along the world's Y: turning it about
    // that axis changes nothing it occupies, and a walk in the ground plane meets another one where
    // their circles meet. `radius` and `halfHeight` (of its cylinder) are its scaled size.
    bool upright = false;
    float radius = 0.0f;
    float halfHeight = 0.0f;
};

// Only queries are asked of Bullet (rays and swept shapes), so a collision world is all it takes.
struct PhysicsWorld::Bullet {
    // Queries keep no contacts, so the pools Bullet sizes for a full dynamics world (thousands of
    // contact manifolds, cleared on every new scene) are made small; past them Bullet allocates.
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return info;
    }
    // Nor are the pairs of overlapping bounds ever asked for (they feed contacts, and there are
    // none): the broadphase keeps its tree of bounds, which rays and sweeps search, and leaves the
    // pairs to a collide call that never comes, rather than finding them at every move.
    static btDbvtBroadphase* WithoutPairs(btDbvtBroadphase* broadphase) {
        broadphase->m_deferedcollide = true;
        return broadphase;
    }
    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, WithoutPairs(&broadphase), &configuration};
};

namespace {

// Rays longer than this lose too much precision in Bullet's single-precision hit fraction.
constexpr float kLongestRay = 10000.0f;
// Bodies stop this far short of a solid, so the next step starts outside it.
constexpr float kSkin = 0.002f;
// Moves shorter than this are none.
constexpr float kSmallestMove = 1e-6f;
// A solid stops a move only when its surface faces against it at least this much, so a body that
// touches (or was placed inside) a solid can always leave it or slide along it.
constexpr float kFacingAgainst = 1e-3f;
// A blocked move slides along what it met at most this many times in one go.
constexpr int kSlides = 3;
constexpr double kStepTolerance = 1e-9;

btVector3 ToBullet(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBullet(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }

const ColliderProxy* ProxyOf(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object ? static_cast<const ColliderProxy*>(object->getUserPointer()) : nullptr;
}

// The nearest collider on the mask's layers; pass-through ones count.
struct LayerRayCallback : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), mask(layerMask) {
        // The GJK cast puts hit points on the surface; the default one can fall short on boxes.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        return p && Layers::Contains(mask, p->collider->layer);
    }
    int mask;
};

// The first solid, other than the walking body itself and on a layer that stops it, whose surface
// stands against the move.
struct BlockingSweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    BlockingSweepCallback(const Rigidbody* walker, unsigned walkerBlockingLayers, const btVector3& from,
                          const btVector3& to, const btVector3& moveDirection)
        : ClosestConvexResultCallback(from, to),
          self(walker),
          blockingLayers(walkerBlockingLayers),
          direction(moveDirection) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ColliderProxy* p = ProxyOf(proxy);
        return p && Stops(*p);
    }
    bool Stops(const ColliderProxy& p) const {
        return p.body != self && !p.collider->isTrigger &&
               Layers::Contains(static_cast<int>(blockingLayers), p.collider->layer);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (n.dot(direction) > -kFacingAgainst) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const Rigidbody* self;
    unsigned blockingLayers;
    btVector3 direction;
};

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Whether a capsule turned by `rotation` still stands upright.
bool IsUpright(const Quaternion& rotation) {
    const Vector3 axis = glm::normalize(rotation) * Vector3(0.0f, 1.0f, 0.0f);
    return std::abs(axis.y) >= 1.0f - 1e-6f;
}

// How far along a level move `delta` the upright capsule `walker` goes before it meets the upright
// capsule `other`, as a fraction of the move (1 and over: it does not meet it), and the normal of
// `other`'s surface where they meet. Both are a vertical segment with a radius around it: they
// touch where their axes come the sum of the radii apart, which, for axes a height `gap` apart
// along Y, is a circle of radius sqrt(R² - gap²) in the ground plane. A walker that already
// overlaps meets it at once; the caller lets it go when it moves away.
float MeetUpright(const ColliderProxy& walker, const ColliderProxy& other, const Vector3& delta, Vector3* normal) {
    const float reach = walker.radius + other.radius;
    const float rise = walker.position.y - other.position.y;
    const float gap = std::max(0.0f, std::abs(rise) - (walker.halfHeight + other.halfHeight));
    if (gap >= reach) return 2.0f;
    const float ring = std::sqrt(reach * reach - gap * gap);
    const glm::vec2 apart(walker.position.x - other.position.x, walker.position.z - other.position.z);
    const glm::vec2 move(delta.x, delta.z);
    float fraction = 0.0f;
    if (glm::dot(apart, apart) >= ring * ring) {
        // |apart + t·move| = ring, the first of the two crossings.
        const float a = glm::dot(move, move);
        const float b = 2.0f * glm::dot(apart, move);
        const float c = glm::dot(apart, apart) - ring * ring;
        const float disc = b * b - 4.0f * a * c;
        if (a <= 0.0f || disc < 0.0f) return 2.0f;
        fraction = (-b - std::sqrt(disc)) / (2.0f * a);
        if (fraction < 0.0f || fraction > 1.0f) return 2.0f;
    }
    const glm::vec2 across = apart + move * fraction;
    if (glm::dot(across, across) < 1e-12f) return 2.0f;  // one standing on the other: nothing faces either way
    const Vector3 toWalker(across.x, gap > 0.0f ? std::copysign(gap, rise) : 0.0f, across.y);
    *normal = glm::normalize(toWalker);
    return fraction;
}

// Whether the upright capsule `other` comes within the box from `low` to `high` (with a skin to
// spare): one that does not is out of reach of a walk whose path that box holds.
bool UprightInReach(const ColliderProxy& other, const Vector3& low, const Vector3& high) {
    const Vector3 extent(other.radius + kSkin, other.halfHeight + other.radius + kSkin, other.radius + kSkin);
    return glm::all(glm::lessThanEqual(other.position - extent, high)) &&
           glm::all(glm::greaterThanEqual(other.position + extent, low));
}

// A collider takes part only while it is enabled, not destroyed and on an active object.
bool TakesPart(const Collider& c) { return c.enabled && !c.isDestroyed() && c.gameObject().activeInHierarchy(); }

}  // namespace

PhysicsWorld::PhysicsWorld() : _bullet(std::make_unique<Bullet>()) {
    for (unsigned& layers : _blockingLayers) layers = ~0u;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& p : _colliders) {
        if (p->inWorld) _bullet->world.removeCollisionObject(&p->object);
        p->transform->RemoveWatch(&p->watch);
        p->collider->_world = nullptr;
    }
    for (Rigidbody* body : _bodies) body->_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    if (PhysicsWorld* world = scene.GetSystem<PhysicsWorld>()) return *world;
    return *scene.AddSystem<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider* collider) {
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->collider = collider;
    proxy->transform = &collider->transform();
    proxy->transform->AddWatch(&proxy->watch);
    proxy->object.setUserPointer(proxy.get());
    collider->_world = this;
    _colliders.push_back(std::move(proxy));
    ++_ownershipChanges;
}

void PhysicsWorld::Unregister(Collider* collider) {
    auto it =
        std::find_if(_colliders.begin(), _colliders.end(), [&](const auto& p) { return p->collider == collider; });
    if (it != _colliders.end()) {
        LeaveWorld(**it);
        (*it)->transform->RemoveWatch(&(*it)->watch);
        _colliders.erase(it);
        ++_ownershipChanges;
    }
    collider->_world = nullptr;
}

void PhysicsWorld::Register(Rigidbody* body) {
    body->_world = this;
    _bodies.push_back(body);
    // Colliders at and below it may move with it from now on.
    for (auto& p : _colliders) ForgetChain(*p);
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    _bodies.erase(std::remove(_bodies.begin(), _bodies.end(), body), _bodies.end());
    for (auto& p : _colliders) {
        if (p->body == body) p->body = nullptr;
        ForgetChain(*p);
    }
    ++_ownershipChanges;
    body->_world = nullptr;
}

void PhysicsWorld::ForgetChain(ColliderProxy& p) {
    p.chain.clear();
    p.watch.changed = true;
}

void PhysicsWorld::SyncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    // Everything below is taken as it is now; whatever moves or shows from here on marks the watch.
    p.watch.changed = false;
    p.transform->worldVersion();
    p.activeAtSync = c.gameObject().activeInHierarchy();
    p.enabledAtSync = c.enabled;
    // (an object off in the hierarchy is known at once: hidden models cost nothing)
    if (!TakesPart(c)) {
        LeaveWorld(p);
        return;
    }
    // The body a collider moves with is looked for again only when some parent changed somewhere.
    if (p.chainChanges != Transform::hierarchyChanges() || p.chain.empty()) {
        std::size_t depth = 0;
        bool sameChain = true;
        for (const Transform* t = &c.transform(); t; t = t->parent(), ++depth)
            if (depth >= p.chain.size() || p.chain[depth] != t) sameChain = false;
        if (!sameChain || depth != p.chain.size()) {
            p.chain.clear();
            for (const Transform* t = &c.transform(); t; t = t->parent()) p.chain.push_back(t);
            Rigidbody* body = c.attachedRigidbody();
            if (body != p.body) ++_ownershipChanges;
            p.body = body;
        }
        p.chainChanges = Transform::hierarchyChanges();
    }
    const Transform& t = *p.transform;
    const std::uint64_t version = t.worldVersion();
    p.dimensions = c.Dimensions();
    const Vector4 size = c.ScaledSize(t.lossyScale());
    if (!p.shape || size != p.size) {
        // Bullet's broadphase keeps facts about the shape: a new shape re-enters the world.
        LeaveWorld(p);
        p.shape = c.CreateShape(size);
        p.object.setCollisionShape(p.shape.get());
        p.size = size;
        p.worldVersion = 0;  // the new shape takes its pose afresh
        p.position = Vector3(std::numeric_limits<float>::quiet_NaN());
    }
    // An unchanged world pose and centre leave the collider where it is.
    bool moved = false;
    Quaternion rotation = p.rotation;
    Vector3 position = p.position;
    if (version != p.worldVersion || c.center != p.center) {
        p.worldVersion = version;
        p.center = c.center;
        position = t.TransformPoint(c.center);
        rotation = t.rotation();
        moved = position != p.position || rotation != p.rotation;
    }
    // A capsule that only turned about its upright axis keeps its bounds: Bullet's box around it
    // at any such turn holds it whole.
    bool newBounds = moved;
    if (moved) {
        const Quaternion q = glm::length(rotation) > 1e-6f ? glm::normalize(rotation) : Quaternion(1, 0, 0, 0);
        p.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBullet(position)));
        const bool wasUpright = p.upright;
        p.upright = p.shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE && IsUpright(q);
        newBounds = position != p.position || !(wasUpright && p.upright);
        p.radius = size.x;
        p.halfHeight = size.y * 0.5f;
        p.position = position;
        p.rotation = rotation;
    }
    if (!p.inWorld) {
        EnterWorld(p);
    } else if (newBounds) {
        p.staleBounds = true;
        _staleBounds = true;
    }
}

void PhysicsWorld::EnterWorld(ColliderProxy& p) {
    _bullet->world.addCollisionObject(&p.object);  // (with its bounds as it enters)
    p.inWorld = true;
    p.staleBounds = false;
    _inWorld.push_back(&p);
}

void PhysicsWorld::LeaveWorld(ColliderProxy& p) {
    if (!p.inWorld) return;
    _bullet->world.removeCollisionObject(&p.object);
    p.inWorld = false;
    _inWorld.erase(std::find(_inWorld.begin(), _inWorld.end(), &p));
}

void PhysicsWorld::TakeStaleBounds() {
    if (!_staleBounds) return;
    for (ColliderProxy* p : _inWorld)
        if (p->staleBounds) {
            _bullet->world.updateSingleAabb(&p->object);
            p->staleBounds = false;
        }
    _staleBounds = false;
}

bool PhysicsWorld::IsCurrent(const ColliderProxy& p) {
    // Its pose, its parents and its object's activity are as they were (the watch would say).
    if (p.watch.changed) return false;
    // Hidden then and since: it takes no part, whatever code did to its settings meanwhile.
    if (!p.activeAtSync) return true;
    const Collider& c = *p.collider;
    if (c.isDestroyed()) return !p.inWorld;
    if (c.enabled != p.enabledAtSync) return false;
    return !c.enabled || (c.center == p.center && c.Dimensions() == p.dimensions);
}

void PhysicsWorld::SyncTransforms() {
    for (auto& p : _colliders)
        if (!IsCurrent(*p)) SyncCollider(*p);
}

void PhysicsWorld::GatherSolids() {
    _solids.clear();
    for (ColliderProxy* p : _inWorld)
        if (!p->collider->isTrigger) _solids.push_back(p);
}

bool PhysicsWorld::InReach(ColliderProxy& q, const Vector3& low, const Vector3& high) {
    if (q.staleBounds) TakeStaleBounds();
    const btBroadphaseProxy& bounds = *q.object.getBroadphaseHandle();
    return TestAabbAgainstAabb2(bounds.m_aabbMin, bounds.m_aabbMax, ToBullet(low), ToBullet(high));
}

const std::vector<ColliderProxy*>& PhysicsWorld::CollidersOf(Rigidbody& body) {
    if (body._collidersGathered != _ownershipChanges) {
        body._colliders.clear();
        for (auto& p : _colliders)
            if (p->body == &body) body._colliders.push_back(p.get());
        body._collidersGathered = _ownershipChanges;
    }
    return body._colliders;
}

void PhysicsWorld::SyncCollidersOf(Rigidbody& body) {
    for (ColliderProxy* p : CollidersOf(body)) SyncCollider(*p);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!Layers::IsValid(layerA) || !Layers::IsValid(layerB)) return;
    const auto bitA = static_cast<unsigned>(Layers::Mask(layerA));
    const auto bitB = static_cast<unsigned>(Layers::Mask(layerB));
    if (ignore) {
        _blockingLayers[layerA] &= ~bitB;
        _blockingLayers[layerB] &= ~bitA;
    } else {
        _blockingLayers[layerA] |= bitB;
        _blockingLayers[layerB] |= bitA;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (!Layers::IsValid(layerA) || !Layers::IsValid(layerB)) return false;
    return !Layers::Contains(static_cast<int>(_blockingLayers[layerA]), layerB);
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit* hit) {
    if (!(maxDistance > 0.0f) || !IsFinite(ray.origin) || !IsFinite(ray.direction)) return false;
    const float length = glm::length(ray.direction);
    if (length < 1e-6f) return false;
    SyncTransforms();
    TakeStaleBounds();
    const Vector3 direction = ray.direction / length;
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.origin + direction * reach);
    LayerRayCallback nearest(from, to, layerMask);
    _bullet->world.rayTest(from, to, nearest);
    if (!nearest.hasHit()) return false;
    if (hit) {
        const auto* p = static_cast<const ColliderProxy*>(nearest.m_collisionObject->getUserPointer());
        hit->collider = p->collider;
        hit->object = &p->collider->gameObject();
        hit->transform = &hit->object->transform();
        hit->rigidbody = p->body;
        hit->point = FromBullet(nearest.m_hitPointWorld);
        const Vector3 n = FromBullet(nearest.m_hitNormalWorld);
        hit->normal = glm::length(n) > 1e-6f ? glm::normalize(n) : n;
        hit->distance = nearest.m_closestHitFraction * reach;
    }
    return true;
}

float PhysicsWorld::Sweep(const Rigidbody& body, const std::vector<ColliderProxy*>& own, const Vector3& delta,
                          Vector3* normal) {
    const float length = glm::length(delta);
    const btVector3 direction = ToBullet(delta / length);
    float nearest = 1.0f;
    for (ColliderProxy* p : own) {
        if (!p->inWorld || p->collider->isTrigger) continue;
        const btTransform& from = p->object.getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + ToBullet(delta));
        const int layer = p->collider->layer;
        const unsigned blockingLayers = Layers::IsValid(layer) ? _blockingLayers[layer] : 0u;
        BlockingSweepCallback blocking(&body, blockingLayers, from.getOrigin(), to.getOrigin(), direction);
        if (!p->upright || delta.y != 0.0f) {
            TakeStaleBounds();
            _bullet->world.convexSweepTest(p->shape.get(), from, to, blocking);
        } else {
            // A soldier walking on the ground: the solids in reach of its move are met one by one,
            // other upright bodies by their circles, anything else by Bullet's sweep of the pair.
            const Vector3 extent(p->radius, p->halfHeight + p->radius, p->radius);
            const Vector3 low = glm::min(p->position, p->position + delta) - extent;
            const Vector3 high = glm::max(p->position, p->position + delta) + extent;
            for (ColliderProxy* q : _solids) {
                if (!q->inWorld || !blocking.Stops(*q)) continue;
                if (q->upright) {
                    if (!UprightInReach(*q, low, high)) continue;
                    Vector3 met(0.0f);
                    const float fraction = MeetUpright(*p, *q, delta, &met);
                    if (fraction < blocking.m_closestHitFraction && glm::dot(met, delta / length) <= -kFacingAgainst) {
                        blocking.m_closestHitFraction = fraction;
                        blocking.m_hitNormalWorld = ToBullet(met);
                        blocking.m_hitCollisionObject = &q->object;
                    }
                } else if (InReach(*q, low, high)) {
                    // (no penetration allowed, as in the sweep of the whole world)
                    btCollisionWorld::objectQuerySingle(p->shape.get(), from, to, &q->object,
                                                        q->object.getCollisionShape(), q->object.getWorldTransform(),
                                                        blocking, 0.0f);
                }
            }
        }
        if (blocking.hasHit() && blocking.m_closestHitFraction < nearest) {
            nearest = blocking.m_closestHitFraction;
            *normal = glm::normalize(FromBullet(blocking.m_hitNormalWorld));
        }
    }
    return nearest;
}

bool PhysicsWorld::MoveBody(Rigidbody& body, const Vector3& delta, Vector3* blockingNormal) {
    Transform& t = body.transform();
    // The body's own colliders, the same for the whole move (no game code runs inside it).
    const std::vector<ColliderProxy*>& own = CollidersOf(body);
    const auto syncOwn = [&] {
        for (ColliderProxy* p : own) SyncCollider(*p);
    };
    bool blocked = false;
    Vector3 remaining = delta;
    for (int slide = 0; slide < kSlides; ++slide) {
        const float length = glm::length(remaining);
        if (length < kSmallestMove) break;
        Vector3 normal(0.0f);
        const float fraction = Sweep(body, own, remaining, &normal);
        if (fraction >= 1.0f) {
            t.SetPosition(t.position() + remaining);
            syncOwn();
            break;
        }
        blocked = true;
        *blockingNormal = normal;
        const Vector3 direction = remaining / length;
        const float advance = std::max(0.0f, fraction * length - kSkin);
        if (advance > 0.0f) {
            t.SetPosition(t.position() + direction * advance);
            syncOwn();
        }
        // What is left of the move runs along the surface that stopped it.
        Vector3 rest = remaining * (1.0f - fraction);
        rest -= normal * glm::dot(rest, normal);
        remaining = body.FreeAxes(rest);
    }
    return blocked;
}

void PhysicsWorld::WalkBody(Rigidbody& body, const Vector3& target) {
    if (!IsFinite(target)) return;
    SyncTransforms();
    GatherSolids();
    const Vector3 delta = body.FreeAxes(target - body.position());
    if (glm::length(delta) < kSmallestMove) return;
    if (body.isKinematic) {
        body.transform().SetPosition(body.position() + delta);
        SyncCollidersOf(body);
        return;
    }
    Vector3 normal(0.0f);
    MoveBody(body, delta, &normal);
}

void PhysicsWorld::Simulate(float step) {
    ++_fixedSteps;
    SyncTransforms();
    GatherSolids();
    // (nothing in a step registers or removes a body: no game code runs inside it)
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        Rigidbody* body = _bodies[i];
        if (body->isDestroyed() || !body->gameObject().activeInHierarchy()) continue;
        Vector3 delta(0.0f);
        if (body->_hasPendingMove) {
            if (IsFinite(body->_pendingMove)) delta = body->_pendingMove - body->position();
            body->_hasPendingMove = false;
        }
        if (!body->isKinematic) {
            if (body->useGravity) body->_velocity += gravity * step;
            body->_velocity = IsFinite(body->_velocity) ? body->FreeAxes(body->_velocity) : Vector3(0.0f);
            delta += body->_velocity * step;
        }
        delta = body->FreeAxes(delta);
        if (glm::length(delta) < kSmallestMove) continue;
        if (body->isKinematic) {
            body->transform().SetPosition(body->position() + delta);
            SyncCollidersOf(*body);
            continue;
        }
        Vector3 normal(0.0f);
        if (MoveBody(*body, delta, &normal)) {
            // A solid takes the part of the velocity that runs into it, as a contact would.
            const float into = glm::dot(body->_velocity, normal);
            if (into < 0.0f) body->_velocity = body->FreeAxes(body->_velocity - normal * into);
        }
    }
}

void PhysicsWorld::StepPhysics(Scene&, float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    _accumulated += dt;
    int steps = 0;
    while (_accumulated + kStepTolerance >= kFixedTimeStep) {
        if (steps == kMaxStepsPerFrame) {
            _accumulated = std::fmod(_accumulated, static_cast<double>(kFixedTimeStep));
            break;
        }
        _accumulated -= kFixedTimeStep;
        Simulate(kFixedTimeStep);
        ++steps;
    }
    if (_accumulated < 0.0) _accumulated = 0.0;
}
