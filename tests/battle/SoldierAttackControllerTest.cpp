/*
 * Runs small fights between two armies and checks how their controllers pick targets, count health
 * and end the fight. A typical test adds soldiers at fixed places, starts the fight, steps frames
 * and reads targets, health and the counts of wins and losses. Controllers work in passes, the
 * first on frame 1 and the next 12 frames later, and many expected frame counts follow from that
 * rhythm. Blows leave the result to a later pass, while booster damage can decide the fight at
 * once. Tests that loop over whole fights call Rebuild first, so that no soldiers or results carry
 * over.
 */
#include <gtest/gtest.h>

#include <limits>

#include "battle/BattleFixture.h"
#include "battle/EnemyManager.h"

namespace {

// Damaging the bar directly lowers a soldier's health without going through SoldierAttack::Damage
// or the booster cap. The tests use it to set an exact starting health.
HealthBar* BarOf(SoldierAttack* s) { return s->gameObject().GetComponentInChildren<HealthBar>(); }

class SoldierAttackControllerTest : public BattleFixture {};

// ---- Targeting -------------------------------------------------------------------------------

struct ClosestCase {
    const char* name;
    std::vector<Vector3> enemies;
    int expected;  // index into enemies, -1 for none
};

TEST_F(SoldierAttackControllerTest, NearestEnemyIsTheStraightLineNearestAndTiesGoToTheEarlier) {
    // In the last tie case the distances are 9, 3, 3 and 3, so index 1 wins: a later enemy must be
    // strictly nearer to replace an earlier one.
    const ClosestCase cases[] = {
        // (0,3,3) is nearer across the ground, but farther in space than (0,0,4).
        {"height counts", {{0, 0, 4}, {0, 3, 3}}, 0},
        {"nearest later in the list", {{0, 0, 6}, {1, 0, 2}, {0, 0, 5}}, 1},
        {"tie of two", {{2, 0, 0}, {-2, 0, 0}}, 0},
        {"tie after a farther one", {{0, 0, 9}, {0, 0, 3}, {3, 0, 0}, {0, 0, -3}}, 1},
        {"no enemy", {}, -1},
    };
    for (const ClosestCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoldierAttack*> army;
        for (const Vector3& p : c.enemies) army.push_back(AddSoldier(enemy, SoldierType::Warrior, p, 10, 1));
        // The scene is not rebuilt between cases. Replacing the army keeps soldiers of earlier
        // cases out of the search, though their objects are still in the scene.
        enemy->SetSoldierAttacks(army);
        SoldierAttack* found = enemy->GetClosestEnemy(Vector3(0.0f));
        // The sign is tested before the cast, because -1 cast to size_t would be a huge index.
        EXPECT_EQ(found, c.expected < 0 ? nullptr : army[static_cast<std::size_t>(c.expected)]);
    }
}

TEST_F(SoldierAttackControllerTest, FirstPassComesOnTheFirstFrameOfTheFightAndThenEveryFifthOfASecond) {
    SoldierAttack* mine = AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 100, 0);
    SoldierAttack* near = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 100, 0);
    SoldierAttack* far = AddSoldier(enemy, SoldierType::Archer, {0, 0, 9}, 100, 0);
    StartFight();
    // StartFight alone assigns no target; that takes the first pass, which needs a frame.
    EXPECT_EQ(mine->enemyTransform(), nullptr);
    Frames(1);
    EXPECT_EQ(mine->enemyTransform(), &near->transform());
    EXPECT_EQ(near->enemyTransform(), &mine->transform());
    EXPECT_EQ(far->enemyTransform(), &mine->transform());

    // Moving the near one away is seen at the next pass, 12 frames (0.2 s) later, not before.
    near->transform().SetPosition({0, 0, 20});
    // The first pass was on frame 1, so the next is on frame 13. Eleven frames stop at frame 12,
    // one short of it, and the old target must still stand.
    Frames(11);
    EXPECT_EQ(mine->enemyTransform(), &near->transform());
    Frames(1);
    EXPECT_EQ(mine->enemyTransform(), &far->transform());
}

TEST_F(SoldierAttackControllerTest, AnEmptyOpposingArmyLeavesTargetsAsTheyWere) {
    SoldierAttack* mine = AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 100, 0);
    SoldierAttack* theirs = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 100, 0);
    StartFight();
    Frames(1);
    ASSERT_EQ(mine->enemyTransform(), &theirs->transform());
    // The enemy army is gone; the player's controller passes first in each frame and finds nobody.
    enemy->SetSoldierAttacks({});
    // Twelve frames reach the next pass, which finds no enemy: the old target is kept and the
    // empty army gives the win.
    Frames(12);
    EXPECT_EQ(mine->enemyTransform(), &theirs->transform());
    EXPECT_EQ(levelWins, 1);
}

TEST_F(SoldierAttackControllerTest, AFallenSoldierLeavesItsArmyAtOnceAndItsAttackersTurnToAnother) {
    SoldierAttack* mine = AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 100, 0);
    SoldierAttack* near = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 10, 0);
    SoldierAttack* far = AddSoldier(enemy, SoldierType::Archer, {0, 0, 9}, 30, 0);
    StartFight();
    Frames(1);
    ASSERT_EQ(mine->enemyTransform(), &near->transform());
    // The checks up to GetClosestEnemy run without stepping a frame, so the removal must happen
    // inside Damage itself. The army's health falls from 40 to the 30 of the soldier left.
    near->Damage(10.0f);
    EXPECT_TRUE(near->isDead());
    EXPECT_EQ(enemy->soldierAttacks(), std::vector<SoldierAttack*>{far});
    EXPECT_FLOAT_EQ(enemy->currentHealth(), 30.0f);
    EXPECT_EQ(enemy->GetClosestEnemy(mine->transform().position()), far);
    // The attacker's own target is renewed only by a pass, so it takes up to 12 frames to turn to
    // the other enemy.
    Frames(12);
    EXPECT_EQ(mine->enemyTransform(), &far->transform());
}

// ---- The end of a fight --------------------------------------------------------------------

TEST_F(SoldierAttackControllerTest, TheLastEnemyKilledByABlowIsWonAtTheEndOfTheNextPass) {
    AddSoldier(player, SoldierType::Warrior, {0, 0, 0}, 100, 10);
    SoldierAttack* last = AddSoldier(enemy, SoldierType::Archer, {0, 0, 1}, 10, 0);
    StartFight();
    int frame = 0;
    // The limit of 120 frames turns a blow that never lands into a failed assertion instead of an
    // endless loop.
    while (!last->isDead() && frame < 120) {
        Frames(1);
        ++frame;
    }
    ASSERT_TRUE(last->isDead());
    // The blow lands 0.45 s after it began on the first frame.
    EXPECT_EQ(frame, 28);
    EXPECT_TRUE(gameManager->isPlaying());
    EXPECT_EQ(levelWins, 0);
    // Passes are 12 frames apart, so the result must come within 1 to 12 frames of the kill. The
    // range keeps the test independent of where in that interval the blow landed.
    const int more = FramesUntilResult(20);
    EXPECT_GE(more, 1);
    EXPECT_LE(more, 12);
    EXPECT_EQ(levelWins, 1);
    EXPECT_EQ(gameOvers, 0);
}

TEST_F(SoldierAttackControllerTest, BothArmiesFallingInOneFrameGiveExactlyOneResult) {
    SoldierAttack* mine = AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 10, 0);
    SoldierAttack* theirs = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 10, 0);
    StartFight();
    Frames(1);
    mine->Damage(10.0f);
    theirs->Damage(10.0f);
    // Both soldiers fall right after the pass on frame 1, so the full 12 frames go by before the
    // pass on frame 13 settles the fight.
    EXPECT_EQ(FramesUntilResult(20), 12);
    Frames(60);
    // Either side may be given the win here. The sum only demands a single result, and the 60
    // extra frames leave time for several more passes that could raise a second one.
    EXPECT_EQ(levelWins + gameOvers, 1);
    const auto status = gameManager->gameStatus();
    EXPECT_EQ(status, levelWins ? GameManager::GameStatus::LevelWin : GameManager::GameStatus::GameOver);
}

TEST_F(SoldierAttackControllerTest, NothingIsRaisedAfterTheResult) {
    AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 40, 0);
    SoldierAttack* theirs = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 10, 0);
    StartFight();
    Frames(1);
    theirs->Damage(10.0f);
    ASSERT_GT(FramesUntilResult(20), 0);
    ASSERT_EQ(levelWins, 1);
    // The player's army empties after the result (a later zero total); no GameOver follows.
    player->DamageAllSoldiers(1000);
    // A booster hit takes at most half of the maximum, 20 of 40 here, so it can't empty the army
    // by itself; the list is cleared explicitly.
    player->SetSoldierAttacks({});
    // Hits an army with no soldiers, which must neither fail nor raise a result.
    player->DamageAllSoldiers(1000);
    Frames(60);
    EXPECT_EQ(levelWins, 1);
    EXPECT_EQ(gameOvers, 0);
    EXPECT_EQ(gameManager->gameStatus(), GameManager::GameStatus::LevelWin);
}

struct EmptyArmyCase {
    const char* name;
    int playerSoldiers;
    int enemySoldiers;
    bool won;
};

TEST_F(SoldierAttackControllerTest, AnArmyWithNoSoldiersEndsTheFightAtTheFirstPass) {
    const EmptyArmyCase cases[] = {
        {"empty board", 0, 2, false},
        {"empty formation", 2, 0, true},
    };
    for (const EmptyArmyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case expects a single result in total, so the counts and both armies must start
        // afresh.
        Rebuild();
        for (int i = 0; i < c.playerSoldiers; ++i) AddSoldier(player, SoldierType::Warrior, {2.0f * i, 0, 0}, 10, 1);
        for (int i = 0; i < c.enemySoldiers; ++i) AddSoldier(enemy, SoldierType::Warrior, {2.0f * i, 0, 9}, 10, 1);
        StartFight();
        // The first pass comes on frame 1, and an empty army is settled there without any blow.
        EXPECT_EQ(FramesUntilResult(5), 1);
        EXPECT_EQ(levelWins, c.won ? 1 : 0);
        EXPECT_EQ(gameOvers, c.won ? 0 : 1);
    }
}

TEST_F(SoldierAttackControllerTest, TheWinnersCelebrateAfterTheResultAndTheFallenDoNot) {
    SoldierAttack* survivor = AddSoldier(player, SoldierType::Archer, {3, 0, -2}, 40, 0);
    SoldierAttack* fallen = AddSoldier(player, SoldierType::Archer, {-3, 0, 0}, 10, 0);
    SoldierAttack* theirs = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 10, 0);
    SoldierAnimationType seenInResult = SoldierAnimationType::Null;
    // Records the survivor's animation at the moment the event is raised, which a check after the
    // fight could not see. The handler captures locals by reference, so it must not run after this
    // test body ends.
    gameManager->SubscribeEvents(GameEventType::LevelWin, Action<>([&] { seenInResult = AnimationOf(survivor); }));
    StartFight();
    Frames(1);
    fallen->Damage(10.0f);
    theirs->Damage(10.0f);
    ASSERT_GT(FramesUntilResult(20), 0);
    // The celebration starts after the win event has gone out, so a handler of that event doesn't
    // see Victory yet.
    EXPECT_NE(seenInResult, SoldierAnimationType::Victory);
    EXPECT_EQ(AnimationOf(survivor), SoldierAnimationType::Victory);
    EXPECT_EQ(AnimationOf(fallen), SoldierAnimationType::Die);
    // After 30 frames the survivor faces the camera's foot point (the origin here: no camera).
    Frames(31);
    const Quaternion facing = Math::LookRotation(Vector3(0.0f) - survivor->transform().position());
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(survivor->transform().rotation(), facing)), 1.0f, 1e-5f);
}

// ---- Health and booster damage -------------------------------------------------------------

TEST_F(SoldierAttackControllerTest, LostHealthPercentageIsExactAndZeroForAnEmptyArmy) {
    struct Case {
        const char* name;
        std::vector<float> healths;
        float lost;
        int expected;
    };
    // One point of 3 is 33.3 percent and is reported as 33. The cases that lose everything must
    // give 100 and not 99, and the empty army gives 0 where a plain division would be 0 / 0.
    const Case cases[] = {
        {"a quarter left", {200}, 150, 75}, {"97 destroyed", {97}, 97, 100}, {"171 destroyed", {100, 71}, 171, 100},
        {"untouched", {30, 40}, 0, 0},      {"one point of 3", {3}, 1, 33},  {"empty army", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SoldierAttack*> army;
        for (float h : c.healths) army.push_back(AddSoldier(enemy, SoldierType::Warrior, {0, 0, 9}, h, 1));
        enemy->SetSoldierAttacks(army);
        float lost = c.lost;
        for (SoldierAttack* s : army) {
            // Spreads the loss over the army in order, never taking more than a soldier has. For
            // 171 over 100 and 71, the first loses 100 and the second the remaining 71.
            const float take = std::min(lost, s->healthValue());
            BarOf(s)->Damage(take);
            lost -= take;
        }
        EXPECT_EQ(enemy->lostHealthPercentage(), c.expected);
    }
}

TEST_F(SoldierAttackControllerTest, ABoosterHitTakesAtMostHalfOfEachSoldiersMaximumHealth) {
    struct Case {
        const char* name;
        float maxHealth;
        float healthBefore;
        int damage;
        float healthAfter;
    };
    // The cap is half of the maximum health, rounded down, not half of what is left. With a
    // maximum of 31 it is 15, leaving 16; with 10 it is 5, which kills a soldier already down to
    // 5.
    const Case cases[] = {
        {"capped at half", 30, 30, 1000, 15},        {"under the cap", 200, 200, 10, 190},
        {"maximum 1: the cap is 0", 1, 1, 1000, 1},  {"odd maximum rounds the cap down", 31, 31, 1000, 16},
        {"already at half: killed", 10, 5, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        SoldierAttack* s = AddSoldier(enemy, SoldierType::Warrior, {0, 0, 9}, c.maxHealth, 0);
        // A second enemy keeps the army from emptying when the first one dies, so no win is raised
        // and the army size shows whether the first was removed.
        AddSoldier(enemy, SoldierType::Warrior, {4, 0, 9}, 100, 0);
        AddSoldier(player, SoldierType::Warrior, {0, 0, -20}, 10, 0);
        StartFight();
        // Brings the soldier to its starting health through the bar, since the booster's own
        // damage would be capped.
        BarOf(s)->Damage(c.maxHealth - c.healthBefore);
        enemy->DamageAllSoldiers(c.damage);
        EXPECT_FLOAT_EQ(s->healthValue(), c.healthAfter);
        EXPECT_EQ(s->isDead(), c.healthAfter == 0.0f);
        EXPECT_EQ(enemy->soldierAttacks().size(), c.healthAfter == 0.0f ? 1u : 2u);
        EXPECT_EQ(levelWins, 0);
    }
}

TEST_F(SoldierAttackControllerTest, ABoosterDealsItsShareOfTheArmysTotalToEverySoldierAtLeastOne) {
    struct Case {
        const char* name;
        std::vector<float> healths;
        float percentage;
        float firstAfter;
    };
    // The last case combines both rules: 50% of 300 is 150 for each soldier, but the first has a
    // maximum of 10 and loses just 5.
    const Case cases[] = {
        {"10% of 15 is 1.5, so 1", {5, 10}, 10, 4},
        {"1% of 50 is 0.5, raised to 1", {20, 30}, 1, 19},
        {"10% of 300 is 30 each", {100, 100, 100}, 10, 70},
        {"the per-soldier cap still holds", {10, 290}, 50, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        // This manager only passes booster damage on to the controller. It shows no formation, so
        // it needs no tile template or parent.
        auto* manager = scene->CreateObject("EnemyManager")->AddComponent<EnemyManager>();
        manager->soldierAttackController = enemy;
        SoldierAttack* first = nullptr;
        for (float h : c.healths) {
            SoldierAttack* s = AddSoldier(enemy, SoldierType::Warrior, {0, 0, 9}, h, 0);
            if (!first) first = s;
        }
        AddSoldier(player, SoldierType::Warrior, {0, 0, -20}, 10, 0);
        StartFight();
        manager->DamageAllSoldiers(c.percentage);
        EXPECT_FLOAT_EQ(first->healthValue(), c.firstAfter);
    }
}

TEST_F(SoldierAttackControllerTest, ABoosterThatKillsTheLastEnemyWinsAtOnce) {
    AddSoldier(player, SoldierType::Warrior, {0, 0, -20}, 10, 0);
    SoldierAttack* last = AddSoldier(enemy, SoldierType::Warrior, {0, 0, 9}, 10, 0);
    StartFight();
    Frames(1);
    // Takes the soldier from 10 to 5, which equals the cap of half its maximum, so the one booster
    // hit below can kill it.
    BarOf(last)->Damage(5.0f);
    enemy->DamageAllSoldiers(1000);
    EXPECT_TRUE(last->isDead());
    // No frame is stepped after the booster hit, so the win has to be raised inside
    // DamageAllSoldiers, without waiting for a pass.
    EXPECT_EQ(levelWins, 1);
    EXPECT_EQ(gameManager->gameStatus(), GameManager::GameStatus::LevelWin);
}

TEST_F(SoldierAttackControllerTest, TheArmyBarsShowTheShareOfHealthLeftAndTheLaggingBarFollows) {
    AddSoldier(player, SoldierType::Archer, {0, 0, 0}, 40, 0);
    SoldierAttack* a = AddSoldier(enemy, SoldierType::Archer, {0, 0, 8}, 30, 0);
    AddSoldier(enemy, SoldierType::Archer, {2, 0, 8}, 10, 0);
    StartFight();
    EXPECT_FLOAT_EQ(enemy->healthBarValue->fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(enemy->maxHealth(), 40.0f);
    a->Damage(20.0f);
    Frames(12);  // the next pass
    // The army began with 30 + 10 = 40 health and lost 20, so half of the bar is left.
    EXPECT_FLOAT_EQ(enemy->healthBarValue->fillAmount(), 0.5f);
    const float lagging = enemy->healthBarValueDelayMode->fillAmount();
    EXPECT_GT(lagging, 0.5f);
    EXPECT_LT(lagging, 1.0f);
    // The 240 frames, or 4 seconds, give the lagging bar time to settle on the real value.
    Frames(240);
    EXPECT_FLOAT_EQ(enemy->healthBarValueDelayMode->fillAmount(), 0.5f);
    // An army without soldiers shows empty bars.
    player->SetSoldierAttacks({});
    // With a maximum of zero the share of health left can't be found by dividing, so the bar must
    // show 0 and not an undefined fill.
    EXPECT_FLOAT_EQ(player->healthBarValue->fillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(player->maxHealth(), 0.0f);
}

}  // namespace
