#pragma once
#include <functional>
#include <string>

// What a rewarded advertisement reports when it closes: whether the player earned the reward.
struct AdReward {
    std::string placement;
    bool earned = false;
};

// The advertising network: rewarded and interstitial placements that are prepared, then shown, and
// banners. Every callback arrives on the main thread, from Update, in a frame later than the call
// that caused it, never in the middle of another operation.
class AdNetwork {
public:
    using Listener = std::function<void(const AdReward&)>;
    using ListenerId = int;
    // A banner of the network; 0 is no banner.
    using BannerHandle = int;
    enum class BannerSize { Standard };
    enum class BannerPosition { Bottom };

    virtual ~AdNetwork() = default;

    // Frame work: advances the network by the frame's time and delivers what has become due.
    virtual void Update(double deltaTime) = 0;

    // Once, before anything else.
    virtual void Configure(const std::string& appId) = 0;

    // Full-screen placements.
    virtual void RequestRewarded(const std::string& placement) = 0;
    virtual void RequestInterstitial(const std::string& placement) = 0;
    virtual bool IsLoaded(const std::string& placement) const = 0;
    virtual void Show(const std::string& placement) = 0;
    // A full-screen advert covers the game.
    virtual bool IsShowing() const = 0;
    // Every listener hears every rewarded closing. A listener must be removed before what it calls
    // goes away.
    virtual ListenerId AddRewardedListener(Listener listener) = 0;
    virtual void RemoveRewardedListener(ListenerId id) = 0;

    // Banners. A destroyed banner's handle is dead: the network forgets it and its callback.
    virtual BannerHandle CreateBanner(const std::string& placement, BannerSize size, BannerPosition position) = 0;
    virtual void SetBannerLoadedCallback(BannerHandle banner, std::function<void()> onLoaded) = 0;
    virtual void LoadBanner(BannerHandle banner) = 0;
    virtual void ShowBanner(BannerHandle banner) = 0;
    virtual void DestroyBanner(BannerHandle banner) = 0;
};
