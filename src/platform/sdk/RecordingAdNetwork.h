#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/AdNetwork.h"

// Keeps every request made of the advertising network; a test decides what is loaded and when the
// network's callbacks arrive.
class RecordingAdNetwork : public AdNetwork {
public:
    struct Banner {
        std::string placement;
        bool loading = false;
        bool shown = false;
        bool destroyed = false;
        std::function<void()> onLoaded;
    };

    void Update(double) override { ++updates; }
    void Configure(const std::string& appId) override { configured.push_back(appId); }
    void RequestRewarded(const std::string& placement) override { rewardedRequests.push_back(placement); }
    void RequestInterstitial(const std::string& placement) override { interstitialRequests.push_back(placement); }
    bool IsLoaded(const std::string& placement) const override { return loaded.count(placement) > 0; }
    void Show(const std::string& placement) override {
        shows.push_back(placement);
        loaded.erase(placement);  // a placement is used up by its showing
    }
    bool IsShowing() const override { return showing; }
    ListenerId AddRewardedListener(Listener listener) override {
        listeners[_nextListener] = std::move(listener);
        return _nextListener++;
    }
    void RemoveRewardedListener(ListenerId id) override { listeners.erase(id); }
    BannerHandle CreateBanner(const std::string& placement, BannerSize, BannerPosition) override {
        banners.push_back(Banner{placement, false, false, false, {}});
        return static_cast<BannerHandle>(banners.size());
    }
    void SetBannerLoadedCallback(BannerHandle b, std::function<void()> onLoaded) override {
        if (Banner* banner = Find(b)) banner->onLoaded = std::move(onLoaded);
    }
    void LoadBanner(BannerHandle b) override {
        if (Banner* banner = Find(b)) banner->loading = true;
    }
    void ShowBanner(BannerHandle b) override {
        if (Banner* banner = Find(b); banner && !banner->destroyed) banner->shown = true;
    }
    void DestroyBanner(BannerHandle b) override {
        if (Banner* banner = Find(b)) {
            banner->destroyed = true;
            banner->shown = false;
        }
    }

    // The network's callbacks, as a later frame would deliver them.
    // A rewarded advert closes: every listener hears it.
    void CloseRewarded(bool earned) {
        const AdReward reward{shows.empty() ? std::string() : shows.back(), earned};
        std::map<ListenerId, Listener> heard = listeners;
        for (auto& [id, listener] : heard) listener(reward);
    }
    // A banner's load completes. The callback runs even for a banner destroyed since, as one that
    // the network had already queued would.
    void CompleteBannerLoad(BannerHandle b) {
        if (Banner* banner = Find(b); banner && banner->onLoaded) {
            std::function<void()> callback = banner->onLoaded;
            callback();
        }
    }
    Banner* Find(BannerHandle b) {
        return b >= 1 && b <= static_cast<BannerHandle>(banners.size()) ? &banners[static_cast<std::size_t>(b - 1)]
                                                                        : nullptr;
    }
    int LiveBanners() const {
        int n = 0;
        for (const Banner& b : banners) n += b.destroyed ? 0 : 1;
        return n;
    }

    std::set<std::string> loaded;
    bool showing = false;
    std::vector<std::string> configured;
    std::vector<std::string> rewardedRequests;
    std::vector<std::string> interstitialRequests;
    std::vector<std::string> shows;
    std::map<ListenerId, Listener> listeners;
    std::vector<Banner> banners;
    int updates = 0;

private:
    ListenerId _nextListener = 1;
};
