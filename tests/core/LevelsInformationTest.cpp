#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "core/LevelsInformation.h"
#include "platform/scene/Log.h"
#include "support/AssetRoot.h"
#include "support/GameFixture.h"

namespace {
class LevelsInformationTest : public GameFixture {
protected:
    std::vector<std::string> RunReport() {
        AddGameManager();
        scene->CreateObject("LevelManager")->AddComponent<LevelManager>();
        auto* information = scene->CreateObject("LevelsInformation")->AddComponent<LevelsInformation>();
        information->sink = [this](const std::string& text) { lines.push_back(text); };
        scene->SetLateStart({gameManager});
        // The fixtures hold only a few levels; the errors of the missing ones are expected.
        Log::SetLevel("off");
        scene->Begin();
        Log::SetLevel("info");
        unreadable = information->unreadableLevels();
        return lines;
    }

    AssetRoot root{AssetRoot::Fixtures()};
    std::vector<std::string> lines;
    std::vector<std::int32_t> unreadable;
};

std::string Pair(int level, int health, int power, int healthDifference, int powerDifference) {
    return "Level <color=cyan>" + std::to_string(level) + "</color>: TotalHealth: <color=cyan>" +
           std::to_string(health) + "</color>, TotalPower: <color=cyan>" + std::to_string(power) + "</color> \n" +
           " TotalHealth: <color=yellow>" + std::to_string(healthDifference) + "</color>, TotalPower: <color=yellow>" +
           std::to_string(powerDifference) + "</color>";
}
}  // namespace

// Fixture levels: 1 holds one Warrior 1 (30, 5); 2 is empty; 3 holds a Warrior 2 (70, 12), an
// Archer 1 (20, 6) and a Dragon 1 (200, 25); 299 one Archer 1; 300 two Warriors 2.
TEST_F(LevelsInformationTest, TotalsAndGrowthOfEveryLevel) {
    const std::vector<std::string> report = RunReport();
    ASSERT_EQ(report.size(), 5u);
    // Level 1's growth is its own totals.
    EXPECT_EQ(report[0], Pair(1, 30, 5, 30, 5));
    // A level with no enemies totals 0 and falls by the whole of the level before.
    EXPECT_EQ(report[1], Pair(2, 0, 0, -30, -5));
    EXPECT_EQ(report[2], Pair(3, 290, 43, 290, 43));
    // Levels that cannot be read are left out; growth is measured from the last level shown.
    EXPECT_EQ(report[3], Pair(299, 20, 6, -270, -37));
    EXPECT_EQ(report[4], Pair(300, 140, 24, 120, 18));
    EXPECT_EQ(unreadable.size(), 295u);
    EXPECT_EQ(unreadable.front(), 4);
    EXPECT_EQ(unreadable.back(), 298);
}
