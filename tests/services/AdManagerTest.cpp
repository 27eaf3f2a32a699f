/*
 * Runs the advertising manager in a small scene against one of two networks: a recording one,
 * whose loads and closings the test sets by hand, and a timed one that moves on with the frames.
 * Build wires the scene and begins it, and beginning it already asks for a rewarded advert and a
 * banner and makes one interstitial moment, so later counts start from there. Closings come back
 * through the listener the manager registers, and the fixture's counter shows how often a reward
 * was paid. The network has to be made before the scene that uses it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/RecordingWebBrowser.h"
#include "platform/sdk/AdNetworkPump.h"
#include "platform/sdk/RecordingAdNetwork.h"
#include "platform/sdk/TestAdNetwork.h"
#include "services/AdManager.h"
#include "services/AppReviewManager.h"
#include "services/GameConfig.h"
#include "services/ZintraAdManager.h"
#include "support/GameFixture.h"

namespace {
// The advertising manager with its house banner on a network of the test's choice.
class AdManagerTest : public GameFixture {
protected:
    // Ends any earlier scene before making the next, so a test can build several in a row. The
    // seed fixes the scene's random choices, among them whether the first advert moment goes to
    // the house banner.
    void Build(AdNetwork* network, std::uint64_t seed = 7, bool pump = false) {
        scene.reset();
        SceneServices services;
        services.audio = &audio;
        services.vibrator = &vibrator;
        services.ads = network;
        services.web = &web;
        scene = std::make_unique<Scene>("Test", seed, services);
        // Only the timed network needs the pump, which advances it with the frames; the recording
        // one changes when the test calls it.
        if (pump) scene->AddSystem<AdNetworkPump>(network);
        AddGameManager();
        review = scene->CreateObject("AppReviewManager")->AddComponent<AppReviewManager>();
        ads = scene->CreateObject("AdManager")->AddComponent<AdManager>();
        zintra = scene->CreateObject("ZintraAdManager")->AddComponent<ZintraAdManager>();
        zintra->bannerPanelObject = scene->CreateObject("BannerPanelObject");
        zintra->bannerObject1 = scene->CreateObject("BannerObject1", zintra->bannerPanelObject);
        zintra->bannerObject2 = scene->CreateObject("BannerObject2", zintra->bannerPanelObject);
        zintra->bannerPanelObject->SetActive(false);
        // This link has to be set before Begin, because the first advert moment comes during the
        // start and may already want the house banner.
        ads->zintraAdManager = zintra;
        scene->Begin();
    }
    // Runs until the scene's clock has passed t seconds.
    void RunUntil(double t) {
        while (scene->time() + 1e-9 < t) Frames(1);
    }
    // Gives the house banner its one showing of the run, so that every later moment goes to the network.
    void ShowHouseBanner() {
        // ShowBanner may decline a call, so it is repeated until it shows. The early return
        // matters: the banner has one showing a run, and once that is spent the loop could go on
        // without end.
        if (zintra->wasShown()) return;
        while (!zintra->ShowBanner()) {
        }
    }

    // A fresh network for the next scene; the network outlives the scene that uses it, as in the game.
    RecordingAdNetwork& NewRecordingNetwork() {
        // The scene goes first because its manager still holds the old network and takes its
        // listener off it when destroyed; replacing the network earlier would leave that manager
        // with a dangling pointer.
        scene.reset();
        recording = std::make_unique<RecordingAdNetwork>();
        return *recording;
    }
    TestAdNetwork& NewTestNetwork() {
        scene.reset();
        test = std::make_unique<TestAdNetwork>();
        return *test;
    }

    const GameConfig& config = GameConfig::Current();
    std::unique_ptr<RecordingAdNetwork> recording;
    std::unique_ptr<TestAdNetwork> test;
    RecordingWebBrowser web;
    AppReviewManager* review = nullptr;
    AdManager* ads = nullptr;
    ZintraAdManager* zintra = nullptr;
    // Counts payments over the whole test, not per scene, so a test that builds several scenes
    // sets it back to 0 itself.
    int paid = 0;
    Action<> pay = [this] { ++paid; };
};
}  // namespace

TEST_F(AdManagerTest, StartConfiguresRequestsAndMakesTheFirstAdvertMoment) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net, 3);
    EXPECT_EQ(net.configured, std::vector<std::string>{config.appId});
    EXPECT_EQ(net.rewardedRequests, std::vector<std::string>{config.rewardedAdId});
    EXPECT_EQ(net.listeners.size(), 1u);
    ASSERT_EQ(net.banners.size(), 1u);
    EXPECT_EQ(net.banners[0].placement, config.bannerAdId);
    EXPECT_TRUE(net.banners[0].loading);
    // The count covers moments asked for, whoever takes them, so it is 1 even if the house banner
    // took the first.
    EXPECT_EQ(ads->stats().interstitialAsked, 1);
    // The first moment either showed the house banner or asked the network for an interstitial.
    EXPECT_EQ(ads->stats().houseBannerShown + static_cast<int>(net.interstitialRequests.size()), 1);
}

TEST_F(AdManagerTest, OneRewardPerShowingHoweverManyReportsArrive) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net);
    // Attempts with nothing ready ask again, and never add a listener.
    for (int i = 0; i < 3; ++i) ads->ShowRewardedAd(pay);
    // One request from the start and one from each of the three attempts make four.
    EXPECT_EQ(net.rewardedRequests.size(), 4u);
    EXPECT_TRUE(net.shows.empty());
    EXPECT_EQ(net.listeners.size(), 1u);
    // The network reports an earned reward although nothing was shown. It must find no reward
    // waiting from the three failed attempts.
    net.CloseRewarded(true);
    EXPECT_EQ(paid, 0) << "a dropped attempt is never paid";

    net.loaded.insert(config.rewardedAdId);
    ads->ShowRewardedAd(pay);
    ASSERT_EQ(net.shows, std::vector<std::string>{config.rewardedAdId});
    // Two listeners hear one closing: the second report must not pay again.
    AdNetwork::Listener second = net.listeners.begin()->second;
    // A copy of the manager's own listener under a second key makes each closing arrive twice. The
    // two closings below therefore bring four reports for one showing, and only the first may pay.
    net.listeners[99] = second;
    net.CloseRewarded(true);
    net.CloseRewarded(true);
    EXPECT_EQ(paid, 1);

    // The next showing pays again.
    net.loaded.insert(config.rewardedAdId);
    ads->ShowRewardedAd(pay);
    net.CloseRewarded(true);
    EXPECT_EQ(paid, 2);
    // The figures follow showings, not reports: three closings heard by two listeners still count
    // as two shown and two earned.
    EXPECT_EQ(ads->stats().rewardedShown, 2);
    EXPECT_EQ(ads->stats().rewardedEarned, 2);
}

TEST_F(AdManagerTest, AClosedAdvertPaysNothing) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net);
    net.loaded.insert(config.rewardedAdId);
    ads->ShowRewardedAd(pay);
    net.CloseRewarded(false);
    EXPECT_EQ(paid, 0);
    // Shown and earned are counted apart, so an advert closed early raises the first and leaves
    // the second at 0.
    EXPECT_EQ(ads->stats().rewardedShown, 1);
    EXPECT_EQ(ads->stats().rewardedEarned, 0);
}

TEST_F(AdManagerTest, ARewardThatAsksForTheNextAdvertLeavesThatShowingToBePaid) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net);
    int second = 0;
    Action<> paySecond = [&] { ++second; };
    net.loaded.insert(config.rewardedAdId);
    // This reward runs while the first closing is still being reported. The manager has to let go
    // of the first reward before calling it; clearing it afterwards would throw away paySecond,
    // which was stored during the call.
    ads->ShowRewardedAd([&] {
        ++paid;
        net.loaded.insert(config.rewardedAdId);
        ads->ShowRewardedAd(paySecond);
    });
    net.CloseRewarded(true);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(net.shows.size(), 2u);
    net.CloseRewarded(true);
    // The second closing pays only the second reward; the first is not kept and run again.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(second, 1) << "the showing begun inside the reward is paid when it is earned";
}

TEST_F(AdManagerTest, InterstitialGoesToTheHouseBannerAtMostOncePerRun) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net, 11);
    for (int i = 0; i < 40; ++i) {
        // The advert is made ready on even turns only, so the loop meets both a ready network and
        // one that has to be asked.
        if (i % 2 == 0) net.loaded.insert(config.interstitialAdId);
        ads->ShowInterstitialAd();
    }
    const AdManager::Stats& s = ads->stats();
    // The 40 calls of the loop and the moment made at the start.
    EXPECT_EQ(s.interstitialAsked, 41);
    EXPECT_EQ(s.houseBannerShown, 1);
    // Every other moment went to the network: shown when ready, asked for otherwise.
    EXPECT_EQ(static_cast<int>(net.shows.size()), s.interstitialShown);
    // Of 41 moments the house banner took one. The other 40 each end as a showing or a request, so
    // the two counts must add up to that.
    EXPECT_EQ(s.interstitialShown + static_cast<int>(net.interstitialRequests.size()), 40);
    EXPECT_GT(s.interstitialShown, 0);
    // Exactly one of the two pictures shows on the panel.
    EXPECT_TRUE(zintra->bannerPanelObject->activeSelf());
    EXPECT_NE(zintra->bannerObject1->activeSelf(), zintra->bannerObject2->activeSelf());
}

TEST_F(AdManagerTest, HouseBannerBlocksTheBoardUntilClosed) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net);
    // The moment made at the start may already have opened the house banner, so the free board is
    // checked only when it has not.
    if (!zintra->wasShown()) {
        EXPECT_FALSE(ads->IsBlockingBoard());
    }
    ShowHouseBanner();
    EXPECT_TRUE(ads->IsBlockingBoard());
    zintra->CloseBanner();
    EXPECT_FALSE(ads->IsBlockingBoard());
    net.showing = true;
    EXPECT_TRUE(ads->IsBlockingBoard()) << "a full-screen advert covers the board too";
}

TEST_F(AdManagerTest, BannerIsRenewedEveryMinuteAndOnlyTheCurrentOneShows) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net);
    ASSERT_EQ(net.banners.size(), 1u);
    // Banner numbers given to the recording network start at 1, while the vector starts at 0:
    // banner 1 is banners[0].
    net.CompleteBannerLoad(1);
    EXPECT_TRUE(net.banners[0].shown);
    EXPECT_EQ(ads->stats().bannersLoaded, 1);

    // The two times stand close on either side of the 60 s mark, so a renewal that comes early or
    // late fails.
    RunUntil(59.9);
    EXPECT_EQ(net.banners.size(), 1u);
    RunUntil(60.01);
    ASSERT_EQ(net.banners.size(), 2u);
    EXPECT_TRUE(net.banners[0].destroyed) << "a loaded banner goes before its replacement";
    // Banner 2 never loads; the next pass removes it all the same.
    RunUntil(120.01);
    ASSERT_EQ(net.banners.size(), 3u);
    EXPECT_TRUE(net.banners[1].destroyed);
    // Three banners have been made and two destroyed, so one is left however the earlier loads
    // went.
    EXPECT_EQ(net.LiveBanners(), 1);

    // Banner 2's load completes late, while banner 3 has not loaded: nothing shows.
    net.CompleteBannerLoad(2);
    // A late report must be matched to the banner it belongs to. A manager that showed its current
    // banner on any completed load would show banner 3 here, before it is ready.
    EXPECT_FALSE(net.banners[2].shown);
    EXPECT_FALSE(net.banners[1].shown);
    EXPECT_EQ(ads->stats().bannersLoaded, 1);
    net.CompleteBannerLoad(3);
    EXPECT_TRUE(net.banners[2].shown);
    EXPECT_EQ(ads->stats().bannersLoaded, 2);
}

TEST_F(AdManagerTest, TheNetworkForgetsTheManagerWithItsScene) {
    RecordingAdNetwork& net = NewRecordingNetwork();
    Build(&net);
    scene.reset();
    // The network lives longer than the scene, so a listener left behind would call into a
    // destroyed manager at the next closing.
    EXPECT_TRUE(net.listeners.empty());
    EXPECT_EQ(net.LiveBanners(), 0);
    net.CloseRewarded(true);  // nobody is left to hear it
}

// The desktop test network, driven by frame time as the game drives it.
TEST_F(AdManagerTest, TestNetworkPaysOnlyAShowingWatchedToTheEnd) {
    struct Case {
        TestAdNetwork::Mode mode;
        int paid;
    };
    // Each mode gets a fresh network and scene, so neither an advert nor a count carries over from
    // the case before.
    for (const Case c : {Case{TestAdNetwork::Mode::Reward, 1}, Case{TestAdNetwork::Mode::Close, 0}}) {
        TestAdNetwork& net = NewTestNetwork();
        Build(&net, 7, true);
        paid = 0;
        net.SetMode(c.mode);
        // Half a second gives the timed network room to load the advert that was requested at the
        // start.
        RunUntil(0.5);
        ads->ShowRewardedAd(pay);
        ASSERT_TRUE(net.IsShowing());
        EXPECT_TRUE(ads->IsBlockingBoard());
        // The showing began at 0.5 s and lasts about one second: still open at 1.48 s, closed by
        // 1.51 s.
        RunUntil(1.48);
        EXPECT_EQ(paid, 0) << "nothing is paid before the showing closes";
        RunUntil(1.51);
        EXPECT_FALSE(net.IsShowing());
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(ads->stats().rewardedEarned, c.paid);
    }
}

TEST_F(AdManagerTest, NothingLoadsUnderAdsNone) {
    TestAdNetwork& net = NewTestNetwork();
    // The mode is set before Build so that the requests made during the start already meet a
    // network that loads nothing.
    net.SetMode(TestAdNetwork::Mode::None);
    Build(&net, 7, true);
    // Seventy seconds take in the banner's renewal at 60 s, so a repeated request is covered as
    // well as the first.
    RunUntil(70.0);
    ads->ShowRewardedAd(pay);
    // With the house banner's one showing spent, the interstitial moment that follows has to go to
    // the network.
    ShowHouseBanner();
    ads->ShowInterstitialAd();
    RunUntil(72.0);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(net.bannerVisible());
    const AdManager::Stats& s = ads->stats();
    EXPECT_EQ(s.rewardedShown, 0);
    EXPECT_EQ(s.interstitialShown, 0);
    EXPECT_EQ(s.bannersLoaded, 0);

    // Back to adverts: what was asked for starts loading.
    net.SetMode(TestAdNetwork::Mode::Reward);
    // No new request is made after the change of mode; the pending ones need only these 0.6 s to
    // load.
    RunUntil(72.6);
    EXPECT_TRUE(net.bannerVisible());
    EXPECT_EQ(ads->stats().bannersLoaded, 1);
    ads->ShowRewardedAd(pay);
    // The showing starts at 72.6 s, so 1.1 s more is enough for it to end and pay.
    RunUntil(73.7);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, HouseBannerDownloadOpensTheStorePageThenCloses) {
    struct Case {
        AppReviewManager::StoreType store;
        std::vector<std::string> opened;
    };
    const std::vector<Case> cases{{AppReviewManager::StoreType::Bazaar, {config.bazaarPage}},
                                  {AppReviewManager::StoreType::Myket, {config.myketPage}},
                                  {static_cast<AppReviewManager::StoreType>(5), {}}};
    for (const Case& c : cases) {
        RecordingAdNetwork& net = NewRecordingNetwork();
        web.opened.clear();
        Build(&net);
        review->currentStore = c.store;
        // The panel is opened directly rather than through ShowBanner, so the test depends neither
        // on chance nor on whether the start used up the showing.
        zintra->bannerPanelObject->SetActive(true);
        zintra->Download();
        EXPECT_EQ(web.opened, c.opened);
        Frames(14);  // 0.23 s
        EXPECT_TRUE(zintra->bannerPanelObject->activeSelf());
        // Sixteen frames are about 0.27 s, so the panel closes roughly a quarter of a second after
        // the press.
        Frames(2);
        EXPECT_FALSE(zintra->bannerPanelObject->activeSelf());
    }
}
