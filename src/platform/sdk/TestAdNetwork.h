#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/sdk/AdNetwork.h"

// The desktop's advertising network, a stand-in with no adverts of anyone's: an advert is ready half
// a second after it is asked for, and a showing closes by itself a while after it starts (one second
// in headless and scripted runs). A showing is a full-screen overlay with a countdown and a close
// control; a rewarded one's reward is earned only when it runs to its end. The banner is a strip
// across the bottom of the canvas. After a showing closes, the network prepares that placement again
// by itself.
//
// How the simulated viewer behaves is its mode: rewarded showings watched to the end (Reward),
// closed before the end (Close), or nothing ever loads at all (None).
class TestAdNetwork : public AdNetwork {
public:
    enum class Mode { Reward, Close, None };
    static constexpr double kLoadDelay = 0.5;
    static constexpr double kShowingLength = 1.0;
    // The banner strip: the canvas's width, this many canvas pixels high, at the very bottom.
    static constexpr float kBannerHeight = 160.0f;

    // How long showings last, and when an interstitial may be closed.
    struct Timing {
        double showingLength = kShowingLength;
        double interstitialCloseAfter = 0.0;
    };
    // A player at the window: a showing lasts five seconds, and an interstitial can be closed
    // after two.
    static Timing Interactive();

    // What the overlay draws over the game while a full-screen advert shows.
    struct Showing {
        std::string placement;
        bool rewarded = false;
        double length = 0.0;             // how long it lasts, start to end
        double secondsLeft = 0.0;        // the countdown to its end
        double secondsToClosable = 0.0;  // until the close control works; 0 once it does
    };

    TestAdNetwork() = default;
    explicit TestAdNetwork(Timing timing) : _timing(timing) {}

    void Update(double deltaTime) override;
    void Configure(const std::string& appId) override;
    void RequestRewarded(const std::string& placement) override;
    void RequestInterstitial(const std::string& placement) override;
    bool IsLoaded(const std::string& placement) const override;
    void Show(const std::string& placement) override;
    bool IsShowing() const override { return _showing.has_value(); }
    ListenerId AddRewardedListener(Listener listener) override;
    void RemoveRewardedListener(ListenerId id) override;
    BannerHandle CreateBanner(const std::string& placement, BannerSize size, BannerPosition position) override;
    void SetBannerLoadedCallback(BannerHandle banner, std::function<void()> onLoaded) override;
    void LoadBanner(BannerHandle banner) override;
    void ShowBanner(BannerHandle banner) override;
    void DestroyBanner(BannerHandle banner) override;

    // From now on: a change of mode acts on what is still loading or ready, never on a showing.
    void SetMode(Mode mode);
    Mode mode() const { return _mode; }
    static std::optional<Mode> ParseMode(std::string_view name);

    // The overlay's close control: the showing closes in the next frame, before its end; an
    // interstitial that may not be closed yet stays.
    void CloseShowing();

    std::optional<Showing> showing() const;
    bool bannerVisible() const;
    const std::string& appId() const { return _appId; }

private:
    enum class LoadState { Idle, Waiting, Loading, Loaded };
    struct Placement {
        bool rewarded = false;
        LoadState state = LoadState::Idle;
        double readyAt = 0.0;
    };
    struct Banner {
        std::string placement;
        LoadState state = LoadState::Idle;
        double readyAt = 0.0;
        bool shown = false;
        std::function<void()> onLoaded;
    };
    struct ActiveShowing {
        std::string placement;
        bool rewarded = false;
        double endsAt = 0.0;
        double closableAt = 0.0;
        bool closedEarly = false;
    };

    void Request(const std::string& placement, bool rewarded);
    // Starts a load, or parks it while nothing loads.
    void BeginLoad(LoadState& state, double& readyAt) const;
    bool Due(double at) const { return _clock + 1e-6 >= at; }
    void CloseTheShowing();

    Timing _timing;
    double _clock = 0.0;
    Mode _mode = Mode::Reward;
    std::string _appId;
    std::map<std::string, Placement> _placements;
    std::map<BannerHandle, Banner> _banners;
    std::map<ListenerId, Listener> _listeners;
    std::optional<ActiveShowing> _showing;
    BannerHandle _nextBanner = 1;
    ListenerId _nextListener = 1;
};
