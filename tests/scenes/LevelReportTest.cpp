/*
 * Runs the level report against shipped and fixture assets and compares its text with figures
 * worked out again from the enemy grids. The expected totals and differences are rebuilt level by
 * level, so one wrong soldier value shows up at the level that holds it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/SoldierScriptableObject.h"
#include "core/LevelsInformation.h"
#include "core/ResourcesManager.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"
#include "scenes/LevelReport.h"
#include "support/AssetRoot.h"

namespace {
// getline drops the newline, so a text ending in one gives no extra empty line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
}  // namespace

// The headless report prints two lines for every shipped level, matching the shipped assets, and
// leaves the run's save store as it found it.
TEST(LevelsInformationReport, PrintsEveryShippedLevel) {
    AssetRoot root{AssetRoot::Shipped()};
    MemoryPrefsBackend save;
    PlayerPrefs::SetBackend(&save);
    std::ostringstream out;
    EXPECT_EQ(RunLevelReport(out), 0);
    EXPECT_EQ(PlayerPrefs::Backend(), &save);
    EXPECT_TRUE(save.Keys().empty());
    // Detached before the first ASSERT, which returns from the test on failure and would leave the
    // backend pointing at a destroyed local.
    PlayerPrefs::SetBackend(nullptr);

    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 600u);
    // These start at zero, so level 1's differences equal its totals.
    long long previousHealth = 0, previousPower = 0;
    for (int level = 1; level <= 300; ++level) {
        const auto grid = ResourcesManager::GetLevelEnemies(level);
        ASSERT_TRUE(grid.has_value());
        long long health = 0, power = 0;
        for (int r = 0; r < LevelEnemyGrid::kRows; ++r)
            for (int c = 0; c < LevelEnemyGrid::kColumns; ++c)
                if (const LevelEnemy& e = (*grid)(r, c); e.soldierType != SoldierType::Null) {
                    const auto* s = ResourcesManager::GetSoldier(e.soldierType, e.soldierLevel);
                    health += s->SoldierHealth();
                    power += s->SoldierPower();
                }
        const std::string pair =
            LevelsInformation::FormatLevel(level, health, power, health - previousHealth, power - previousPower);
        // Level 1 is at indices 0 and 1, level 300 at 598 and 599.
        ASSERT_EQ(lines[2 * (level - 1)] + "\n" + lines[2 * (level - 1) + 1], pair) << "level " << level;
        previousHealth = health;
        previousPower = power;
    }
}

TEST(LevelsInformationReport, UnreadableAssetsFailWithNothingPrinted) {
    AssetRoot root{AssetRoot::Fixtures()};  // only a few levels
    std::ostringstream out;
    // The log level is process-wide, so it is put back below; EXPECT, unlike ASSERT, lets the test
    // reach that line after a failure.
    Log::SetLevel("off");
    EXPECT_EQ(RunLevelReport(out), 2);
    Log::SetLevel("info");
    EXPECT_TRUE(out.str().empty());
}
