// The look of the soldiers: their models grow with the level, share their meshes between copies,
// and their procedural poses follow the animator and always return to the pose they were built in.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInputSystem.h"
#include "scenes/GameLook.h"
#include "scenes/Models.h"
#include "scenes/ProceduralPose.h"

namespace {
// The height of a model as built: the highest corner of any of its meshes, in world units.
float Height(Object& model) {
    float top = 0.0f;
    std::vector<Object*> todo{&model};
    while (!todo.empty()) {
        Object* o = todo.back();
        todo.pop_back();
        if (auto* mr = o->GetComponent<MeshRenderer>()) {
            const glm::mat4 m = o->transform().localToWorldMatrix();
            for (const Vertex& v : mr->mesh->vertices()) top = std::max(top, (m * Vector4(v.position, 1.0f)).y);
        }
        for (Transform* c : o->transform().children()) todo.push_back(&c->gameObject());
    }
    return top;
}

using Builder = void (*)(Scene&, Object*, int);

TEST(ModelsTest, SoldiersGrowWithEveryLevelAndShareTheirMeshes) {
    struct Kind {
        const char* name;
        Builder build;
        int levels;
    };
    const std::vector<Kind> kinds = {
        {"Warrior", [](Scene& s, Object* o, int l) { Models::BuildWarriorModel(s, o, l, Models::Side::Player); }, 10},
        {"Archer", [](Scene& s, Object* o, int l) { Models::BuildArcherModel(s, o, l, Models::Side::Enemy); }, 10},
        {"Dragon", [](Scene& s, Object* o, int l) { Models::BuildDragonModel(s, o, l); }, 8},
    };
    for (const Kind& k : kinds) {
        Scene scene;
        float previous = 0.0f;
        for (int level = 1; level <= k.levels; ++level) {
            Object* model = scene.CreateObject(k.name);
            k.build(scene, model, level);
            const float h = Height(*model);
            EXPECT_GT(h, previous) << k.name << " level " << level << " is no taller than the level before";
            previous = h;
            ASSERT_NE(model->GetComponent<ProceduralPose>(), nullptr) << k.name;
            ASSERT_NE(model->GetComponent<BlobShadow>(), nullptr) << k.name;
        }
        // Two soldiers of one kind and level draw the same meshes (one batch on the GPU).
        Object* a = scene.CreateObject("a");
        Object* b = scene.CreateObject("b");
        k.build(scene, a, 3);
        k.build(scene, b, 3);
        EXPECT_EQ(a->GetComponentInChildren<MeshRenderer>()->mesh, b->GetComponentInChildren<MeshRenderer>()->mesh)
            << k.name;
    }
    // Levels past a kind's last show its last model rather than nothing.
    Scene scene;
    Object* high = scene.CreateObject("high");
    Models::BuildWarriorModel(scene, high, 99);
    Object* ten = scene.CreateObject("ten");
    Models::BuildWarriorModel(scene, ten, 10);
    EXPECT_FLOAT_EQ(Height(*high), Height(*ten));
}

TEST(ModelsTest, ASoldiersLighterCopyKeepsEveryPartItsPlaceAndItsColours) {
    // Where the camera shows a soldier small, its round parts are drawn from a copy with fewer
    // sides: it must take the same materials (as many sub-meshes), stay within the part's bounding
    // sphere (by which the renderer culls it and measures it), lose no colour, and save triangles.
    for (const bool archer : {false, true})
        for (const Models::Side side : {Models::Side::Player, Models::Side::Enemy})
            for (int level = 1; level <= 10; ++level) {
                Scene scene;
                Object* model = scene.CreateObject("Soldier");
                if (archer) {
                    Models::BuildArcherModel(scene, model, level, side);
                } else {
                    Models::BuildWarriorModel(scene, model, level, side);
                }
                const std::string name = std::string(archer ? "Archer " : "Warrior ") + std::to_string(level);
                int lighter = 0;
                std::vector<Object*> todo{model};
                while (!todo.empty()) {
                    Object* o = todo.back();
                    todo.pop_back();
                    for (Transform* c : o->transform().children()) todo.push_back(&c->gameObject());
                    MeshRenderer* part = o->GetComponent<MeshRenderer>();
                    if (!part || !part->coarseMesh) continue;
                    ++lighter;
                    const Mesh& fine = *part->mesh;
                    const Mesh& coarse = *part->coarseMesh;
                    EXPECT_LT(coarse.indices().size(), fine.indices().size()) << name;
                    EXPECT_EQ(coarse.subMeshCount(), fine.subMeshCount()) << name;
                    EXPECT_GT(part->coarseBelowPixels, 0.0f) << name;
                    const Vector3 centre = (fine.boundsMin() + fine.boundsMax()) * 0.5f;
                    const float radius = glm::length(fine.boundsMax() - fine.boundsMin()) * 0.5f;
                    for (const Vertex& v : coarse.vertices())
                        ASSERT_LE(glm::length(v.position - centre), radius) << name;
                    auto colours = [](const Mesh& m) {
                        std::set<std::tuple<float, float, float>> c;
                        for (const Vertex& v : m.vertices()) c.emplace(v.color.r, v.color.g, v.color.b);
                        return c;
                    };
                    EXPECT_EQ(colours(coarse), colours(fine)) << name;
                }
                // Every soldier has a round head at least.
                EXPECT_GE(lighter, 1) << name;
            }
}

class PoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        model = scene.CreateObject("Model");
        animator = model->AddComponent<Animator>();
        AnimatorController& c = animator->controller;
        c.AddState("Idle").AddState("Attack", 0.45f, "Idle").AddState("Die").AddState("Upgrade", 0.5f, "Idle");
        c.AddAnyStateTransition("Attack", "Attack").AddAnyStateTransition("Die", "Die");
        c.defaultState = "Idle";
        Models::BuildWarriorModel(scene, model, 4);
        pose = model->GetComponent<ProceduralPose>();
        scene.Begin();
        body = pose->body;
        restBody = body->localPosition();
        restScale = body->localScale();
        restArm = pose->rightArm->localRotation();
    }
    float ArmAngle() const { return glm::degrees(glm::angle(glm::inverse(restArm) * pose->rightArm->localRotation())); }

    Scene scene;
    Object* model = nullptr;
    Animator* animator = nullptr;
    ProceduralPose* pose = nullptr;
    Transform* body = nullptr;
    Vector3 restBody{0.0f}, restScale{1.0f};
    Quaternion restArm{1, 0, 0, 0};
};

TEST_F(PoseTest, StatesMoveThePartsAndLeaveNoDrift) {
    // The swing raises the sword arm far over the head at the top of the wind-up.
    pose->Apply("Attack", 0.45f * 0.45f);
    EXPECT_GT(ArmAngle(), 150.0f);
    // The merge's pop swells the soldier, then settles on its size.
    pose->Apply("Upgrade", 0.25f);
    EXPECT_GT(body->localScale().y, restScale.y * 1.2f);
    pose->Apply("Upgrade", 0.5f);
    EXPECT_NEAR(body->localScale().y, restScale.y, 1e-4f);
    // A fallen soldier lies on its back.
    pose->Apply("Die", 2.0f);
    EXPECT_NEAR(glm::degrees(glm::angle(body->localRotation())), 85.0f, 1.0f);
    EXPECT_LT(body->localPosition().y, restBody.y);
    // Whatever came before, standing still is the built pose (up to the breath).
    pose->Apply("Idle", 0.0f);
    EXPECT_NEAR(glm::distance(body->localPosition(), restBody), 0.0f, 0.05f);
    EXPECT_NEAR(glm::angle(body->localRotation()), 0.0f, 1e-4f);
    EXPECT_LT(ArmAngle(), 8.0f);
}

TEST_F(PoseTest, FollowsTheAnimatorFrameByFrame) {
    scene.SetDrawn(true);
    animator->SetTrigger("Attack");
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        scene.Step(1.0 / 60.0);
        highest = std::max(highest, ArmAngle());
    }
    EXPECT_GT(highest, 120.0f) << "the swing never showed";
    // The one-shot swing returns to standing on its own.
    for (int i = 0; i < 40; ++i) scene.Step(1.0 / 60.0);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_LT(ArmAngle(), 8.0f);
}

TEST_F(PoseTest, ASceneNobodyDrawsKeepsTheBuiltPose) {
    animator->SetTrigger("Attack");
    for (int i = 0; i < 20; ++i) {
        scene.Step(1.0 / 60.0);
        EXPECT_TRUE(pose->rightArm->localRotation() == restArm) << "frame " << i;
    }
    EXPECT_EQ(animator->currentState(), "Attack") << "the animator's own timing still runs";
}

TEST(GameLookTest, StylesByRoleWithoutTouchingNamesOrPresses) {
    Scene scene;
    scene.AddSystem<UiInputSystem>();
    Object* canvas = scene.CreateObject("Canvas");
    auto makeImage = [&](const std::string& name, Object* parent, Vector2 size, const std::string& sprite) {
        auto* img = scene.CreateObject(name, parent)->AddComponent<Image>();
        img->size = size;
        img->sprite = sprite;
        return img;
    };
    Image* attack = makeImage("AttackButton", canvas, {400, 170}, "");
    attack->gameObject().AddComponent<Button>();
    auto* label = scene.CreateObject("AttackText", &attack->gameObject())->AddComponent<Text>();
    label->fontSize = 80.0f;
    Image* sound = makeImage("SoundButton", canvas, {110, 110}, "IconSound");
    sound->anchor = Vector2(0.1f, 0.9f);
    auto* clicks = sound->gameObject().AddComponent<Button>();
    Image* on = makeImage("SoundOn", &sound->gameObject(), {70, 70}, "");
    Image* bar = makeImage("ArmyBar", canvas, {430, 44}, "");
    Image* fill = makeImage("ArmyBarValue", &bar->gameObject(), {430, 44}, "");
    fill->type = Image::ImageType::Filled;
    Image* reward = makeImage("RewardPanel", canvas, {960, 900}, "");
    Image* shade = makeImage("Shade", canvas, {1080, 1920}, "");
    shade->raycastTarget = false;
    const std::size_t named = scene.objects().size();

    GameLook::Apply(scene);

    EXPECT_EQ(attack->sprite, "Button");
    EXPECT_TRUE(label->outline);
    EXPECT_EQ(bar->sprite, "Bar");
    EXPECT_EQ(fill->sprite, "Bar");
    EXPECT_EQ(reward->sprite, "Panel");
    EXPECT_EQ(shade->sprite, "");
    // The icon button keeps its icon, in white over its colour; its marker becomes a check.
    EXPECT_EQ(sound->sprite, "ButtonRound");
    EXPECT_EQ(on->sprite, "IconCheck");
    ASSERT_EQ(scene.objects().size(), named + 1);
    const Object& added = *scene.objects().back();
    EXPECT_EQ(added.name(), "");
    EXPECT_EQ(added.GetComponent<Image>()->sprite, "IconSound");
    // A tap on the icon still clicks the button under it.
    int clicked = 0;
    clicks->onClick.Subscribe(Action<>([&] { ++clicked; }));
    scene.Begin();
    const Vector2 centre = UIElement::CanvasToScreen(sound->rect().center(), scene.screenSize());
    scene.input().PushPress(centre);
    scene.input().PushRelease(centre);
    scene.Step(1.0 / 60.0);
    EXPECT_EQ(clicked, 1);
}
}  // namespace
