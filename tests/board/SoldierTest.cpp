/*
 * Drives a single tile, without a board around it, through SetTile, AddLevelSoldierTile,
 * SelectTile and the animation controller. SetTile chooses the soldier of the given kind, shows
 * the model of the given level, making it on first use, and puts soldier and health bar in place.
 * The tests then read which models are active, the soldier's value, the last animation request and
 * the order of the child transforms. Except in one test the scene is not drawn, so models come
 * without meshes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/HealthBar.h"
#include "board/Soldier.h"
#include "board/SoldierAnimationController.h"
#include "board/SoldierLevels.h"
#include "board/SoldierObject.h"
#include "board/SoldierScriptableObject.h"
#include "board/Tile.h"
#include "core/ResourcesManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/Outline.h"
#include "scenes/BoardDesign.h"
#include "scenes/ProceduralPose.h"
#include "scenes/HealthBarDesign.h"
#include "services/Settings.h"
#include "services/VibrationManager.h"
#include "support/GameFixture.h"

namespace {
// One tile as the board's template builds it: a Warrior and an Archer with a model of every level.
class SoldierTest : public GameFixture {
protected:
    // The base SetUp comes first because it provides the scene that everything here is added to.
    // The managers are created ahead of the tile, and Begin runs once all of them exist.
    void SetUp() override {
        GameFixture::SetUp();
        AddGameManager();
        scene->CreateObject("Settings")->AddComponent<Settings>();
        scene->CreateObject("VibrationManager")->AddComponent<VibrationManager>();
        tile = BoardDesign::BuildTile(*scene, nullptr, BoardDesign::kTileLayer, HealthBarDesign::kPlayerFill)
                   ->GetComponent<Tile>();
        // A position away from the origin, so that a soldier left at the origin cannot pass for
        // one standing on its tile.
        tile->transform().SetPosition(Vector3(2.0f, 0.0f, 4.0f));
        scene->Begin();
        // The template puts the Warrior at index 0 and the Archer at index 1. at() throws if the
        // tile came without them.
        warrior = tile->soldiers.at(0);
        archer = tile->soldiers.at(1);
    }
    // The models shown, by level.
    static std::vector<int> Shown(const Soldier* s) {
        // Slots stay null until their level is first shown, so null and inactive both count as not
        // shown. Slot i holds level i + 1.
        std::vector<int> levels;
        for (std::size_t i = 0; i < s->soldierObjects.size(); ++i)
            if (s->soldierObjects[i] && s->soldierObjects[i]->gameObject().activeSelf())
                levels.push_back(static_cast<int>(i + 1));
        return levels;
    }
    // Takes a level counted from 1 and may return null for a model not made yet. Level 0 would
    // turn into a huge index, and at() throws.
    static SoldierObject* Model(const Soldier* s, int level) {
        return s->soldierObjects.at(static_cast<std::size_t>(level - 1));
    }

    // Filled by SetUp and pointing at objects in the scene, so they hold no ownership.
    Tile* tile = nullptr;
    Soldier* warrior = nullptr;
    Soldier* archer = nullptr;
};
}  // namespace

// No SetTile has run here: each soldier already reports level 1 of its kind while still hidden,
// and the model list already has its full length, though its slots are empty.
TEST_F(SoldierTest, EverySoldierHasItsValueFromTheMomentItsTileExists) {
    EXPECT_EQ(warrior->soliderValue().ToString(), "Warrior;1");
    EXPECT_EQ(archer->soliderValue().ToString(), "Archer;1");
    EXPECT_EQ(static_cast<int>(warrior->soldierObjects.size()), kMaxWarriorLevel);
    EXPECT_EQ(static_cast<int>(archer->soldierObjects.size()), kMaxArcherLevel);
    EXPECT_FALSE(warrior->gameObject().activeSelf());
    EXPECT_FALSE(archer->gameObject().activeSelf());
}

TEST_F(SoldierTest, AModelIsMadeWhenItsLevelIsFirstShownAndKeptAfterwards) {
    // Twenty levels wait on every tile; none is made before it is seen.
    for (int level = 1; level <= kMaxWarriorLevel; ++level) EXPECT_EQ(Model(warrior, level), nullptr) << level;
    // The soldier has other children, such as the health bar, so the count is taken beforehand and
    // must rise by exactly one.
    const int before = warrior->transform().childCount();
    tile->SetTile(SoldierValue(SoldierType::Warrior, 2), false);
    SoldierObject* two = Model(warrior, 2);
    ASSERT_NE(two, nullptr);
    ASSERT_TRUE(two->isBuilt());
    EXPECT_EQ(two->transform().parent(), &warrior->transform());
    EXPECT_EQ(warrior->transform().childCount(), before + 1);
    ASSERT_NE(two->animator, nullptr);
    ASSERT_NE(two->healthBarTransform, nullptr);
    ASSERT_NE(two->shootTransform, nullptr);
    // Remembered so that a second build of the same model would show up as extra children further
    // down.
    const int parts = two->transform().childCount();
    EXPECT_EQ(parts, 2) << "a scene nobody draws gives the model its two anchors and no meshes";
    EXPECT_EQ(Model(warrior, 1), nullptr);
    EXPECT_EQ(Model(warrior, 3), nullptr);
    // The bar stands on the built anchor, above the model.
    EXPECT_GT(warrior->healthBar->transform().position().y, tile->transform().position().y + 1.0f);
    // Shown again later, the same model is used, not made twice.
    tile->SetTile(SoldierValue(SoldierType::Warrior, 5), false);
    // Level 2, then 5, then 2 again: the pointer and the number of children must both be
    // unchanged, and hiding level 5 must leave level 2 as the one model shown.
    tile->SetTile(SoldierValue(SoldierType::Warrior, 2), false);
    EXPECT_EQ(Model(warrior, 2), two);
    EXPECT_EQ(two->transform().childCount(), parts);
    EXPECT_EQ(Shown(warrior), std::vector<int>{2});
}

TEST_F(SoldierTest, ModelsMadeInAnyOrderStandByLevelAheadOfTheHealthBar) {
    // The window draws a soldier's children in their order, the health bar over the models, as
    // when every level's model was made with the soldier.
    for (int level : {7, 2, 10, 1, 5}) tile->SetTile(SoldierValue(SoldierType::Warrior, level), false);
    // Models were asked for in the order 7, 2, 10, 1, 5 but have to stand as 1, 2, 5, 7, 10 with
    // the bar last. Appending each new model would put it behind the bar and out of level order.
    // Level 5 was set last, so it alone is shown.
    std::vector<Transform*> expected;
    for (int level : {1, 2, 5, 7, 10}) expected.push_back(&Model(warrior, level)->transform());
    expected.push_back(&warrior->healthBar->transform());
    EXPECT_EQ(warrior->transform().children(), expected);
    EXPECT_EQ(Shown(warrior), std::vector<int>{5});
}

TEST_F(SoldierTest, InADrawnSceneAShownModelGetsItsLookAndPose) {
    // Set before the tile is built and shown. The fixture's tile dates from the undrawn scene, so
    // the test instantiates its own.
    scene->SetDrawn(true);
    Tile* drawn = scene->Instantiate([](Scene& s, Object* parent) {
                           return BoardDesign::BuildTile(s, parent, BoardDesign::kTileLayer, HealthBarDesign::kPlayerFill);
                       })->GetComponent<Tile>();
    drawn->SetTile(SoldierValue(SoldierType::Archer, 4), false);
    SoldierObject* model = Model(drawn->soldiers.at(1), 4);
    EXPECT_GT(model->transform().childCount(), 2) << "the parts stand beside the two anchors";
    EXPECT_NE(model->gameObject().GetComponent<ProceduralPose>(), nullptr);
    EXPECT_EQ(Model(drawn->soldiers.at(1), 3), nullptr) << "hidden levels stay unmade";
}

TEST_F(SoldierTest, SettingATileShowsItsKindAtItsLevelStandingOnTheTile) {
    // The second argument asks for the Fall animation. With false, as further down, the soldier is
    // left with no current request, even if it had one before.
    tile->SetTile(SoldierValue(SoldierType::Archer, 3), true);
    EXPECT_TRUE(archer->gameObject().activeSelf());
    EXPECT_FALSE(warrior->gameObject().activeSelf());
    EXPECT_EQ(Shown(archer), std::vector<int>{3});
    EXPECT_EQ(archer->soliderValue().ToString(), "Archer;3");
    EXPECT_EQ(tile->currentSoldierTransform(), &archer->transform());
    EXPECT_EQ(tile->currentSoldierAnimationController()->currentSoldierAnimationType(), SoldierAnimationType::Fall);
    const SoldierScriptableObject* data = ResourcesManager::GetSoldier(SoldierType::Archer, 3);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(archer->healthBar->maxValue(), static_cast<float>(data->SoldierHealth()));
    // The bar takes its place from the anchor of the level shown, not from a fixed height, so it
    // has to be set again whenever the model changes.
    EXPECT_EQ(archer->healthBar->transform().position(), Model(archer, 3)->HealthBarPosition());

    // A soldier dragged or turned in a fight stands back on its tile when the tile is set again.
    archer->transform().SetLocalPosition(Vector3(1.0f, 0.0f, 3.0f));
    archer->transform().SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    tile->SetTile(SoldierValue(SoldierType::Archer, 3), false);
    // World positions are compared, so the local offset given above must have been cleared, and
    // the turn of 90 degrees with it.
    EXPECT_EQ(archer->transform().position(), tile->transform().position());
    EXPECT_NEAR(glm::length(archer->transform().localEulerAngles()), 0.0f, 1e-3f);
    EXPECT_EQ(tile->currentSoldierAnimationController()->currentSoldierAnimationType(), SoldierAnimationType::Null);

    // Emptied, the tile shows no soldier and has none to fight, though it remembers the last one.
    tile->SetTile(SoldierValue(SoldierType::Null, 1), true);
    EXPECT_FALSE(archer->gameObject().activeSelf());
    EXPECT_FALSE(warrior->gameObject().activeSelf());
    // The transform still points at the Archer after emptying, so it cannot tell whether a tile is
    // occupied; soldierAttack() does, by returning null.
    EXPECT_EQ(tile->soldierAttack(), nullptr);
    EXPECT_EQ(tile->currentSoldierTransform(), &archer->transform());
}

// Calls Init on the soldier directly, without the tile. The flag true would start an animation, so
// a current request of Null shows that the level is turned down before anything changes, not just
// before the model is switched.
TEST_F(SoldierTest, LevelsOutsideTheModelsAreIgnored) {
    tile->SetTile(SoldierValue(SoldierType::Warrior, 2), false);
    for (int level : {0, -1, kMaxWarriorLevel + 1}) {
        warrior->Init(level, true);
        EXPECT_EQ(Shown(warrior), std::vector<int>{2}) << level;
        EXPECT_EQ(warrior->soliderValue().ToString(), "Warrior;2");
        EXPECT_EQ(warrior->soldierAnimationController()->currentSoldierAnimationType(), SoldierAnimationType::Null);
    }
}

// Covers the three outcomes of AddLevelSoldierTile: one level below the top is raised and returns
// true, the top level and an empty tile return false and keep their value.
TEST_F(SoldierTest, AMergeRaisesOneLevelUpToTheHighest) {
    tile->SetTile(SoldierValue(SoldierType::Warrior, kMaxWarriorLevel - 1), false);
    EXPECT_TRUE(tile->AddLevelSoldierTile());
    EXPECT_EQ(tile->currentSoldierValue().ToString(), "Warrior;" + std::to_string(kMaxWarriorLevel));
    EXPECT_EQ(Shown(warrior), std::vector<int>{kMaxWarriorLevel});
    EXPECT_EQ(warrior->soldierAnimationController()->currentSoldierAnimationType(), SoldierAnimationType::Upgrade);

    // Replaces the Upgrade left by the first merge, so that a second Upgrade from the refused one
    // would be noticed.
    warrior->soldierAnimationController()->PlayAnimation(SoldierAnimationType::Idle);
    EXPECT_FALSE(tile->AddLevelSoldierTile()) << "two soldiers at the highest level do not merge";
    EXPECT_EQ(tile->currentSoldierValue().ToString(), "Warrior;" + std::to_string(kMaxWarriorLevel));
    EXPECT_EQ(Shown(warrior), std::vector<int>{kMaxWarriorLevel});
    EXPECT_EQ(warrior->soldierAnimationController()->currentSoldierAnimationType(), SoldierAnimationType::Idle);

    tile->SetTile(SoldierValue(SoldierType::Null, 1), false);
    EXPECT_FALSE(tile->AddLevelSoldierTile());
    EXPECT_EQ(tile->currentSoldierValue().ToString(), "Null;1");
}

TEST_F(SoldierTest, TheAnimationSwitchSendsEachRequestOnceExceptBlowsAndOutlinesTheHeldSoldier) {
    tile->SetTile(SoldierValue(SoldierType::Warrior, 1), false);
    SoldierAnimationController* animation = warrior->soldierAnimationController();
    Animator* animator = Model(warrior, 1)->animator;
    Outline* outline = Model(warrior, 1)->outline;
    struct Step {
        SoldierAnimationType request;
        bool sent;
        float outlineWidth;
    };
    using A = SoldierAnimationType;
    // A repeated Walk or Suspended is not sent again, but a second Attack is, since every blow has
    // to be played. The outline is 2 wide under Suspended and back to 0 with the next request.
    const std::vector<Step> steps = {
        {A::Walk, true, 0.0f},      {A::Walk, false, 0.0f},      {A::Attack, true, 0.0f}, {A::Attack, true, 0.0f},
        {A::Suspended, true, 2.0f}, {A::Suspended, false, 2.0f}, {A::Fall, true, 0.0f},   {A::Upgrade, true, 0.0f},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(ToString(s.request));
        // The trigger and the refresh flag stay set once raised, so both are cleared before each
        // request. Otherwise the second Walk would look sent because of the first.
        animator->ResetTrigger(ToString(s.request));
        outline->ClearRefresh();
        animation->PlayAnimation(s.request);
        EXPECT_EQ(animator->IsTriggerSet(ToString(s.request)), s.sent);
        EXPECT_EQ(animation->currentSoldierAnimationType(), s.request);
        EXPECT_EQ(outline->width, s.outlineWidth);
        // The outline is rebuilt just when a request goes through; a swallowed repeat costs no
        // refresh.
        EXPECT_EQ(outline->needsRefresh(), s.sent);
    }
    // Switched to another model, the soldier has no current request and no outline.
    animation->PlayAnimation(A::Suspended);
    tile->SetTile(SoldierValue(SoldierType::Warrior, 2), false);
    EXPECT_EQ(animation->currentSoldierAnimationType(), A::Null);
    EXPECT_EQ(Model(warrior, 2)->outline->width, 0.0f);
    // Goes through because the switch of model reset the current request to Null, and it reaches
    // the animator of level 2, not that of the model now hidden.
    animation->PlayAnimation(A::Walk);
    EXPECT_TRUE(Model(warrior, 2)->animator->IsTriggerSet("Walk"));
}

// The sequence is on, on, off, off, on. Two of these calls change the highlight from off to on,
// hence two buzzes of 25.
TEST_F(SoldierTest, TheHighlightBuzzesOnlyWhenItComesOn) {
    tile->SelectTile(true);
    tile->SelectTile(true);
    EXPECT_TRUE(tile->selectedTileObject->activeSelf());
    tile->SelectTile(false);
    tile->SelectTile(false);
    EXPECT_FALSE(tile->selectedTileObject->activeSelf());
    tile->SelectTile(true);
    EXPECT_EQ(vibrator.vibrations, (std::vector<long>{25, 25}));
}
