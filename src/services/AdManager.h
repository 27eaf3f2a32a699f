#pragma once
#include <string>

#include "platform/scene/Action.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Singleton.h"
#include "platform/sdk/AdNetwork.h"

class ZintraAdManager;
struct AdReward;

// The game's one gateway to the advertising network: rewarded adverts that the player chooses to
// watch for a reward the caller defines, interstitial adverts between levels (now and then replaced
// by the house banner), and a banner at the bottom of the screen, renewed every minute.
class AdManager : public Singleton<AdManager> {
public:
    // What the adverts did since the start of the game.
    struct Stats {
        int rewardedShown = 0;
        int rewardedEarned = 0;
        int interstitialAsked = 0;
        int interstitialShown = 0;
        int houseBannerShown = 0;
        int bannersLoaded = 0;
    };

    ~AdManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows a rewarded advert; adReward runs once, and only when the player has earned the reward.
    // With no advert ready nothing shows, the reward is dropped and a new advert is asked for.
    void ShowRewardedAd(const Action<>& adReward);
    // The house banner, or else the network's interstitial when one is ready.
    void ShowInterstitialAd();

    // While the house banner or a full-screen advert is up, the soldiers cannot be dragged.
    bool IsBlockingBoard() const;
    const Stats& stats() const { return _stats; }

    // Scene design.
    ZintraAdManager* zintraAdManager = nullptr;

private:
    void InitializeAds();
    void RequestRewardedAd();
    void OnRewardedAdClosed(const AdReward& reward);
    void Reward();
    Routine ShowBannerIE();
    void ShowBannerAd();
    void OnBannerLoaded(AdNetwork::BannerHandle banner);
    void Detach();

    AdNetwork* _network = nullptr;
    std::string _appId;
    std::string _rewardedAdID;
    std::string _interstitialAdID;
    std::string _bannerAdID;
    AdNetwork::ListenerId _rewardedListener = 0;
    AdNetwork::BannerHandle _bannerAd = 0;
    bool _bannerIsShown = false;
    int _waitRequestBannerTime = 60;
    bool _rewarded = false;
    Action<> _adReward;
    Stats _stats;
};
