/*
 * Checks the order in which a scene calls its components' lifecycle methods, when destroyed
 * objects leave it, and what look-ups return meanwhile. Probes append their name and the call to
 * the shared g_log, and a test compares that log with the expected sequence after Begin, which
 * runs the first Awake and Start calls, and after single Steps. Because g_log outlives a test, a
 * test that reads it clears it first. Further tests cover singletons, look-ups by base class, the
 * upkeep of the scene's lists under constant creation and removal, and transform parenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/Singleton.h"

namespace {
std::vector<std::string> g_log;

class Probe : public Component {
public:
    explicit Probe(std::string n) : name(std::move(n)) {}
    void Awake() override { g_log.push_back(name + ".Awake"); }
    void Start() override { g_log.push_back(name + ".Start"); }
    void Update() override { g_log.push_back(name + ".Update"); }
    void OnDestroy() override { g_log.push_back(name + ".OnDestroy"); }
    void OnEnable() override { g_log.push_back(name + ".OnEnable"); }
    void OnDisable() override { g_log.push_back(name + ".OnDisable"); }
    std::string name;
};

// Instantiates a child probe from its Update, once.
class Spawner : public Component {
public:
    void Update() override {
        if (done) return;
        done = true;
        // The probe's Awake runs before Instantiate returns, so spawned.Awake stands before
        // spawned-now in the log. Its Start and first Update wait for the next Step, even though
        // it was created in the middle of an update.
        scene().Instantiate([](Scene& s, Object* parent) {
            Object* o = s.CreateObject("", parent);
            o->AddComponent<Probe>("spawned");
            return o;
        });
        g_log.push_back("spawned-now");
    }
    bool done = false;
};

class Registry : public Singleton<Registry> {};

// Drops every entry that contains the text anywhere, not just at its end, and keeps the others in
// order. Probe names must therefore not contain one of the filtered call names.
std::vector<std::string> Without(const std::vector<std::string>& log, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& l : log)
        if (l.find(suffix) == std::string::npos) out.push_back(l);
    return out;
}
// The log without the activity calls, for tests about the other lifecycle calls.
std::vector<std::string> Lifecycle(const std::vector<std::string>& log) { return Without(Without(log, ".OnEnable"), ".OnDisable"); }
}  // namespace

TEST(SceneLifecycle, CreationBeforeStartBeforeUpdateAndInactiveSkippedOnlyByUpdates) {
    g_log.clear();
    Scene scene;
    scene.CreateObject("a")->AddComponent<Probe>("a");
    Object* b = scene.CreateObject("b");
    b->AddComponent<Probe>("b");
    // Switching an object off before Begin holds back neither its Awake nor its Start. Both still
    // come in creation order, between those of a and c.
    b->SetActive(false);
    Object* child = scene.CreateObject("c", scene.FindObject("a"));
    child->AddComponent<Probe>("c");
    scene.Begin();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "b.Awake", "c.Awake", "a.Start", "b.Start", "c.Start"}));
    g_log.clear();
    scene.FindObject("a")->SetActive(false);  // its child is inactive in the hierarchy too
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Lifecycle(g_log).empty());
    b->SetActive(true);
    scene.FindObject("a")->SetActive(true);
    scene.Step(1.0f / 60);
    EXPECT_EQ(Lifecycle(g_log), (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST(SceneLifecycle, ActivityChangesReachTheWholeSubtreeOnlyWhenTheyChangeSomething) {
    g_log.clear();
    Scene scene;
    Object* parent = scene.CreateObject("parent");
    parent->AddComponent<Probe>("p");
    Object* child = scene.CreateObject("child", parent);
    child->AddComponent<Probe>("c");
    child->SetActive(false);  // before creation: nothing to tell
    scene.Begin();
    g_log.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_log, std::vector<std::string>{"p.OnDisable"}) << "the child was off already";
    child->SetActive(true);  // still inactive in the hierarchy under its parent
    // One call reaches both probes, parent first. The child logs its OnEnable here and not at its
    // own SetActive, because only now does it become active in the hierarchy.
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "p.OnEnable", "c.OnEnable"}));
    g_log.clear();
    parent->SetActive(true);
    EXPECT_TRUE(g_log.empty());
}

TEST(SceneLifecycle, LateStartersStartAfterAllOthersInTheirOrder) {
    g_log.clear();
    Scene scene;
    auto* first = scene.CreateObject("m")->AddComponent<Probe>("manager");
    scene.CreateObject("x")->AddComponent<Probe>("x");
    auto* tutorial = scene.CreateObject("t")->AddComponent<Probe>("tutorial");
    scene.CreateObject("y")->AddComponent<Probe>("y");
    // Has to be set before Begin, which makes the Start calls. The manager was created first and
    // tutorial before y, yet both start after y, in the order of this list.
    scene.SetLateStart({first, tutorial});
    scene.Begin();
    EXPECT_EQ(Without(g_log, ".Awake"),
              (std::vector<std::string>{"x.Start", "y.Start", "manager.Start", "tutorial.Start"}));
}

TEST(SceneLifecycle, InstantiatedComponentsAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    g_log.clear();
    Scene scene;
    scene.CreateObject("spawner")->AddComponent<Spawner>();
    scene.Begin();
    scene.Step(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"spawned.Awake", "spawned-now"}));
    g_log.clear();
    scene.Step(1.0f / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"spawned.Start", "spawned.Update"}));
}

TEST(SceneLifecycle, DestroyWithDelayRemovesAtTheEndOfTheDueFrameWithChildren) {
    g_log.clear();
    Scene scene;
    Object* parent = scene.CreateObject("parent");
    parent->AddComponent<Probe>("p");
    scene.CreateObject("child", parent)->AddComponent<Probe>("k");
    scene.Begin();
    scene.Destroy(parent, 0.05);
    g_log.clear();
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    EXPECT_NE(scene.FindObject("parent"), nullptr);
    scene.Step(1.0f / 60);  // 0.05 s reached on the third frame
    EXPECT_EQ(scene.FindObject("parent"), nullptr);
    EXPECT_EQ(scene.FindObject("child"), nullptr);
    // Removing the parent takes the child along, and the parent hears OnDestroy first. The filters
    // take out the updates of the three frames and the activity calls.
    EXPECT_EQ(Lifecycle(Without(g_log, ".Update")), (std::vector<std::string>{"p.OnDestroy", "k.OnDestroy"}));
    EXPECT_EQ(scene.Find<Probe>(), nullptr);
}

TEST(SceneLifecycle, AChildDueLaterGoesWithItsParentAndIsNotVisitedAgain) {
    g_log.clear();
    Scene scene;
    Object* parent = scene.CreateObject("parent");
    Object* child = scene.CreateObject("child", parent);
    child->AddComponent<Probe>("k");
    scene.Begin();
    g_log.clear();
    // The child is due after 60 frames, the parent at the end of the next one. The child goes with
    // its parent, so its own entry must not lead to a second OnDestroy when its time comes. The 90
    // further frames, 1.5 s, run well past that moment.
    scene.Destroy(child, 1.0);
    scene.Destroy(parent);
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.FindObject("child"), nullptr);
    for (int i = 0; i < 90; ++i) scene.Step(1.0f / 60);  // past the child's own time: nothing left to remove
    EXPECT_EQ(Lifecycle(Without(g_log, ".Update")), std::vector<std::string>{"k.OnDestroy"});
}

TEST(SceneLifecycle, OneSingletonPerSceneAndANewSceneRegistersItsOwn) {
    Registry* first = nullptr;
    {
        Scene scene;
        first = scene.CreateObject("r1")->AddComponent<Registry>();
        auto* second = scene.CreateObject("r2")->AddComponent<Registry>();
        scene.Begin();
        EXPECT_EQ(Registry::Instance(), first);
        // The first one registered stays the instance, and the second does not replace it. Nor
        // does the second move up once the first is destroyed: Instance() is then null although r2
        // still stands in the scene.
        EXPECT_NE(Registry::Instance(), second);
        scene.Destroy(&first->gameObject());
        scene.Step(1.0f / 60);
        EXPECT_EQ(Registry::Instance(), nullptr) << "a destroyed instance no longer counts";
    }
    Scene next;
    auto* fresh = next.CreateObject("r")->AddComponent<Registry>();
    next.Begin();
    EXPECT_EQ(Registry::Instance(), fresh);
}

TEST(SceneLifecycle, FindReturnsTheFirstCreatedComponentOfAClassActiveOrNot) {
    Scene scene;
    Object* hidden = scene.CreateObject("hidden");
    hidden->SetActive(false);
    auto* p1 = hidden->AddComponent<Probe>("1");
    scene.CreateObject("shown")->AddComponent<Probe>("2");
    EXPECT_EQ(scene.Find<Probe>(), p1);
    EXPECT_EQ(scene.FindAll<Probe>().size(), 2u);
}

namespace {
// Two sibling classes under one base, so that a look-up by Fighter has to merge components of
// different classes. Creating walker, flier, walker shows whether it keeps creation order or
// groups them by class.
class Fighter : public Component {};
class Walker : public Fighter {};
class Flier : public Fighter {};
}  // namespace

TEST(SceneLifecycle, LookUpsByABaseClassKeepTheOrderOfCreationAcrossClasses) {
    Scene scene;
    auto* walker1 = scene.CreateObject("w1")->AddComponent<Walker>();
    auto* flier = scene.CreateObject("f")->AddComponent<Flier>();
    auto* walker2 = scene.CreateObject("w2")->AddComponent<Walker>();
    scene.Begin();
    EXPECT_EQ(scene.Find<Fighter>(), walker1);
    EXPECT_EQ(scene.FindAll<Fighter>(), (std::vector<Fighter*>{walker1, flier, walker2}));
    EXPECT_EQ(scene.FindAll<Walker>(), (std::vector<Walker*>{walker1, walker2}));
    scene.Destroy(&walker1->gameObject());
    scene.Step(1.0 / 60);
    EXPECT_EQ(scene.Find<Fighter>(), flier) << "the first one left, whatever its class";
    EXPECT_EQ(scene.Find<Walker>(), walker2);
    EXPECT_EQ(scene.FindAll<Fighter>(), (std::vector<Fighter*>{flier, walker2}));
}

// Arrows come and go all fight long: what is removed must leave the scene's lists in time, and
// must never be found in between.
TEST(SceneLifecycle, RemovedObjectsAreNeverFoundAndTheirMemoryIsGivenBack) {
    g_log.clear();
    Scene scene;
    scene.CreateObject("bow");
    scene.Begin();
    const std::size_t standing = scene.objects().size();
    std::size_t most = 0;
    for (int i = 0; i < 2000; ++i) {
        Object* arrow = scene.Instantiate([](Scene& s, Object*) {
            Object* o = s.CreateObject("arrow");
            o->AddComponent<Probe>("arrow");
            s.CreateObject("", o);
            return o;
        });
        // Gives the arrow a full frame, so that its Probe has started and updated before it is
        // removed. The removal itself happens in the second Step.
        scene.Step(1.0 / 60);
        scene.Destroy(arrow);
        scene.Step(1.0 / 60);
        ASSERT_EQ(scene.FindObject("arrow"), nullptr) << i;
        ASSERT_EQ(scene.Find<Probe>(), nullptr) << i;
        // Measured after the removal, so it catches entries that stay in the list. A round creates
        // two objects, the arrow and its unnamed child. If none were ever dropped, 2000 rounds
        // would leave 4000 entries. The limit of 1000 above the standing count leaves room for
        // clearing them in batches.
        most = std::max(most, scene.objects().size());
    }
    EXPECT_LT(most, standing + 1000) << "removed objects pile up";
    // 2000 arrows with one Awake and one OnDestroy each make 4000 entries once updates, starts and
    // activity calls are filtered out.
    EXPECT_EQ(Lifecycle(Without(Without(g_log, ".Update"), ".Start")).size(), 4000u) << "each woke and went once";
    EXPECT_NE(scene.FindObject("bow"), nullptr);
}

TEST(Transform, ParentsCarryChildrenAndWorldPoseSurvivesReparenting) {
    Scene scene;
    Object* a = scene.CreateObject("a");
    Object* b = scene.CreateObject("b");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    b->transform().SetParent(&a->transform(), false);
    // The parent stands at x = 10 and its turn carries the local offset (0, 0, 1) to (1, 0, 0),
    // which gives the world position (11, 0, 0).
    b->transform().SetLocalPosition({0, 0, 1});  // +Z turned by 90° about Y points along +X
    const Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // With true the world pose is kept and the local values are worked out anew. Keeping the local
    // values instead would put the object at x = 0 with no turn.
    b->transform().SetParent(nullptr, true);
    EXPECT_NEAR(b->transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(b->transform().eulerAngles().y, 90.0f, 1e-3f);
}
