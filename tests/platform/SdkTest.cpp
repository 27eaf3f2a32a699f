/*
 * Runs the test advert network frame by frame and, where the desktop services are built in, the
 * desktop's notification list and web browser opener. For adverts, a scene system pumps the
 * network once the scene steps, so times are counted in frames of 1/60 s and results arrive
 * through listeners during a Step. The notification tests replace the clock with a number they
 * move by hand and read the saved file back. The opener tests start a small script that records
 * its arguments.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "BuildSettings.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/AdNetworkPump.h"
#include "platform/sdk/TestAdNetwork.h"
#if WARMERGE_DESKTOP_SERVICES
#include "platform/device/DesktopWebBrowser.h"
#include "platform/sdk/DesktopNotificationScheduler.h"
#endif
#include "support/TempDir.h"

namespace {
constexpr double kDt = 1.0 / 60.0;

// A file that cannot be opened gives an empty string, not an error. The desktop tests below are
// its callers, so a build without them leaves it unused.
[[maybe_unused]] std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The test network on a scene's frames, as the game runs it.
struct NetworkOnFrames {
    explicit NetworkOnFrames(TestAdNetwork::Timing timing = TestAdNetwork::Timing()) : net(timing) {
        scene.AddSystem<AdNetworkPump>(&net);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kDt);
    }
    // Declared before scene because the pump in the scene holds a pointer to it. Members are
    // destroyed in reverse order, so the scene and its pump go first.
    TestAdNetwork net;
    Scene scene{"Ads", 1};
    std::vector<AdReward> heard;
};
}  // namespace

TEST(TestAdNetwork, AdvertsLoadHalfASecondAfterTheRequestAndShowingsCloseASecondAfterTheStart) {
    struct Case {
        TestAdNetwork::Mode mode;
        bool earned;
    };
    for (const Case c : {Case{TestAdNetwork::Mode::Reward, true}, Case{TestAdNetwork::Mode::Close, false}}) {
        NetworkOnFrames f;
        f.net.SetMode(c.mode);
        f.net.AddRewardedListener([&](const AdReward& r) { f.heard.push_back(r); });
        f.net.RequestRewarded("R");
        // 29 frames are about 0.483 s, one short of the half second a load takes.
        f.Frames(29);
        EXPECT_FALSE(f.net.IsLoaded("R"));
        f.Frames(1);  // 0.5 s
        ASSERT_TRUE(f.net.IsLoaded("R"));
        f.net.Show("R");
        EXPECT_TRUE(f.net.IsShowing());
        EXPECT_FALSE(f.net.IsLoaded("R")) << "a showing uses its advert up";
        f.Frames(30);
        ASSERT_TRUE(f.net.showing());
        EXPECT_NEAR(f.net.showing()->secondsLeft, 0.5, 1e-6) << "the overlay's countdown";
        // Together with the 30 frames before, this makes 59 of the 60 a showing lasts, so the
        // listener must not have been called yet. The next frame closes the advert and reports it
        // in the same Step.
        f.Frames(29);
        EXPECT_TRUE(f.heard.empty());
        f.Frames(1);
        EXPECT_FALSE(f.net.IsShowing());
        ASSERT_EQ(f.heard.size(), 1u);
        EXPECT_EQ(f.heard[0].placement, "R");
        // Both modes report exactly one result per showing. A showing that pays nothing is still
        // reported, with earned false, so a game waiting for the result can go on.
        EXPECT_EQ(f.heard[0].earned, c.earned);
        // The network prepares the placement again by itself.
        f.Frames(30);
        EXPECT_TRUE(f.net.IsLoaded("R"));
    }
}

TEST(TestAdNetwork, ClosingEarlyPaysNothingAndIsHeardInALaterFrame) {
    NetworkOnFrames f;
    f.net.AddRewardedListener([&](const AdReward& r) { f.heard.push_back(r); });
    f.net.RequestRewarded("R");
    f.Frames(30);
    f.net.Show("R");
    f.Frames(10);
    // Ten of the 60 frames have passed. The mode is still Reward, so the early close alone is what
    // costs the reward. The result is kept back until the next frame, so a listener does not run
    // in the middle of the caller's own code.
    f.net.CloseShowing();
    EXPECT_TRUE(f.heard.empty()) << "never inside the call";
    f.Frames(1);
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_FALSE(f.heard[0].earned);
}

// A player at the window: a rewarded showing runs five seconds and pays only when watched to the
// end; an interstitial also runs five seconds, and its close control works only after two.
TEST(TestAdNetwork, APlayerAtTheWindowWatchesFiveSecondsAndMaySkipAnInterstitialAfterTwo) {
    for (const bool closeEarly : {false, true}) {
        SCOPED_TRACE(closeEarly ? "closed at 4.9 s" : "watched to the end");
        NetworkOnFrames f(TestAdNetwork::Interactive());
        f.net.AddRewardedListener([&](const AdReward& r) { f.heard.push_back(r); });
        f.net.RequestRewarded("R");
        f.Frames(30);
        f.net.Show("R");
        ASSERT_TRUE(f.net.showing());
        EXPECT_DOUBLE_EQ(f.net.showing()->length, 5.0);
        EXPECT_EQ(f.net.showing()->secondsToClosable, 0.0) << "a rewarded advert may be closed at once";
        // 294 frames are 4.9 s of the five. After one more frame the closed advert is gone and the
        // watched one still runs. The five frames after that bring the watched one to 300 and show
        // that the closed one is not reported a second time.
        f.Frames(294);
        if (closeEarly) f.net.CloseShowing();
        f.Frames(1);
        EXPECT_EQ(f.net.IsShowing(), !closeEarly);
        f.Frames(5);
        EXPECT_FALSE(f.net.IsShowing());
        ASSERT_EQ(f.heard.size(), 1u);
        EXPECT_EQ(f.heard[0].earned, !closeEarly);
    }

    NetworkOnFrames f(TestAdNetwork::Interactive());
    f.net.RequestInterstitial("I");
    f.Frames(30);
    f.net.Show("I");
    // One frame short of the 120 that make two seconds, so the close control is still locked.
    f.Frames(119);
    ASSERT_TRUE(f.net.showing());
    EXPECT_NEAR(f.net.showing()->secondsToClosable, 1.0 / 60.0, 1e-6);
    // A close that comes too early is dropped, not remembered: the control opens during the next
    // frame, yet the advert stays until it is closed again.
    f.net.CloseShowing();
    f.Frames(1);
    ASSERT_TRUE(f.net.IsShowing()) << "closed before two seconds, it stays";
    EXPECT_EQ(f.net.showing()->secondsToClosable, 0.0);
    f.net.CloseShowing();
    f.Frames(1);
    EXPECT_FALSE(f.net.IsShowing());
    // Left alone, it ends by itself after five seconds.
    f.Frames(30);
    // Needs no new request, because the network began to load the placement again when the last
    // showing closed.
    f.net.Show("I");
    f.Frames(299);
    EXPECT_TRUE(f.net.IsShowing());
    f.Frames(1);
    EXPECT_FALSE(f.net.IsShowing());
}

TEST(TestAdNetwork, NothingOfAnyKindLoadsUnderNone) {
    NetworkOnFrames f;
    f.net.RequestRewarded("R");
    f.Frames(30);
    ASSERT_TRUE(f.net.IsLoaded("R"));
    f.net.SetMode(TestAdNetwork::Mode::None);
    EXPECT_FALSE(f.net.IsLoaded("R")) << "what was ready is gone";
    f.net.Show("R");
    EXPECT_FALSE(f.net.IsShowing());
    // A request made under None is not lost. It loads nothing during the 600 frames, but is taken
    // up once the mode changes. The same holds for the banner and for R, whose ready advert was
    // thrown away.
    f.net.RequestInterstitial("I");
    int loads = 0;
    const AdNetwork::BannerHandle banner =
        f.net.CreateBanner("B", AdNetwork::BannerSize::Standard, AdNetwork::BannerPosition::Bottom);
    f.net.SetBannerLoadedCallback(banner, [&] { ++loads; });
    f.net.LoadBanner(banner);
    f.Frames(600);
    EXPECT_FALSE(f.net.IsLoaded("R"));
    EXPECT_FALSE(f.net.IsLoaded("I"));
    EXPECT_EQ(loads, 0);
    f.net.ShowBanner(banner);
    EXPECT_FALSE(f.net.bannerVisible());

    f.net.SetMode(TestAdNetwork::Mode::Close);
    // Half a second, the usual load time, counted from the change of mode. Nothing is requested
    // again in between.
    f.Frames(30);
    EXPECT_TRUE(f.net.IsLoaded("R"));
    EXPECT_TRUE(f.net.IsLoaded("I"));
    EXPECT_EQ(loads, 1);
}

TEST(TestAdNetwork, BannersLoadShowAndForgetTheirCallbackWhenDestroyed) {
    NetworkOnFrames f;
    std::vector<AdNetwork::BannerHandle> loaded;
    auto make = [&] {
        const AdNetwork::BannerHandle b =
            f.net.CreateBanner("B", AdNetwork::BannerSize::Standard, AdNetwork::BannerPosition::Bottom);
        // The handle is captured by value because b is a local of this lambda and is gone when the
        // load is reported.
        f.net.SetBannerLoadedCallback(b, [&, b] { loaded.push_back(b); });
        f.net.LoadBanner(b);
        return b;
    };
    const AdNetwork::BannerHandle first = make();
    f.Frames(30);
    ASSERT_EQ(loaded, std::vector<AdNetwork::BannerHandle>{first});
    EXPECT_FALSE(f.net.bannerVisible()) << "a loaded banner shows when it is told to";
    f.net.ShowBanner(first);
    EXPECT_TRUE(f.net.bannerVisible());

    const AdNetwork::BannerHandle second = make();
    // The first banner is on screen and the second still loading, so this covers both states. The
    // 60 frames that follow are twice the load time, enough for a forgotten load to show up.
    f.net.DestroyBanner(first);
    f.net.DestroyBanner(second);
    EXPECT_FALSE(f.net.bannerVisible());
    f.Frames(60);
    EXPECT_EQ(loaded.size(), 1u) << "a destroyed banner's load is never reported";
    f.net.ShowBanner(second);
    EXPECT_FALSE(f.net.bannerVisible());
}

TEST(TestAdNetwork, ScenarioModeNames) {
    EXPECT_EQ(TestAdNetwork::ParseMode("reward"), TestAdNetwork::Mode::Reward);
    EXPECT_EQ(TestAdNetwork::ParseMode("close"), TestAdNetwork::Mode::Close);
    EXPECT_EQ(TestAdNetwork::ParseMode("none"), TestAdNetwork::Mode::None);
    // Names must match exactly, including case. Anything else gives an empty result and not a
    // default mode.
    EXPECT_FALSE(TestAdNetwork::ParseMode("Reward"));
    EXPECT_EQ(TestAdNetwork().mode(), TestAdNetwork::Mode::Reward) << "a run begins with adverts watched to the end";
}

// The desktop's own backends, absent from a build for another platform.
#if WARMERGE_DESKTOP_SERVICES
namespace {
class DesktopNotifications : public ::testing::Test {
protected:
    LocalNotification Reminder(const std::string& title, double delay) {
        return {title, "text", delay, "icon_0", "icon_1", ""};
    }
    std::string File() const { return dir.path() + "/notifications.json"; }
    TempDir dir;
    std::int64_t now = 1'000'000;
    // Reads now through this at each call, so a test that moves now also moves the time for
    // schedulers that already exist.
    DesktopNotificationScheduler::Clock clock = [this] { return now; };
};
}  // namespace

TEST_F(DesktopNotifications, TheListIsKeptInTheDataFolderAndRebuiltAtEachStart) {
    {
        DesktopNotificationScheduler s(dir.path(), clock);
        // True cancels what an earlier run left in the list, false keeps it.
        s.Initialize(true);
        s.Schedule(Reminder("soon", 3600));
        s.Schedule(Reminder("later", 7200));
    }
    EXPECT_FALSE(std::filesystem::exists(File() + ".tmp")) << "the list is written whole, then moved into place";
    const std::string saved = ReadFile(File());
    // The file holds the absolute time, not the delay: 1000000 + 3600 = 1003600. That is what lets
    // a later start tell which reminders have already fired.
    EXPECT_NE(saved.find("\"fireAt\": 1003600"), std::string::npos) << saved;

    // Without cancelling, the list survives a restart; what has fired by then is gone.
    now += 5000;
    DesktopNotificationScheduler kept(dir.path(), clock);
    kept.Initialize(false);
    ASSERT_EQ(kept.pending().size(), 1u);
    EXPECT_EQ(kept.pending()[0].notification.title, "later");
    EXPECT_EQ(kept.pending()[0].notification.largeIcon, "icon_1");

    DesktopNotificationScheduler cancelled(dir.path(), clock);
    cancelled.Initialize(true);
    EXPECT_TRUE(cancelled.pending().empty());
    DesktopNotificationScheduler reread(dir.path(), clock);
    reread.Initialize(false);
    EXPECT_TRUE(reread.pending().empty()) << "the cancelling reached the file";
}

TEST_F(DesktopNotifications, ARebuildReachesTheFileWholeAtItsEnd) {
    {
        DesktopNotificationScheduler s(dir.path(), clock);
        s.Initialize(true);
        s.Schedule(Reminder("old", 3600));
    }
    DesktopNotificationScheduler s(dir.path(), clock);
    // Opened before Initialize, so that the cancelling is held back as well. Otherwise the file
    // would be empty from there until EndChanges, and a game ended in between would lose its
    // reminders.
    s.BeginChanges();
    s.Initialize(true);
    s.Schedule(Reminder("new", 3600));
    s.Schedule(Reminder("newer", 7200));
    const std::string during = ReadFile(File());
    EXPECT_NE(during.find("\"old\""), std::string::npos) << "a game ended here keeps the old list: " << during;
    // The closing quote belongs to the search text. Without it, newer would match too.
    EXPECT_EQ(during.find("\"new\""), std::string::npos) << during;
    s.EndChanges();
    const std::string after = ReadFile(File());
    EXPECT_EQ(after.find("\"old\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"new\""), std::string::npos) << after;
    EXPECT_NE(after.find("\"newer\""), std::string::npos) << after;

    // An end without a beginning changes nothing, and later changes are written at once again.
    s.EndChanges();
    s.Schedule(Reminder("latest", 9000));
    EXPECT_NE(ReadFile(File()).find("\"latest\""), std::string::npos);
}

TEST_F(DesktopNotifications, ADamagedFileStartsEmptyAndNoFolderLeavesNoTrace) {
    std::ofstream(File())
        << "{\"pending\": [{\"title\": 5}, {\"title\": \"ok\", \"text\": \"t\", \"fireAt\": 9999999}]}";
    // The count is shared by the whole program and may already be above zero, so the test compares
    // differences.
    const int warnings = Log::WarningCount();
    DesktopNotificationScheduler s(dir.path(), clock);
    s.Initialize(false);
    // The entry whose title is a number is skipped with one warning, and the sound entry after it
    // is kept. One bad entry does not cost the whole list.
    ASSERT_EQ(s.pending().size(), 1u);
    EXPECT_EQ(Log::WarningCount(), warnings + 1);

    // Replaces the whole file. Text that cannot be parsed at all gives an empty list and one more
    // warning.
    std::ofstream(File()) << "not json";
    DesktopNotificationScheduler broken(dir.path(), clock);
    broken.Initialize(false);
    EXPECT_TRUE(broken.pending().empty());
    EXPECT_EQ(Log::WarningCount(), warnings + 2);

    DesktopNotificationScheduler memory("", clock);
    memory.Initialize(true);
    memory.Schedule(Reminder("kept in memory", 60));
    EXPECT_EQ(memory.pending().size(), 1u);
    EXPECT_EQ(memory.path(), "") << "runs that leave no trace keep the list in memory";
}

namespace {
// A stand-in for the desktop's opener that writes each argument it was given on a line of its own.
class FakeOpener : public ::testing::Test {
protected:
    void SetUp() override {
        opener = dir.path() + "/opener";
        // The quoted argument list in the script keeps each argument whole, so an address that was
        // split would show up as several lines. The script must also be made executable before it
        // can be started.
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << dir.path()
                              << "/args'; done\n";
        ::chmod(opener.c_str(), 0755);
    }
    // The opener runs on its own; wait for what it wrote.
    std::string Arguments() {
        const std::string file = dir.path() + "/args";
        // Waits up to 200 times 10 ms, two seconds, for the file to appear. The shell creates it
        // before the text is written, hence the short extra wait. If it never appears, the result
        // is an empty string.
        for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ReadFile(file);
    }
    TempDir dir;
    std::string opener;
};
}  // namespace

TEST_F(FakeOpener, AnAddressReachesTheOpenerAsOneArgumentAndNoShellReadsIt) {
    const std::string marker = dir.path() + "/marker";
    // Quotes, semicolons and a command substitution would each mean something to a shell. The IFS
    // variable stands in for the blank between command and argument, so the address itself
    // contains no space. If a shell read it, the marker file could appear.
    const std::string url = "https://example.com/a?b=1&c='x'\";touch${IFS}" + marker + ";$(touch${IFS}" + marker + ")";
    DesktopWebBrowser browser(opener);
    ASSERT_TRUE(browser.OpenURL(url));
    // Comes before the check of the marker because it waits for the opener to run. The single line
    // shows that the address arrived unchanged as one argument.
    EXPECT_EQ(Arguments(), url + "\n");
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(FakeOpener, OnlyWebAddressesAreOpened) {
    DesktopWebBrowser browser(opener);
    // Besides other schemes, the list holds an option-like word, addresses without a host, and
    // ones with a space or a line break. Both the check and OpenURL have to refuse them. The
    // accepted list shows that the scheme may be in capitals and that a port, query and fragment
    // are allowed.
    for (const std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://", "http:///path",
                                  "https://exa mple.com", "https://example.com/\nx", "", "ftp://example.com"}) {
        EXPECT_FALSE(DesktopWebBrowser::IsWebAddress(bad)) << bad;
        EXPECT_FALSE(browser.OpenURL(bad)) << bad;
    }
    for (const std::string good :
         {"https://cafebazaar.ir/app/x", "HTTP://example.com", "https://example.com:8080/p?q#f"})
        EXPECT_TRUE(DesktopWebBrowser::IsWebAddress(good)) << good;
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/args")) << "a refused address starts nothing";
    // A valid address still gives false when the opener program does not exist, so the caller
    // learns that nothing was started.
    EXPECT_FALSE(DesktopWebBrowser(dir.path() + "/no-such-opener").OpenURL("https://example.com"));
}
#endif
