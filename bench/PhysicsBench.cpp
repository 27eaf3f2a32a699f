// What the physics costs in a fight: one fixed step with both armies walking at each other, the
// same walk made the way soldiers make it (each sets its position every frame), and a thousand
// pick-up rays through the camera over a board of tiles and soldiers.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace {

constexpr int kTileLayer = 8;
constexpr int kSoldierLayer = 9;

// The player's 3 x 5 board of pass-through tiles and two armies of 15 soldiers facing each other
// across it, seen by the game's camera from above and behind.
struct Battlefield {
    Battlefield() : scene(std::make_unique<Scene>("Bench", 11)) {
        world = scene->AddSystem<PhysicsWorld>();
        Object* eye = scene->CreateObject("MainCamera");
        eye->transform().SetPosition(Vector3(0, 14, -12));
        eye->transform().SetRotation(Math::Euler(Vector3(50, 0, 0)));
        camera = eye->AddComponent<Camera>();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                Object* tile = scene->CreateObject("Tile");
                tile->transform().SetPosition(
                    Vector3(static_cast<float>(column - 2) * 2.0f, 0, static_cast<float>(row) * -2.0f));
                auto* box = tile->AddComponent<BoxCollider>();
                box->size = Vector3(1.8f, 0.2f, 1.8f);
                box->layer = kTileLayer;
                box->isTrigger = true;  // soldiers walk over tiles; rays still pick them
            }
        }
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 15; ++i) {
                Object* soldier = scene->CreateObject("Soldier");
                const float z = side == 0 ? static_cast<float>(i / 5) * -2.0f : 8.0f + static_cast<float>(i / 5) * 2.0f;
                soldier->transform().SetPosition(Vector3(static_cast<float>(i % 5 - 2) * 2.0f, 0, z));
                auto* capsule = soldier->AddComponent<CapsuleCollider>();
                capsule->radius = 0.4f;
                capsule->height = 1.8f;
                capsule->center = Vector3(0, 0.9f, 0);
                capsule->layer = kSoldierLayer;
                auto* body = soldier->AddComponent<Rigidbody>();
                body->constraints = RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionY;
                (side == 0 ? player : enemy).push_back(body);
            }
        }
        scene->Begin();
    }
    // Every soldier heads for the soldier facing it.
    void AimArmies() {
        for (std::size_t i = 0; i < player.size(); ++i) {
            const Vector3 d = enemy[i]->position() - player[i]->position();
            const Vector3 v = glm::length(d) > 1e-3f ? glm::normalize(d) * 3.5f : Vector3(0);
            player[i]->SetVelocity(v);
            enemy[i]->SetVelocity(-v);
        }
    }

    std::unique_ptr<Scene> scene;
    PhysicsWorld* world = nullptr;
    Camera* camera = nullptr;
    std::vector<Rigidbody*> player;
    std::vector<Rigidbody*> enemy;
};

void BM_StepWithThirtyWalkers(benchmark::State& state) {
    Battlefield field;
    for (auto _ : state) {
        field.AimArmies();
        field.world->Simulate(PhysicsWorld::kFixedTimeStep);
    }
}
BENCHMARK(BM_StepWithThirtyWalkers);

void BM_ThirtySoldiersWalkByPosition(benchmark::State& state) {
    Battlefield field;
    for (auto _ : state) {
        for (std::size_t i = 0; i < field.player.size(); ++i) {
            Rigidbody* a = field.player[i];
            Rigidbody* b = field.enemy[i];
            a->SetPosition(Math::MoveTowards(a->position(), b->position(), 3.5f / 60.0f));
            b->SetPosition(Math::MoveTowards(b->position(), a->position(), 3.5f / 60.0f));
        }
    }
}
BENCHMARK(BM_ThirtySoldiersWalkByPosition);

void BM_ThousandPickUpRays(benchmark::State& state) {
    Battlefield field;
    Random random(3);
    std::vector<Ray> rays;
    for (int i = 0; i < 1000; ++i)
        rays.push_back(
            field.camera->ScreenPointToRay(Vector2(random.Range(0.0f, 1080.0f), random.Range(0.0f, 1920.0f))));
    const int mask = Layers::Mask({kTileLayer, kSoldierLayer});
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : rays) {
            RaycastHit hit;
            hits += field.world->Raycast(ray, 100.0f, mask, &hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hit share"] =
        benchmark::Counter(static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_ThousandPickUpRays)->Unit(benchmark::kMicrosecond);

}  // namespace
