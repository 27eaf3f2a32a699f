/*
 * Runs the complete game session and checks how outside services show up in it: what starts with
 * the game, how the house banner, the review request and the test advert take touches, and what
 * the ads scenario command accepts. Start hands the session a test ad network and recording
 * backends; the tests drive it with presses, frames or scenario lines, then read the backends, the
 * scene's objects or the dumped state. The session is given plain pointers to those backends, so
 * it has to end before they do.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "core/GameManager.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/device/RecordingIntentLauncher.h"
#include "platform/device/RecordingNetworkReachability.h"
#include "platform/device/RecordingWebBrowser.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingNotificationScheduler.h"
#include "platform/sdk/TestAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElement.h"
#include "scenes/GameSession.h"
#include "services/AdManager.h"
#include "services/AppReviewManager.h"
#include "services/GameConfig.h"
#include "support/GameFixture.h"

namespace {
// The whole game scene on the desktop's test network, with recording backends for the rest.
class ServicesDesignTest : public GameFixture {
protected:
    void Start(std::uint64_t seed = 1) {
        // The old session goes first because the next line destroys the network it points to. The
        // network is new at each Start, while the recorders keep what earlier Starts of the same
        // test left in them.
        session.reset();
        ads = std::make_unique<TestAdNetwork>();
        SceneServices services;
        services.audio = &audio;
        services.vibrator = &vibrator;
        services.ads = ads.get();
        services.analytics = &analytics;
        services.notifications = &notifications;
        services.store = &store;
        services.web = &web;
        services.network = &network;
        session = std::make_unique<GameSession>(seed, services);
    }
    void TearDown() override {
        // The base class takes the save store away, so the session has to end while the store is
        // still in place.
        session.reset();
        GameFixture::TearDown();
    }
    Object* Named(const std::string& name) { return session->scene().FindObject(name); }
    Vector2 CentreOf(const std::string& name) { return Named(name)->GetComponent<UIElement>()->rect().center(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session->StepFrame();
    }
    // A start at which the house banner took the first advert moment.
    void StartWithHouseBanner() {
        // Whether the house banner shows depends on the seed, so sessions are built from seed 1
        // upwards until one has the banner up before any frame has run.
        for (std::uint64_t seed = 1; seed < 100; ++seed) {
            Start(seed);
            if (Named("BannerPanelObject")->activeInHierarchy()) return;
        }
        FAIL() << "no seed showed the house banner at start";
    }

    // Hides the fixture's recording network of the same name: in these tests, ads means the test
    // network.
    std::unique_ptr<TestAdNetwork> ads;
    RecordingAnalytics analytics;
    RecordingNotificationScheduler notifications;
    RecordingIntentLauncher store;
    RecordingWebBrowser web;
    RecordingNetworkReachability network;
    std::unique_ptr<GameSession> session;
};
}  // namespace

TEST_F(ServicesDesignTest, EveryServiceStartsWithTheGame) {
    Start();
    EXPECT_EQ(analytics.initializations, 1);
    EXPECT_EQ(notifications.pending.size(), 11u);
    EXPECT_EQ(ads->appId(), GameConfig::Current().appId);
    Frames(30);
    EXPECT_TRUE(ads->bannerVisible());
    const nlohmann::ordered_json a = session->DumpJson()["ads"];
    EXPECT_EQ(a["bannersLoaded"], 1);
    EXPECT_EQ(a["interstitialAsked"], 1);
    EXPECT_EQ(a["rewardedShown"], 0);
}

TEST_F(ServicesDesignTest, TheHouseBannerTakesTouchesAndItsCloseControlHidesItInTheFrameOfTheClick) {
    StartWithHouseBanner();
    EXPECT_TRUE(AdManager::Instance()->IsBlockingBoard());
    // A finger where the attack control lies touches the banner's shade, not the control.
    session->scene().input().PushPress(CentreOf("AttackButton"));
    // Press and release get a frame each, so the session meets them as two separate steps of one
    // click.
    Frames(1);
    session->scene().input().PushRelease();
    Frames(1);
    EXPECT_EQ(GameManager::Instance()->gameStatus(), GameManager::GameStatus::Idle);

    session->scene().input().PushPress(CentreOf("BannerCloseButton"));
    Frames(1);
    // The press alone must leave the banner up; the release completes the click, and that same
    // frame hides it.
    EXPECT_TRUE(Named("BannerPanelObject")->activeInHierarchy());
    session->scene().input().PushRelease();
    Frames(1);
    EXPECT_FALSE(Named("BannerPanelObject")->activeInHierarchy());
    EXPECT_FALSE(AdManager::Instance()->IsBlockingBoard());
    // Closing the banner must not count as following it, which would open a page.
    EXPECT_TRUE(web.opened.empty());
}

TEST_F(ServicesDesignTest, TheReviewRequestsControls) {
    Start();
    AppReviewManager::Instance()->RequestReview();
    EXPECT_TRUE(AppReviewManager::Instance()->IsBlockingBoard());
    session->scene().input().PushPress(CentreOf("ReviewCloseButton"));
    Frames(1);
    session->scene().input().PushRelease();
    Frames(1);
    EXPECT_FALSE(Named("ReviewMessage")->activeInHierarchy());
    EXPECT_TRUE(store.started.empty());

    // A second session tries the other control. The store recorder is not cleared in between, so
    // the empty check above is what ties the single launch below to this click.
    Start();
    AppReviewManager::Instance()->RequestReview();
    std::ostringstream out;
    ScenarioRunner runner(*session, out);
    GameSession::RegisterCommands(runner);
    std::string error;
    ASSERT_TRUE(runner.RunLine("click ReviewButton", 1, error)) << error;
    EXPECT_FALSE(Named("ReviewMessage")->activeInHierarchy());
    ASSERT_EQ(store.started.size(), 1u);
    EXPECT_EQ(store.started[0].package, "com.farsitel.bazaar");
}

TEST_F(ServicesDesignTest, EveryControlStaysClearOfTheAdvertBanner) {
    Start();
    for (Button* b : session->scene().FindAll<Button>()) {
        UIElement* e = b->gameObject().GetComponent<UIElement>();
        ASSERT_NE(e, nullptr) << b->gameObject().name();
        // The advert banner takes the heights from 0 to kBannerHeight, so a control's lower edge
        // may touch its top but not go below it.
        EXPECT_GE(e->rect().min.y, TestAdNetwork::kBannerHeight) << b->gameObject().name();
    }
}

TEST_F(ServicesDesignTest, TheAdsScenarioCommand) {
    Start();
    std::ostringstream out;
    ScenarioRunner runner(*session, out);
    GameSession::RegisterCommands(runner);
    std::string error;
    EXPECT_FALSE(runner.ValidateAll({"ads", "ads maybe", "ads reward close"}, error));
    // ValidateAll gives one answer for a whole list, so a single bad line is tried alone to tie
    // the usage message to it.
    EXPECT_FALSE(runner.ValidateAll({"ads maybe"}, error));
    EXPECT_NE(error.find("usage: ads reward|close|none"), std::string::npos) << error;
    // After 61 seconds without answers the count is still 0; once the mode changes, a banner loads
    // within 0.6 seconds in the same session, so the game has kept asking.
    ASSERT_TRUE(runner.RunLines({"ads none", "seconds 61"}, error)) << error;
    EXPECT_EQ(ads->mode(), TestAdNetwork::Mode::None);
    EXPECT_EQ(session->DumpJson()["ads"]["bannersLoaded"], 0);
    ASSERT_TRUE(runner.RunLines({"ads close", "seconds 0.6"}, error)) << error;
    EXPECT_EQ(session->DumpJson()["ads"]["bannersLoaded"], 1);

    // A run whose network is not the test network refuses the command.
    session.reset();
    SceneServices none;
    session = std::make_unique<GameSession>(1, none);
    ScenarioRunner plain(*session, out);
    GameSession::RegisterCommands(plain);
    EXPECT_FALSE(plain.RunLine("ads reward", 1, error));
    EXPECT_NE(error.find("takes no scenario answers"), std::string::npos) << error;
}

// The test network's showings are on the game's canvas, over everything, headless as in the window:
// the advert takes every touch, counts down and closes from its control, paying nothing then.
TEST_F(ServicesDesignTest, TheTestAdvertCoversTheGameAndClosesFromItsControl) {
    Start();
    Frames(30);
    EXPECT_TRUE(Named("TestBanner")->activeInHierarchy());
    EXPECT_FALSE(Named("TestAdvert")->activeInHierarchy());
    std::vector<AdReward> heard;
    // Collecting the results lets the end of the test tell one unpaid closing from no report at
    // all.
    ads->AddRewardedListener([&](const AdReward& r) { heard.push_back(r); });
    ads->Show(GameConfig::Current().rewardedAdId);
    // Something the canvas gains while the advert is up still lies under it.
    Object* late = session->scene().CreateObject("LateOverlay", Named("Canvas"));
    late->AddComponent<Image>()->size = Vector2(1080.0f, 1920.0f);
    // LateOverlay joined the canvas after the advert, so this frame has to leave the advert last
    // again: with n children, at index n - 1.
    Frames(1);
    Object* advert = Named("TestAdvert");
    ASSERT_TRUE(advert->activeInHierarchy());
    EXPECT_EQ(advert->transform().GetSiblingIndex(), Named("Canvas")->transform().childCount() - 1);
    EXPECT_EQ(Named("TestAdvertKindText")->GetComponent<Text>()->text(), "Rewarded video");
    EXPECT_EQ(Named("TestAdvertCountdownText")->GetComponent<Text>()->text(), "Reward in 1");

    std::ostringstream out;
    ScenarioRunner runner(*session, out);
    GameSession::RegisterCommands(runner);
    std::string error;
    // The line itself runs without error although the advert takes the touch, so the game status,
    // not the return value, shows that the attack did not start.
    ASSERT_TRUE(runner.RunLine("click AttackButton", 1, error)) << error;
    EXPECT_EQ(GameManager::Instance()->gameStatus(), GameManager::GameStatus::Idle) << "the advert took the touch";
    ASSERT_TRUE(runner.RunLine("click TestAdvertCloseButton", 2, error)) << error;
    Frames(1);
    EXPECT_FALSE(advert->activeInHierarchy());
    ASSERT_EQ(heard.size(), 1u);
    // Closing early is still reported to listeners, once, but as not earned.
    EXPECT_FALSE(heard[0].earned);
}
