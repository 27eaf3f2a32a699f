#include "services/AdManager.h"

#include "platform/scene/Scene.h"
#include "services/GameConfig.h"
#include "services/ZintraAdManager.h"

AdManager::~AdManager() { Detach(); }

void AdManager::Awake() {
    Singleton<AdManager>::Awake();
    _network = scene().services().ads;
    const GameConfig& config = GameConfig::Current();
    _appId = config.appId;
    _rewardedAdID = config.rewardedAdId;
    _interstitialAdID = config.interstitialAdId;
    _bannerAdID = config.bannerAdId;
}

void AdManager::Start() { InitializeAds(); }

void AdManager::OnDestroy() { Detach(); }

// The network outlives the scene: nothing it holds may call into a manager that is gone.
void AdManager::Detach() {
    if (!_network) return;
    if (_rewardedListener != 0) _network->RemoveRewardedListener(_rewardedListener);
    if (_bannerAd != 0) _network->DestroyBanner(_bannerAd);
    _rewardedListener = 0;
    _bannerAd = 0;
    _bannerIsShown = false;
    _network = nullptr;
}

void AdManager::InitializeAds() {
    if (_network) {
        _network->Configure(_appId);
        // One listener for the whole run: a listener a request added would pay each reward again.
        _rewardedListener = _network->AddRewardedListener([this](const AdReward& r) { OnRewardedAdClosed(r); });
    }
    RequestRewardedAd();
    StartRoutine(ShowBannerIE());
    ShowInterstitialAd();
}

void AdManager::RequestRewardedAd() {
    if (_network) _network->RequestRewarded(_rewardedAdID);
}

void AdManager::OnRewardedAdClosed(const AdReward& reward) {
    if (reward.earned) Reward();
}

void AdManager::ShowRewardedAd(const Action<>& adReward) {
    if (!_network || !_network->IsLoaded(_rewardedAdID)) {
        RequestRewardedAd();
        return;
    }
    _adReward = adReward;
    _rewarded = false;
    ++_stats.rewardedShown;
    _network->Show(_rewardedAdID);
}

void AdManager::Reward() {
    if (_rewarded) return;
    // Marked first: the reward may itself ask for the next advert, or a second report may arrive
    // while it runs; either way this showing has paid.
    _rewarded = true;
    if (!_adReward) return;
    ++_stats.rewardedEarned;
    const Action<> reward = _adReward;
    reward();
}

void AdManager::ShowInterstitialAd() {
    ++_stats.interstitialAsked;
    if (zintraAdManager && zintraAdManager->ShowBanner()) {
        ++_stats.houseBannerShown;
        return;
    }
    if (!_network) return;
    if (_network->IsLoaded(_interstitialAdID)) {
        ++_stats.interstitialShown;
        _network->Show(_interstitialAdID);
    } else {
        _network->RequestInterstitial(_interstitialAdID);
    }
}

Routine AdManager::ShowBannerIE() {
    while (true) {
        ShowBannerAd();
        co_await Wait(_waitRequestBannerTime);
    }
}

void AdManager::ShowBannerAd() {
    if (!_network) return;
    // The previous banner goes, whether it ever loaded or not: none is left behind on the network.
    if (_bannerAd != 0) _network->DestroyBanner(_bannerAd);
    _bannerIsShown = false;
    _bannerAd = _network->CreateBanner(_bannerAdID, AdNetwork::BannerSize::Standard, AdNetwork::BannerPosition::Bottom);
    const AdNetwork::BannerHandle banner = _bannerAd;
    _network->SetBannerLoadedCallback(banner, [this, banner] { OnBannerLoaded(banner); });
    _network->LoadBanner(banner);
}

void AdManager::OnBannerLoaded(AdNetwork::BannerHandle banner) {
    // A load that completes after its banner was replaced shows nothing: only the current banner shows.
    if (!_network || banner != _bannerAd) return;
    _network->ShowBanner(banner);
    _bannerIsShown = true;
    ++_stats.bannersLoaded;
}

bool AdManager::IsBlockingBoard() const {
    if (zintraAdManager && zintraAdManager->isBannerOpen()) return true;
    return _network && _network->IsShowing();
}
