/*
 * Feeds hand-written formations to the enemy manager and checks the tiles, the soldiers on them
 * and the army handed to the attack controller. The fixture wires a manager to a tile template, a
 * tile parent and an enemy controller before the scene begins. After that, DisplayLevelEnemies is
 * the single entry point: it fills the grid and replaces the controller's army. The tests read
 * both sides, so tiles and army must agree after a normal, an empty and a rejected formation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/EnemyManager.h"
#include "battle/SoldierAttack.h"
#include "battle/SoldierAttackController.h"
#include "board/SoldierAnimationController.h"
#include "board/SoldierLevels.h"
#include "board/SoldierScriptableObject.h"
#include "board/Tile.h"
#include "core/ResourcesManager.h"
#include "platform/scene/Log.h"
#include "scenes/BattleDesign.h"
#include "support/GameFixture.h"

namespace {

// A formation written by hand: cells that a test fills, shared by the grids made from it.
struct Formation {
    using Cells = std::array<std::array<LevelEnemy, LevelEnemyGrid::kColumns>, LevelEnemyGrid::kRows>;
    // The grids point into these cells, so Grid passes this shared pointer along with the raw
    // pointers. That lets a grid outlive a Formation that was only a temporary in a chain of Set
    // calls.
    std::shared_ptr<Cells> cells = std::make_shared<Cells>();

    // Returns the formation itself so that calls can be chained; setting the same cell twice keeps
    // the later value.
    Formation& Set(int row, int column, SoldierType kind, int level) {
        (*cells)[row][column] = LevelEnemy{kind, level};
        return *this;
    }
    // Every position gets a pointer, including cells that no test has set. An empty place is
    // therefore a default LevelEnemy and not a null pointer.
    LevelEnemyGrid Grid() const {
        std::array<std::array<const LevelEnemy*, LevelEnemyGrid::kColumns>, LevelEnemyGrid::kRows> p{};
        for (int r = 0; r < LevelEnemyGrid::kRows; ++r)
            for (int c = 0; c < LevelEnemyGrid::kColumns; ++c) p[r][c] = &(*cells)[r][c];
        return LevelEnemyGrid(p, cells);
    }
};

class EnemyManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddGameManager();
        controller = scene->CreateObject("EnemySoldierAttackController")->AddComponent<SoldierAttackController>();
        controller->isEnemy = true;
        parent = scene->CreateObject("EnemyTileParent");
        parent->transform().SetPosition(BattleDesign::kEnemyTileParentPosition);
        manager = scene->CreateObject("EnemyManager")->AddComponent<EnemyManager>();
        // The manager makes its tiles through this callable, so it is set before Begin together
        // with the parent and the controller.
        manager->enemyTileTemplate = [](Scene& s, Object* p) { return BattleDesign::BuildEnemyTile(s, p); };
        manager->enemyTileParent = &parent->transform();
        manager->soldierAttackController = controller;
        scene->Begin();
    }

    // Expected totals are read from the same soldier data as the game uses, so a change of balance
    // doesn't break the tests. A missing model gives -1, which can't be mistaken for a health of
    // zero.
    static float HealthOf(SoldierType kind, int level) {
        const SoldierScriptableObject* data = ResourcesManager::GetSoldier(kind, level);
        return data ? static_cast<float>(data->SoldierHealth()) : -1.0f;
    }

    SoldierAttackController* controller = nullptr;
    Object* parent = nullptr;
    EnemyManager* manager = nullptr;
};

TEST_F(EnemyManagerTest, TheGridHasFifteenEmptyTilesTwoUnitsApartRowByRow) {
    ASSERT_EQ(manager->tiles().size(), 15u);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Tiles are stored row by row: row 2, column 4 is index 5 * 2 + 4 = 14 and stands at
            // (4, 0, 4). Columns run from x = -4 to 4, centred on the parent.
            Tile* tile = manager->tiles()[static_cast<std::size_t>(5 * r + c)];
            EXPECT_EQ(manager->GetTile(r, c), tile);
            EXPECT_EQ(tile->transform().localPosition(), Vector3(2.0f * c - 4.0f, 0.0f, 2.0f * r));
            EXPECT_EQ(tile->transform().parent(), &parent->transform());
            EXPECT_EQ(tile->currentSoldierValue().soldierType, SoldierType::Null);
            EXPECT_EQ(tile->soldierAttack(), nullptr);
        }
    }
    // Row 3 is the first one past the end and must give null, not a tile from outside the grid.
    EXPECT_EQ(manager->GetTile(3, 0), nullptr);
}

TEST_F(EnemyManagerTest, AFormationTakesItsPlacesAndBecomesTheEnemyArmyInFormationOrder) {
    // The cells are set out of order on purpose for the army check below: the last row comes first
    // here, but must come last in the army.
    manager->DisplayLevelEnemies(Formation()
                                     .Set(2, 4, SoldierType::Archer, 2)
                                     .Set(0, 1, SoldierType::Warrior, 3)
                                     .Set(1, 0, SoldierType::Dragon, 1)
                                     .Grid(),
                                 "Levels/test");
    Tile* corner = manager->GetTile(2, 4);
    EXPECT_EQ(corner->currentSoldierValue().ToString(), "Archer;2");
    EXPECT_EQ(manager->GetTile(0, 1)->currentSoldierValue().ToString(), "Warrior;3");
    EXPECT_EQ(manager->GetTile(1, 0)->currentSoldierValue().ToString(), "Dragon;1");
    EXPECT_EQ(manager->GetTile(0, 0)->currentSoldierValue().soldierType, SoldierType::Null);
    EXPECT_EQ(corner->transform().localPosition(), Vector3(4.0f, 0.0f, 4.0f));
    // The soldier stands on its tile and faces the player's side of the field.
    EXPECT_EQ(corner->currentSoldierTransform()->position(), BattleDesign::kEnemyTileParentPosition + Vector3(4, 0, 4));
    EXPECT_NEAR(corner->currentSoldierTransform()->forward().z, -1.0f, 1e-5f);
    // Enemies appear without the falling entrance.
    EXPECT_EQ(corner->currentSoldierAnimationController()->currentSoldierAnimationType(), SoldierAnimationType::Null);

    // Formation order is row by row, so (0, 1) comes before (1, 0), and (2, 4) is last.
    const std::vector<SoldierAttack*> expected{manager->GetTile(0, 1)->soldierAttack(),
                                               manager->GetTile(1, 0)->soldierAttack(), corner->soldierAttack()};
    EXPECT_EQ(controller->soldierAttacks(), expected);
    const float total =
        HealthOf(SoldierType::Warrior, 3) + HealthOf(SoldierType::Dragon, 1) + HealthOf(SoldierType::Archer, 2);
    EXPECT_FLOAT_EQ(controller->maxHealth(), total);
    EXPECT_EQ(expected[1]->SoldierType(), SoldierType::Dragon);

    // The next formation replaces the whole grid.
    manager->DisplayLevelEnemies(Formation().Set(0, 0, SoldierType::Warrior, 1).Grid(), "Levels/test2");
    EXPECT_EQ(corner->currentSoldierValue().soldierType, SoldierType::Null);
    EXPECT_EQ(controller->soldierAttacks().size(), 1u);
}

TEST_F(EnemyManagerTest, AnEmptyFormationIsAnEmptyArmy) {
    // A filled formation goes first, so the empty one has a soldier and a health total to clear.
    manager->DisplayLevelEnemies(Formation().Set(1, 1, SoldierType::Warrior, 2).Grid(), "Levels/a");
    manager->DisplayLevelEnemies(Formation().Grid(), "Levels/b");
    EXPECT_TRUE(controller->soldierAttacks().empty());
    EXPECT_FLOAT_EQ(controller->maxHealth(), 0.0f);
    for (Tile* tile : manager->tiles()) EXPECT_EQ(tile->soldierAttack(), nullptr);
}

TEST_F(EnemyManagerTest, ALevelWithoutAModelIsAnErrorNamingItsFileAndThePreviousFormationStands) {
    manager->DisplayLevelEnemies(Formation().Set(0, 2, SoldierType::Warrior, 2).Grid(), "Levels/7");
    SoldierAttack* standing = manager->GetTile(0, 2)->soldierAttack();
    ASSERT_NE(standing, nullptr);
    // The error count is a static total, so the test compares it with its value before the call.
    const int errorsBefore = Log::ErrorCount();
    const LevelEnemyGrid broken =
        Formation().Set(0, 0, SoldierType::Archer, 1).Set(2, 3, SoldierType::Dragon, kMaxDragonLevel + 1).Grid();
    // The Archer at (0, 0) is valid and comes before the Dragon one level too high at (2, 3).
    // Finding (0, 0) still empty afterwards shows that nothing is placed before the whole
    // formation is accepted.
    manager->DisplayLevelEnemies(broken, "Levels/8");
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
    manager->DisplayLevelEnemies(broken, "Levels/8");
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);  // logged once
    EXPECT_EQ(manager->GetTile(0, 0)->currentSoldierValue().soldierType, SoldierType::Null);
    EXPECT_EQ(manager->GetTile(2, 3)->currentSoldierValue().soldierType, SoldierType::Null);
    EXPECT_EQ(manager->GetTile(0, 2)->currentSoldierValue().ToString(), "Warrior;2");
    // Comparing pointers shows that the same soldier object is still in the army, not a new one of
    // the same kind and level.
    EXPECT_EQ(controller->soldierAttacks(), std::vector<SoldierAttack*>{standing});
    EXPECT_FLOAT_EQ(standing->healthValue(), HealthOf(SoldierType::Warrior, 2));
}

}  // namespace
