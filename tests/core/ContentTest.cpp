#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/SoldierLevels.h"
#include "board/SoldierScriptableObject.h"
#include "boosters/BoosterScriptableObject.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "support/AssetRoot.h"

// The shipped content: every asset loads, and the promises the levels make to the player hold.
namespace {
struct LevelTotals {
    long long health = 0;
    long long power = 0;
    bool dragon = false;
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int level = 1; level <= LevelManager::kLevelCount; ++level) {
            const auto grid = ResourcesManager::GetLevelEnemies(level);
            ASSERT_TRUE(grid.has_value()) << "level " << level;
            LevelTotals t;
            for (int r = 0; r < LevelEnemyGrid::kRows; ++r)
                for (int c = 0; c < LevelEnemyGrid::kColumns; ++c) {
                    const LevelEnemy& e = (*grid)(r, c);
                    if (e.soldierType == SoldierType::Null) continue;
                    ASSERT_LE(e.soldierLevel, MaxSoldierLevel(e.soldierType))
                        << "level " << level << " asks for " << ToString(e.soldierType) << " " << e.soldierLevel;
                    const SoldierScriptableObject* s = ResourcesManager::GetSoldier(e.soldierType, e.soldierLevel);
                    ASSERT_NE(s, nullptr) << "level " << level;
                    t.health += s->SoldierHealth();
                    t.power += s->SoldierPower();
                    t.dragon = t.dragon || e.soldierType == SoldierType::Dragon;
                    if (e.soldierType == SoldierType::Dragon) highestDragon = std::max(highestDragon, e.soldierLevel);
                }
            levels.push_back(t);
        }
    }
    const LevelTotals& Level(int number) const { return levels.at(number - 1); }

    AssetRoot root{AssetRoot::Shipped()};
    std::vector<LevelTotals> levels;
    int highestDragon = 0;
};
}  // namespace

TEST_F(ContentTest, EverySoldierLevelHasItsDataAndNoFileIsAStray) {
    namespace fs = std::filesystem;
    EXPECT_GE(kMaxWarriorLevel, 10);
    EXPECT_GE(kMaxArcherLevel, 10);
    // Dragons have every level up to the highest that the levels use, and no more.
    EXPECT_EQ(highestDragon, kMaxDragonLevel);
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer, SoldierType::Dragon}) {
        SCOPED_TRACE(ToString(kind));
        std::set<std::string> expected, found;
        for (int level = 1; level <= MaxSoldierLevel(kind); ++level) {
            expected.insert(std::to_string(level) + ".json");
            const SoldierScriptableObject* s = ResourcesManager::GetSoldier(kind, level);
            ASSERT_NE(s, nullptr) << level;
            EXPECT_EQ(s->SoldierSprite(), ToString(kind) + std::to_string(level));
        }
        const fs::path folder = fs::path(AssetRoot::Shipped()) / "Soldiers" / (std::string(ToString(kind)) + "s");
        for (const auto& entry : fs::directory_iterator(folder)) found.insert(entry.path().filename().string());
        EXPECT_EQ(found, expected);
    }
}

// Two soldiers of one level merge into one with more than twice the health and more than twice the
// power of each: it outlasts the pair and deals more than both, so a merge is always worth it.
TEST_F(ContentTest, EveryMergeIsClearlyWorthIt) {
    for (SoldierType kind : {SoldierType::Warrior, SoldierType::Archer}) {
        for (int level = 1; level < MaxSoldierLevel(kind); ++level) {
            SCOPED_TRACE(std::string(ToString(kind)) + " " + std::to_string(level));
            const SoldierScriptableObject* low = ResourcesManager::GetSoldier(kind, level);
            const SoldierScriptableObject* high = ResourcesManager::GetSoldier(kind, level + 1);
            ASSERT_TRUE(low && high);
            EXPECT_GE(high->SoldierHealth(), 2.1 * low->SoldierHealth());
            EXPECT_GE(high->SoldierPower(), 2.1 * low->SoldierPower());
        }
    }
}

TEST_F(ContentTest, FiveBoostersUnlockingOverTheEarlyAndMiddleGame) {
    int previousUnlock = 0;
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const BoosterScriptableObject* b = ResourcesManager::GetBooster(n);
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->BoosterName().empty());
        EXPECT_FALSE(b->BoosterSprite().empty());
        // Booster 0 opens the booster bar, so it comes first; none waits past the middle game.
        EXPECT_GT(b->UnlockLevelNumber(), previousUnlock);
        EXPECT_LE(b->UnlockLevelNumber(), 150);
        previousUnlock = b->UnlockLevelNumber();
        ASSERT_EQ(b->MaxLevelNumber(), 5);
        ASSERT_GE(b->BoosterUpgradePrice().size(), 5u);
        for (int level = 1; level < 5; ++level) {
            EXPECT_GT(b->BoosterValues()[level], b->BoosterValues()[level - 1]);
            EXPECT_GT(b->BoosterUpgradePrice()[level], b->BoosterUpgradePrice()[level - 1]);
        }
        EXPECT_GT(b->BoosterValues()[0], 0.0f);
        EXPECT_GT(b->BoosterUpgradePrice()[0], 0.0f);
    }
    EXPECT_EQ(ResourcesManager::GetBooster(5), nullptr);
}

TEST_F(ContentTest, TheCurveOfTheLevels) {
    // The tutorial's levels hold less health than the boards that the tutorial gives: a Warrior 1
    // alone, then a Warrior 1 and an Archer 1, then a Warrior 2 and an Archer 1.
    auto health = [](SoldierType kind, int level) {
        return ResourcesManager::GetSoldier(kind, level)->SoldierHealth();
    };
    const long long boards[] = {health(SoldierType::Warrior, 1),
                                health(SoldierType::Warrior, 1) + health(SoldierType::Archer, 1),
                                health(SoldierType::Warrior, 2) + health(SoldierType::Archer, 1)};
    for (int level = 1; level <= 3; ++level) {
        EXPECT_GT(Level(level).health, 0) << level;
        EXPECT_LT(Level(level).health, boards[level - 1]) << level;
    }

    // Dragons first come in the teens.
    for (int level = 1; level < 13; ++level) EXPECT_FALSE(Level(level).dragon) << level;
    bool teenDragon = false;
    for (int level = 13; level <= 19; ++level) teenDragon = teenDragon || Level(level).dragon;
    EXPECT_TRUE(teenDragon);

    for (int level = 10; level <= LevelManager::kLevelCount; level += 10) {
        SCOPED_TRACE(level);
        // Every tenth level is a peak over both of its neighbours.
        EXPECT_GT(Level(level).health, Level(level - 1).health);
        if (level < LevelManager::kLevelCount) {
            EXPECT_GT(Level(level).health, Level(level + 1).health);
        }
        // Over the campaign the army grows. Each peak is set where the players' boards of the level win
        // and their boards of two levels earlier lose, and late in the game that window moves by more
        // than the boards grow in ten levels, so a peak may stand under the one before; never under the
        // peak fifty levels before.
        if (level > 50) {
            EXPECT_GT(Level(level).health, Level(level - 50).health);
        }
    }

    // Between the peaks no level jumps out: each step up or down stays small.
    for (int level = 5; level <= LevelManager::kLevelCount; ++level) {
        if (level % 10 == 0 || level % 10 == 1) continue;
        SCOPED_TRACE(level);
        const double ratio = double(Level(level).health) / double(Level(level - 1).health);
        EXPECT_GT(ratio, 0.85);
        EXPECT_LT(ratio, 1.25);
    }
}
