#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An upright capsule of radius 0.5 and height 2 standing on the plane at `position`, with a body.
Rigidbody* AddUprightWalker(Scene& scene, const std::string& name, Vector3 position) {
    Object* o = scene.CreateObject(name);
    o->transform().SetPosition(position);
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->radius = 0.5f;
    capsule->height = 2.0f;
    capsule->center = Vector3(0.0f, 1.0f, 0.0f);
    return o->AddComponent<Rigidbody>();
}

// A scene with its physics world and helpers that place boxes and soldier-like capsules.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { world = scene.AddSystem<PhysicsWorld>(); }

    BoxCollider* AddBox(const std::string& name, Vector3 position, int layer = 0, Vector3 size = Vector3(1.0f)) {
        Object* o = scene.CreateObject(name);
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->layer = layer;
        return box;
    }
    Rigidbody* AddWalker(const std::string& name, Vector3 position) { return AddUprightWalker(scene, name, position); }
    Object* HitAlongZ(float maxDistance = 100.0f, int mask = Layers::kAll, RaycastHit* out = nullptr) {
        RaycastHit hit;
        if (!world->Raycast(Ray(Vector3(0.0f), Vector3(0, 0, 1)), maxDistance, mask, &hit)) return nullptr;
        if (out) *out = hit;
        return hit.object;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }

    Scene scene{"Physics", 7};
    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskWithinReach) {
    AddBox("Near", Vector3(0, 0, 5), 1);
    AddBox("Far", Vector3(0, 0, 10), 2);
    AddBox("Farthest", Vector3(0, 0, 15), 1);
    scene.Begin();

    struct Case {
        int mask;
        float maxDistance;
        const char* expected;  // null: no hit
        float distance;
    };
    const Case cases[] = {
        {Layers::kAll, 100.0f, "Near", 4.5f},
        {Layers::Mask(2), 100.0f, "Far", 9.5f},
        {Layers::Mask({2, 5}), 100.0f, "Far", 9.5f},
        {Layers::Mask(3), 100.0f, nullptr, 0.0f},
        {Layers::kNone, 100.0f, nullptr, 0.0f},
        {Layers::kAll, 4.4f, nullptr, 0.0f},  // the near box begins just beyond reach
        {Layers::kAll, 4.6f, "Near", 4.5f},
        {Layers::Mask(2), 9.0f, nullptr, 0.0f},
        {Layers::kAll, 0.0f, nullptr, 0.0f},
        {Layers::kAll, -1.0f, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", reach " << c.maxDistance);
        RaycastHit hit;
        Object* o = HitAlongZ(c.maxDistance, c.mask, &hit);
        if (!c.expected) {
            EXPECT_EQ(o, nullptr);
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
        EXPECT_EQ(hit.transform, &o->transform());
        EXPECT_EQ(hit.collider->layer, o->GetComponent<Collider>()->layer);
    }
}

TEST_F(PhysicsTest, RaycastHitsCapsulesAndTellsTheirBody) {
    Rigidbody* body = AddWalker("Soldier", Vector3(0, -1, 8));  // its capsule's middle sits on the ray
    scene.Begin();
    RaycastHit hit;
    ASSERT_EQ(HitAlongZ(100.0f, Layers::kAll, &hit), &body->gameObject());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, body);
}

TEST_F(PhysicsTest, RaycastFollowsWhatCodeDidToCollidersAndTheirObjects) {
    BoxCollider* near = AddBox("Near", Vector3(0, 0, 5));
    AddBox("Far", Vector3(0, 0, 10));
    scene.Begin();
    Object& o = near->gameObject();

    near->isTrigger = true;  // pass-through colliders still take rays
    EXPECT_EQ(HitAlongZ(), &o);

    o.SetActive(false);
    EXPECT_EQ(HitAlongZ()->name(), "Far");
    o.SetActive(true);
    EXPECT_EQ(HitAlongZ(), &o);

    near->enabled = false;
    EXPECT_EQ(HitAlongZ()->name(), "Far");
    near->enabled = true;

    o.transform().SetPosition(Vector3(3, 0, 5));  // moved off the ray from code
    EXPECT_EQ(HitAlongZ()->name(), "Far");
    o.transform().SetPosition(Vector3(0, 0, 2));
    RaycastHit hit;
    EXPECT_EQ(HitAlongZ(100.0f, Layers::kAll, &hit), &o);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    o.transform().SetLocalScale(Vector3(1, 1, 3));  // three times as deep: its face comes nearer
    EXPECT_EQ(HitAlongZ(100.0f, Layers::kAll, &hit), &o);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);

    scene.Destroy(&o);
    scene.Step(kFrame);
    EXPECT_EQ(HitAlongZ()->name(), "Far");
    EXPECT_EQ(world->colliderCount(), 1);
}

TEST_F(PhysicsTest, ChildCollidersFollowTheirParentAndDieWithIt) {
    Object* parent = scene.CreateObject("Tile");
    Object* child = scene.CreateObject("Model", parent);
    child->transform().SetLocalPosition(Vector3(0, 0, 1));
    child->AddComponent<BoxCollider>();
    scene.Begin();
    parent->transform().SetPosition(Vector3(0, 0, 6));
    RaycastHit hit;
    EXPECT_EQ(HitAlongZ(100.0f, Layers::kAll, &hit), child);
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
    parent->SetActive(false);
    EXPECT_EQ(HitAlongZ(), nullptr);
}

TEST(PhysicsWalk, AWalkingBodyStopsAtASolidAndNeverPassesThrough) {
    struct Case {
        float speed;
        float wallDepth;
    };
    // A walk, and a dash far longer per step than the wall is deep.
    const Case cases[] = {{6.0f, 1.0f}, {200.0f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", wall " << c.wallDepth);
        Scene scene("Walk", 1);
        scene.AddSystem<PhysicsWorld>();
        Object* o = scene.CreateObject("Walker");
        auto* capsule = o->AddComponent<CapsuleCollider>();
        capsule->center = Vector3(0, 1, 0);
        auto* walker = o->AddComponent<Rigidbody>();
        Object* wall = scene.CreateObject("Wall");
        wall->transform().SetPosition(Vector3(0, 1, 4.5f + c.wallDepth * 0.5f));  // its near face at z = 4.5
        wall->AddComponent<BoxCollider>()->size = Vector3(4, 2, c.wallDepth);
        Object* gate = scene.CreateObject("Gate");
        gate->transform().SetPosition(Vector3(0, 1, 2));
        auto* gateCollider = gate->AddComponent<BoxCollider>();
        gateCollider->size = Vector3(4, 2, 0.2f);
        gateCollider->isTrigger = true;
        scene.Begin();

        walker->SetVelocity(Vector3(0, 0, c.speed));
        for (int i = 0; i < 120; ++i) {
            scene.Step(kFrame);
            ASSERT_LE(walker->position().z, 4.0f + 1e-4f) << "frame " << i;
        }
        // Through the pass-through gate, up against the wall: the capsule's front touches its face.
        EXPECT_NEAR(walker->position().z, 4.0f, 0.01f);
        EXPECT_NEAR(walker->velocity().z, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(walker->position().x, 0.0f);
    }
}

// The world keeps its copy of a collider until the collider's pose or settings change: whatever
// code changes between steps, on the solid in the way or on the walker itself, after both have
// stood unchanged for a while, the walker meets the solid where it now is.
TEST(PhysicsWalk, AWalkerMeetsASolidWhereverCodeLeftEither) {
    struct Case {
        const char* change;
        std::function<void(BoxCollider& wall, Object& wallParent, Rigidbody& walker)> apply;
        float stopZ;  // where the walker stands at the end
    };
    // The wall's near face is at z = 9.5; the walker's front is the lantern it carries 0.7 ahead.
    const Case cases[] = {
        {"nothing", [](BoxCollider&, Object&, Rigidbody&) {}, 8.8f},
        {"the wall made deeper", [](BoxCollider& w, Object&, Rigidbody&) { w.size = Vector3(4, 4, 5); }, 6.8f},
        {"the wall's centre moved", [](BoxCollider& w, Object&, Rigidbody&) { w.center = Vector3(0, 0, -3); }, 5.8f},
        {"the wall's parent moved",
         [](BoxCollider&, Object& p, Rigidbody&) { p.transform().SetPosition(Vector3(0, 0, -4)); }, 4.8f},
        {"the wall switched off", [](BoxCollider& w, Object&, Rigidbody&) { w.enabled = false; }, 20.0f},
        {"the walker's capsule widened",
         [](BoxCollider&, Object&, Rigidbody& b) { b.gameObject().GetComponent<CapsuleCollider>()->radius = 1.5f; },
         8.0f},
        {"the walker's capsule moved forward",
         [](BoxCollider&, Object&, Rigidbody& b) {
             b.gameObject().GetComponent<CapsuleCollider>()->center = Vector3(0, 1, 1.5f);
         },
         7.5f},
        {"a box added in front of the walker",
         [](BoxCollider&, Object&, Rigidbody& b) {
             Object* shield = b.scene().CreateObject("Shield", &b.gameObject());
             shield->transform().SetLocalPosition(Vector3(0, 1, 2));
             shield->AddComponent<BoxCollider>();
         },
         7.0f},
        {"a crate that stood aside picked up and carried in front",
         [](BoxCollider&, Object&, Rigidbody& b) {
             Transform* crate = &b.scene().FindObject("Crate")->transform();
             crate->SetParent(&b.transform(), false);
             crate->SetLocalPosition(Vector3(0, 1, 2));
         },
         7.0f},
        {"the lantern taken away",
         [](BoxCollider&, Object&, Rigidbody& b) { b.scene().Destroy(&b.transform().GetChild(0)->gameObject()); },
         9.0f},
        {"the lantern given a body of its own, which the walker then meets",
         [](BoxCollider&, Object&, Rigidbody& b) { b.transform().GetChild(0)->gameObject().AddComponent<Rigidbody>(); },
         0.48f},
        // What the world saw last of a hidden or switched-off solid is no guide when it comes back.
        {"the wall hidden a while, moved meanwhile and shown again",
         [](BoxCollider& w, Object&, Rigidbody&) {
             w.gameObject().SetActive(false);
             for (int i = 0; i < 3; ++i) w.scene().Step(kFrame);
             w.transform().SetLocalPosition(Vector3(0, 0, 7));
             for (int i = 0; i < 3; ++i) w.scene().Step(kFrame);
             w.gameObject().SetActive(true);
         },
         5.8f},
        {"the wall switched off a while, moved meanwhile and switched on again",
         [](BoxCollider& w, Object&, Rigidbody&) {
             w.enabled = false;
             for (int i = 0; i < 3; ++i) w.scene().Step(kFrame);
             w.transform().SetLocalPosition(Vector3(0, 0, 7));
             for (int i = 0; i < 3; ++i) w.scene().Step(kFrame);
             w.enabled = true;
         },
         5.8f},
        {"the rampart put under a hidden tower a while, then under a keep further back",
         [](BoxCollider&, Object& p, Rigidbody&) {
             Object* tower = p.scene().CreateObject("Tower");
             tower->SetActive(false);
             p.transform().SetParent(&tower->transform(), false);
             for (int i = 0; i < 3; ++i) p.scene().Step(kFrame);
             Object* keep = p.scene().CreateObject("Keep");
             keep->transform().SetPosition(Vector3(0, 0, -2));
             p.transform().SetParent(&keep->transform(), false);
         },
         6.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        Scene scene("Walk", 1);
        scene.AddSystem<PhysicsWorld>();
        Rigidbody* walker = AddUprightWalker(scene, "Walker", Vector3(0.0f));
        Object* lantern = scene.CreateObject("Lantern", &walker->gameObject());
        lantern->transform().SetLocalPosition(Vector3(0, 1, 0.6f));
        lantern->AddComponent<BoxCollider>()->size = Vector3(0.2f);
        Object* crate = scene.CreateObject("Crate");
        crate->transform().SetPosition(Vector3(5, 1, 0));
        crate->AddComponent<BoxCollider>();
        Object* wallParent = scene.CreateObject("Rampart");
        Object* wallObject = scene.CreateObject("Wall", wallParent);
        wallObject->transform().SetLocalPosition(Vector3(0, 0, 10));
        auto* wall = wallObject->AddComponent<BoxCollider>();
        wall->size = Vector3(4, 4, 1);
        scene.Begin();
        // Both stand for a while, then walk a little, so the world has kept both as they were.
        for (int i = 0; i < 10; ++i) scene.Step(kFrame);
        walker->SetVelocity(Vector3(0, 0, 3));
        for (int i = 0; i < 10; ++i) scene.Step(kFrame);
        walker->SetVelocity(Vector3(0.0f));
        for (int i = 0; i < 10; ++i) scene.Step(kFrame);

        // A dash of 10 units a step: the first step after the change decides where it stops.
        c.apply(*wall, *wallParent, *walker);
        for (int i = 0; i < 60 && walker->position().z < 20.0f; ++i) {
            walker->SetVelocity(Vector3(0, 0, 500));  // (a solid takes the velocity into it)
            scene.Step(kFrame);
        }
        EXPECT_NEAR(std::min(walker->position().z, 20.0f), c.stopZ, 0.02f);
    }
}

// Whichever body moved last, a soldier or a crate, walking or put there by code, the next body to
// come meets it where it now stands, and so does a ray: the world's search for solids finds
// nothing where it stood before.
TEST(PhysicsWalk, ABodyMeetsAnotherWhereItLastWalked) {
    const auto addCrate = [](Scene& scene, Vector3 position) {
        Object* o = scene.CreateObject("Crate");
        o->transform().SetPosition(position);
        auto* box = o->AddComponent<BoxCollider>();
        box->center = Vector3(0, 0.5f, 0);
        return o->AddComponent<Rigidbody>();
    };
    struct Case {
        const char* name;
        bool soldierGoesAside;  // and the crate comes; or the other way round
    };
    const Case cases[] = {{"a soldier goes aside, a crate comes", true},
                          {"a crate goes aside, a soldier comes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene("Walk", 1);
        PhysicsWorld* world = scene.AddSystem<PhysicsWorld>();
        Rigidbody* aside =
            c.soldierGoesAside ? AddUprightWalker(scene, "Soldier", Vector3(0.0f)) : addCrate(scene, Vector3(0.0f));
        Rigidbody* comes = c.soldierGoesAside ? addCrate(scene, Vector3(3, 0, -6))
                                              : AddUprightWalker(scene, "Soldier", Vector3(3, 0, -6));
        scene.Begin();
        for (int i = 0; i < 10; ++i) scene.Step(kFrame);
        // It walks half way, then code puts it the rest of the way, as a drag would.
        aside->SetVelocity(Vector3(3, 0, 0));
        for (int i = 0; i < 30; ++i) scene.Step(kFrame);
        aside->SetVelocity(Vector3(0.0f));
        ASSERT_NEAR(aside->position().x, 1.5f, 0.1f);
        aside->transform().SetPosition(Vector3(3, 0, 0));
        scene.Step(kFrame);

        // A dash of 10 units a step: it stops against the near side of the one that walked.
        for (int i = 0; i < 10; ++i) {
            comes->SetVelocity(Vector3(0, 0, 500));
            scene.Step(kFrame);
        }
        EXPECT_NEAR(comes->position().z, -1.0f, 0.02f);
        EXPECT_NEAR(comes->position().x, 3.0f, 1e-4f);
        RaycastHit hit;
        ASSERT_TRUE(world->Raycast(Ray(Vector3(-5, 0.5f, 0), Vector3(1, 0, 0)), 20.0f, Layers::kAll, &hit));
        EXPECT_EQ(hit.rigidbody, aside);
        EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    }
}

TEST_F(PhysicsTest, ASoldierWalkingByPositionStopsAtItsSolidTarget) {
    Rigidbody* walker = AddWalker("Warrior", Vector3(0, 0, 0));
    Rigidbody* target = AddWalker("Enemy", Vector3(0, 0, 6));
    target->constraints = RigidbodyConstraints::FreezeAll;
    auto* targetCollider = target->gameObject().GetComponent<CapsuleCollider>();
    scene.Begin();

    // Each frame the walker steps 3.5 units a second straight at the target's position.
    auto walk = [&](int frames, bool blocked) {
        for (int i = 0; i < frames; ++i) {
            scene.Step(kFrame);
            walker->SetPosition(Math::MoveTowards(walker->position(), target->position(), 3.5f * kFrame));
            if (blocked) {
                ASSERT_GE(glm::distance(walker->position(), target->position()), 1.0f - 1e-4f) << "frame " << i;
            }
        }
    };
    walk(120, true);
    EXPECT_NEAR(glm::distance(walker->position(), target->position()), 1.0f, 0.01f);
    EXPECT_EQ(target->position(), Vector3(0, 0, 6));  // bodies do not push each other

    // A fallen enemy's collider passes soldiers through.
    targetCollider->isTrigger = true;
    walk(10, false);
    EXPECT_LT(glm::distance(walker->position(), target->position()), 0.5f);

    // One that takes up the fight blocks at once, a walk set before the next step included.
    walker->transform().SetPosition(Vector3(0, 0, 2));
    scene.Step(kFrame);
    targetCollider->isTrigger = false;
    walker->SetPosition(Vector3(0, 0, 10));
    EXPECT_NEAR(walker->position().z, 5.0f, 0.01f);
}

// Soldiers walking on the ground meet each other as upright capsules do: never closer than their
// two radii, sliding round one met off centre, free to leave one they were put into, and passing
// under one that stands higher than they reach.
TEST_F(PhysicsTest, UprightBodiesMeetWhereTheirCirclesMeet) {
    struct Case {
        const char* name;
        Vector3 start;
        float standingHeight;  // of the other capsule's feet
        float closest;         // the nearest the two axes may come, in the ground plane
        float endZ;            // at least, after walking 3 units a second along +z for 4 seconds
    };
    const Case cases[] = {
        {"head on: stops at the sum of the radii", Vector3(0, 0, 0), 0.0f, 1.0f, 3.0f - 1e-3f},
        {"off centre: slides round and walks on past it", Vector3(0.6f, 0, 0), 0.0f, 1.0f, 5.0f},
        // feet at 1.7: the centres of the walker's top half sphere (1.5) and of the other's bottom
        // one (2.2) are 0.7 apart in height, so the two meet sqrt(1 - 0.49) apart in the plane
        {"a little higher: the rounded ends meet", Vector3(0, 0, 0), 1.7f, std::sqrt(1.0f - 0.49f), 4.0f - 0.72f},
        {"above its head: passes under", Vector3(0, 0, 0), 2.1f, 0.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene local("Physics", 7);
        PhysicsWorld* physics = local.AddSystem<PhysicsWorld>();
        Rigidbody* walker = AddUprightWalker(local, "Walker", c.start);
        walker->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
        Rigidbody* other = AddUprightWalker(local, "Other", Vector3(0, c.standingHeight, 4));
        other->constraints = RigidbodyConstraints::FreezeAll;
        local.Begin();
        walker->SetVelocity(Vector3(0, 0, 3));
        for (int i = 0; i < 240; ++i) {
            local.Step(kFrame);
            // it turns as it walks, as a soldier facing its enemy does
            walker->transform().SetRotation(Math::Euler(Vector3(0.0f, 7.0f * static_cast<float>(i), 0.0f)));
            const Vector3 a = walker->position(), b = other->position();
            ASSERT_GE(glm::length(glm::vec2(a.x - b.x, a.z - b.z)), c.closest - 1e-4f) << "frame " << i;
            ASSERT_EQ(a.y, 0.0f);
        }
        EXPECT_GE(walker->position().z, c.endZ);
        EXPECT_EQ(other->position(), Vector3(0, c.standingHeight, 4));
        // A ray still finds the turned walker's surface where it stands.
        RaycastHit hit;
        const Vector3 at = walker->position();
        ASSERT_TRUE(physics->Raycast(Ray(at + Vector3(-5, 1, 0), Vector3(1, 0, 0)), 10.0f, Layers::kAll, &hit));
        EXPECT_EQ(hit.object, &walker->gameObject());
        EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    }
}

TEST_F(PhysicsTest, AnUprightBodyPutIntoAnotherCanLeaveButNotGoDeeper) {
    Rigidbody* walker = AddWalker("Walker", Vector3(0, 0, 0));
    walker->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    Rigidbody* other = AddWalker("Other", Vector3(0, 0, 0.6f));
    other->constraints = RigidbodyConstraints::FreezeAll;
    scene.Begin();
    walker->SetVelocity(Vector3(0, 0, 3));
    Frames(30);
    EXPECT_EQ(walker->position(), Vector3(0, 0, 0));
    walker->SetVelocity(Vector3(0, 0, -3));
    Frames(30);
    EXPECT_LT(walker->position().z, -1.0f);
}

TEST_F(PhysicsTest, ABlockedBodySlidesAlongTheSolidAndCanLeaveIt) {
    Rigidbody* walker = AddWalker("Walker", Vector3(0, 0, 0));
    AddBox("Wall", Vector3(0, 1, 1.5f), 0, Vector3(20, 2, 1));  // near face at z = 1
    scene.Begin();

    walker->SetVelocity(Vector3(3, 0, 3));
    Frames(60);
    EXPECT_NEAR(walker->position().z, 0.5f, 0.01f);
    EXPECT_GT(walker->position().x, 2.5f);  // the part of the walk along the wall goes on

    // Placed into the wall from code, it can still walk out of it.
    walker->transform().SetPosition(Vector3(0, 0, 1.2f));
    walker->SetVelocity(Vector3(0, 0, -3));
    Frames(30);
    EXPECT_LT(walker->position().z, 0.0f);
}

TEST_F(PhysicsTest, BodiesWalkOverSolidsOnLayersTheyIgnore) {
    constexpr int kTiles = 8;
    constexpr int kSoldiers = 9;
    Rigidbody* walker = AddWalker("Soldier", Vector3(0, 0, 0));
    walker->gameObject().GetComponent<Collider>()->layer = kSoldiers;
    AddBox("Tile", Vector3(0, 0.5f, 3), kTiles, Vector3(2, 1, 2));
    AddBox("Rock", Vector3(0, 0.5f, 8), 0, Vector3(2, 1, 2));
    scene.Begin();

    world->IgnoreLayerCollision(kTiles, kSoldiers);
    EXPECT_TRUE(world->GetIgnoreLayerCollision(kSoldiers, kTiles));
    EXPECT_FALSE(world->GetIgnoreLayerCollision(kSoldiers, 0));
    walker->SetVelocity(Vector3(0, 0, 5));
    Frames(120);
    EXPECT_NEAR(walker->position().z, 6.5f, 0.01f);  // over the tile, up to the rock
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(Ray(Vector3(0, 5, 3), Vector3(0, -1, 0)), 100.0f, Layers::Mask(kTiles), &hit));
    EXPECT_EQ(hit.object->name(), "Tile");  // rays still see the tile

    world->IgnoreLayerCollision(kTiles, kSoldiers, false);
    walker->transform().SetPosition(Vector3(0, 0, 0));
    walker->SetVelocity(Vector3(0, 0, 5));
    Frames(120);
    EXPECT_NEAR(walker->position().z, 1.5f, 0.01f);
}

TEST_F(PhysicsTest, AFrozenAxisNeverMoves) {
    struct Case {
        RigidbodyConstraints constraints;
        Vector3 expectedMove;  // after one second at velocity (1, 1, 1)
    };
    const Case cases[] = {
        {RigidbodyConstraints::None, Vector3(1, 1, 1)},
        {RigidbodyConstraints::FreezePositionY, Vector3(1, 0, 1)},
        {RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY, Vector3(1, 0, 1)},
        {RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ, Vector3(0, 1, 0)},
        {RigidbodyConstraints::FreezePosition, Vector3(0)},
        {RigidbodyConstraints::FreezeAll, Vector3(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "constraints " << static_cast<unsigned>(c.constraints));
        Scene s("Freeze", 3);
        PhysicsWorld* w = s.AddSystem<PhysicsWorld>();
        Object* o = s.CreateObject("Body");
        o->AddComponent<CapsuleCollider>();
        auto* body = o->AddComponent<Rigidbody>();
        body->constraints = c.constraints;
        s.Begin();
        body->SetVelocity(Vector3(1, 1, 1));
        for (int i = 0; i < 50; ++i) w->Simulate(PhysicsWorld::kFixedTimeStep);
        EXPECT_NEAR(glm::distance(body->position(), c.expectedMove), 0.0f, 1e-4f);

        // Moving it by position keeps the same axes.
        body->SetVelocity(Vector3(0));
        const Vector3 start = body->position();
        body->SetPosition(start + Vector3(2, 2, 2));
        body->MovePosition(start + Vector3(4, 4, 4));
        w->Simulate(PhysicsWorld::kFixedTimeStep);
        EXPECT_NEAR(glm::distance(body->position(), start + c.expectedMove * 4.0f), 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsTest, GravityPullsBodiesThatFeelItOnly) {
    Rigidbody* falling = AddWalker("Falling", Vector3(0, 10, 0));
    Rigidbody* floating = AddWalker("Floating", Vector3(5, 10, 0));
    floating->useGravity = false;
    scene.Begin();
    Frames(6);
    EXPECT_FLOAT_EQ(falling->position().y, 10.0f);  // no gravity by default
    world->gravity = Vector3(0, -10, 0);
    Frames(6);
    EXPECT_LT(falling->position().y, 10.0f);
    EXPECT_FLOAT_EQ(floating->position().y, 10.0f);
}

TEST_F(PhysicsTest, ATransformSetFromCodeMovesItsBody) {
    Rigidbody* walker = AddWalker("Soldier", Vector3(0, 0, 0));
    walker->constraints = RigidbodyConstraints::FreezeAll;
    AddBox("Wall", Vector3(0, 1, 3), 0, Vector3(4, 2, 1));
    scene.Begin();

    // Put back on a tile beyond the wall from code: freezes and solids do not hold it back.
    walker->transform().SetPosition(Vector3(0, 0, 6));
    scene.Step(kFrame);
    scene.Step(kFrame);
    EXPECT_EQ(walker->position(), Vector3(0, 0, 6));
    RaycastHit hit;
    ASSERT_TRUE(world->Raycast(Ray(Vector3(0, 1, 10), Vector3(0, 0, -1)), 100.0f, Layers::kAll, &hit));
    EXPECT_EQ(hit.rigidbody, walker);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);

    // It walks on from where it was put, and the wall stops it walking back.
    walker->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
    walker->SetVelocity(Vector3(0, 0, -5));
    Frames(60);
    EXPECT_NEAR(walker->position().z, 4.0f, 0.01f);
}

TEST_F(PhysicsTest, MovePositionArrivesAtTheNextStep) {
    Rigidbody* body = AddWalker("Body", Vector3(0));
    scene.Begin();
    body->MovePosition(Vector3(1, 0, 0));
    EXPECT_TRUE(body->hasPendingMove());
    EXPECT_EQ(body->position(), Vector3(0));
    scene.Step(kFrame);  // 1/60 s: not yet a whole step
    EXPECT_EQ(body->position(), Vector3(0));
    scene.Step(kFrame);
    EXPECT_EQ(body->position(), Vector3(1, 0, 0));
    EXPECT_FALSE(body->hasPendingMove());

    body->isKinematic = true;  // a kinematic body goes straight through solids and ignores its velocity
    AddBox("Wall", Vector3(3, 1, 0), 0, Vector3(1, 2, 4));
    body->SetVelocity(Vector3(10, 0, 0));
    body->MovePosition(Vector3(5, 0, 0));
    Frames(6);
    EXPECT_EQ(body->position(), Vector3(5, 0, 0));
}

TEST_F(PhysicsTest, StepsAtFiftyHertzForTheTimeAccumulated) {
    Rigidbody* body = AddWalker("Body", Vector3(0));
    scene.Begin();
    body->SetVelocity(Vector3(1, 0, 0));

    // Frames of 1/60 s: steps fall in the 2nd, 3rd, 4th, 5th and 6th frames, none in the 1st.
    const int stepsAfterFrame[] = {0, 1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 12; ++i) {
        scene.Step(kFrame);
        EXPECT_EQ(world->fixedStepCount(), stepsAfterFrame[i]) << "frame " << i + 1;
        EXPECT_NEAR(body->position().x, 0.02f * static_cast<float>(stepsAfterFrame[i]), 1e-5f);
    }
    // 600 frames are exactly 500 steps: nothing is lost to rounding.
    for (int i = 0; i < 588; ++i) scene.Step(kFrame);
    EXPECT_EQ(world->fixedStepCount(), 500);

    // A stall catches up only so far.
    scene.Step(5.0f);
    EXPECT_EQ(world->fixedStepCount(), 500 + PhysicsWorld::kMaxStepsPerFrame);
    scene.Step(0.0f);
    scene.Step(std::nanf(""));
    EXPECT_EQ(world->fixedStepCount(), 500 + PhysicsWorld::kMaxStepsPerFrame);
}

TEST_F(PhysicsTest, TheWorldIsMadeOnFirstUseAndOutlivedSafely) {
    Scene s("Lazy", 1);
    Object* o = s.CreateObject("Tile");
    o->AddComponent<BoxCollider>();
    s.Begin();
    ASSERT_NE(s.GetSystem<PhysicsWorld>(), nullptr);
    EXPECT_EQ(&PhysicsWorld::Of(s), s.GetSystem<PhysicsWorld>());
    EXPECT_EQ(s.GetSystem<PhysicsWorld>()->colliderCount(), 1);
    // The scene's end takes objects and world down in either order without harm.
}

}  // namespace
