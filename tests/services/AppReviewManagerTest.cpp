/*
 * Checks when the review message appears and what accepting it sends to the store. Each Build
 * makes a new scene and manager and so stands for a new run of the game, which is how the
 * once-a-run limit is tested. The message's active flag shows whether the player was asked, and
 * the recording launcher keeps the intents that were started. The launcher and browser belong to
 * the fixture and outlast each scene, so a test with several cases clears their records itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BuildSettings.h"
#if WARMERGE_DESKTOP_SERVICES
#include "platform/device/DesktopIntentLauncher.h"
#endif
#include "platform/device/RecordingIntentLauncher.h"
#include "platform/device/RecordingWebBrowser.h"
#include "services/AppReviewManager.h"
#include "support/GameFixture.h"

namespace {
class AppReviewManagerTest : public GameFixture {
protected:
    void Build(std::uint64_t seed = 7) {
        scene.reset();
        SceneServices services;
        services.store = &launcher;
        services.web = &web;
        scene = std::make_unique<Scene>("Test", seed, services);
        AddGameManager();
        review = scene->CreateObject("AppReviewManager")->AddComponent<AppReviewManager>();
        review->reviewMessage = scene->CreateObject("ReviewMessage");
        // The message is hidden before Begin, so seeing it active later means that a request
        // opened it.
        review->reviewMessage->SetActive(false);
        scene->Begin();
    }
    bool shown() const { return review->reviewMessage->activeSelf(); }

    RecordingIntentLauncher launcher;
    RecordingWebBrowser web;
    AppReviewManager* review = nullptr;
};
}  // namespace

TEST_F(AppReviewManagerTest, RequestShowsTheMessageOnceARun) {
    Build();
    review->RequestReview();
    EXPECT_TRUE(shown());
    EXPECT_TRUE(review->IsBlockingBoard());
    review->CloseReview();
    EXPECT_FALSE(review->IsBlockingBoard());
    review->RequestReview();
    // Each random request would show the message about one time in three. If the limit failed, 30
    // tries would all miss with a chance of (2/3)^30, about 5 in a million.
    for (int i = 0; i < 30; ++i) review->RandomRequestReview();
    EXPECT_FALSE(shown()) << "asked once this run already";
    // A new run asks again.
    Build();
    review->RequestReview();
    EXPECT_TRUE(shown());
}

TEST_F(AppReviewManagerTest, RandomRequestShowsAboutOneTimeInThreeAndThenNeverAgain) {
    int shownRuns = 0;
    // The seeds are fixed, so the 300 runs give the same count each time and the result does not
    // vary between test runs.
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        Build(seed);
        review->RandomRequestReview();
        if (!shown()) continue;
        ++shownRuns;
        review->CloseReview();
        for (int i = 0; i < 10; ++i) review->RandomRequestReview();
        EXPECT_FALSE(shown()) << "seed " << seed;
    }
    // The tolerance accepts from 76 to 124 shown runs out of 300, around the expected 100.
    EXPECT_NEAR(shownRuns / 300.0, 1.0 / 3.0, 0.08);
}

TEST_F(AppReviewManagerTest, ReviewClosesTheMessageAndStartsTheStoresIntent) {
    struct Case {
        AppReviewManager::StoreType store;
        std::vector<std::string> intent;  // action, data, package; empty for none
    };
    const std::vector<Case> cases{
        {AppReviewManager::StoreType::Bazaar,
         {"android.intent.action.EDIT", "bazaar://details?id=com.example.merge", "com.farsitel.bazaar"}},
        {AppReviewManager::StoreType::Myket,
         {"android.intent.action.VIEW", "myket://comment?id=com.example.merge", "ir.mservices.market"}},
        {static_cast<AppReviewManager::StoreType>(2), {}},
    };
    for (const Case& c : cases) {
        launcher.started.clear();
        // The intent's link must carry this package name as its id, as the expected strings above
        // show.
        launcher.package = "com.example.merge";
        Build();
        review->currentStore = c.store;
        review->RequestReview();
        review->Review();
        EXPECT_FALSE(shown());
        // For a store outside the named ones the message still closes, but no intent is started.
        if (c.intent.empty()) {
            EXPECT_TRUE(launcher.started.empty());
            continue;
        }
        ASSERT_EQ(launcher.started.size(), 1u);
        const Intent& i = launcher.started[0];
        EXPECT_EQ((std::vector<std::string>{i.action, i.data, i.package}), c.intent);
    }
}

TEST_F(AppReviewManagerTest, AStoreIntentThatNoAppTakesIsDroppedAndTheGameGoesOn) {
    launcher.appInstalled = false;
    Build();
    review->RequestReview();
    review->Review();
    // The launcher records the attempt even though no app takes it, so one entry means the intent
    // was tried once and not repeated.
    EXPECT_EQ(launcher.started.size(), 1u);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(web.opened.empty()) << "nothing else is tried in its place";
    Frames(5);
    review->RequestReview();
    EXPECT_FALSE(shown()) << "the run's one request has been made";

#if WARMERGE_DESKTOP_SERVICES
    // The desktop has no store app at all: the intent is logged and taken by nobody.
    DesktopIntentLauncher desktop;
    // False means that no app took the intent, the same answer the game must cope with above.
    EXPECT_FALSE(desktop.StartActivity(Intent{Intent::ACTION_EDIT, "bazaar://details?id=x", "com.farsitel.bazaar"}));
    EXPECT_EQ(desktop.packageName(), DesktopIntentLauncher::kPackageName);
#endif
}
