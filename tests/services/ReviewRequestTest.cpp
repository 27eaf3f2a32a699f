/*
 * Wins one level in a fresh scene per call and reports whether that win asked for a review; the
 * wins of one test share a save file.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "services/AppReviewManager.h"
#include "support/GameSceneFixture.h"

namespace {
class ReviewRequestTest : public GameSceneFixture {
protected:
    bool WinFrom(int level, std::uint64_t seed = 7) {
        NewScene(seed);
        // Both entries are saved before Start, so the scene begins at this level.
        SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(level));
        SafePlayerPrefs::SetString("LevelNumber", std::to_string(level));
        Start();
        GameManager::Instance()->PlayLevel();
        GameManager::Instance()->LevelWin();
        return AppReviewManager::Instance()->requested();
    }
};
}  // namespace

TEST_F(ReviewRequestTest, TheThirdLevelWonAsksOnceAndTheFirstTwoNever) {
    EXPECT_FALSE(WinFrom(1));
    EXPECT_FALSE(WinFrom(2));
    EXPECT_TRUE(WinFrom(3));
    EXPECT_TRUE(Named("ReviewMessage")->activeSelf());
    // Later wins may ask, one time in three, and never twice in a run.
    int asked = 0;
    // Seeds 100 to 111 give twelve separate runs; the two bounds rule out asking at every win and
    // at none.
    for (int run = 0; run < 12; ++run) asked += WinFrom(10, 100 + static_cast<std::uint64_t>(run)) ? 1 : 0;
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 12);
}
