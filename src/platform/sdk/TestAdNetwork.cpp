/*
 * Simulates an advertising network on a clock that moves only in Update. Requests and banner loads
 * set a due time on that clock; Update turns due loads into ready ones, runs the banners'
 * callbacks, then closes a showing that has ended or was closed early. Closing starts the
 * placement's next load before the rewarded listeners hear the result. Without Update nothing
 * becomes ready and no callback runs.
 */
#include "platform/sdk/TestAdNetwork.h"

#include <algorithm>
#include <vector>

#include "platform/scene/Log.h"

TestAdNetwork::Timing TestAdNetwork::Interactive() {
    Timing t;
    t.showingLength = 5.0;
    t.interstitialCloseAfter = 2.0;
    return t;
}

void TestAdNetwork::Update(double deltaTime) {
    // A negative step counts as zero, so the clock never runs back behind times already set from
    // it.
    _clock += std::max(0.0, deltaTime);

    for (auto& [name, p] : _placements) {
        if (p.state == LoadState::Loading && Due(p.readyAt)) {
            p.state = LoadState::Loaded;
            Log::Debug("test ad network: the {} advert {} is ready", p.rewarded ? "rewarded" : "interstitial", name);
        }
    }

    // A load callback may create and destroy banners, so the due ones are collected first.
    std::vector<BannerHandle> loaded;
    for (auto& [handle, b] : _banners) {
        if (b.state == LoadState::Loading && Due(b.readyAt)) {
            b.state = LoadState::Loaded;
            loaded.push_back(handle);
        }
    }
    for (BannerHandle handle : loaded) {
        // Looked up again by handle, since an earlier callback in this loop may have destroyed
        // this banner.
        auto it = _banners.find(handle);
        if (it == _banners.end() || !it->second.onLoaded) continue;
        // Runs a copy: the callback may destroy its own banner, and the stored function with it,
        // while still running.
        std::function<void()> callback = it->second.onLoaded;
        callback();
    }

    if (_showing && (_showing->closedEarly || Due(_showing->endsAt))) CloseTheShowing();
}

void TestAdNetwork::CloseTheShowing() {
    // Copied and cleared before any listener runs, so a listener sees IsShowing() false and may
    // show another loaded advert at once.
    const ActiveShowing done = *_showing;
    _showing.reset();
    // The network prepares the next advert of this placement by itself.
    if (auto it = _placements.find(done.placement); it != _placements.end())
        BeginLoad(it->second.state, it->second.readyAt);
    if (!done.rewarded) {
        Log::Info("test ad network: the interstitial advert closed");
        return;
    }
    // Earned needs both a showing that ran to its end and Reward mode at the moment of closing.
    const AdReward reward{done.placement, !done.closedEarly && _mode == Mode::Reward};
    Log::Info("test ad network: the rewarded advert closed, reward {}", reward.earned ? "earned" : "not earned");
    // The ids are gathered first, so listeners may add or remove others during the calls; one
    // added meanwhile waits for the next reward.
    std::vector<ListenerId> ids;
    for (const auto& [id, l] : _listeners) ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = _listeners.find(id);  // a listener may remove another
        if (it == _listeners.end()) continue;
        // The copy keeps the function alive if the listener removes itself.
        Listener listener = it->second;
        listener(reward);
    }
}

void TestAdNetwork::Configure(const std::string& appId) {
    _appId = appId;
    Log::Info("test ad network: configured for application {}", appId);
}

// In None mode the load is parked as Waiting, and SetMode starts it later. Otherwise a load begun
// at clock 3.0 is ready at 3.5.
void TestAdNetwork::BeginLoad(LoadState& state, double& readyAt) const {
    if (_mode == Mode::None) {
        state = LoadState::Waiting;
        return;
    }
    state = LoadState::Loading;
    readyAt = _clock + kLoadDelay;
}

void TestAdNetwork::Request(const std::string& placement, bool rewarded) {
    Placement& p = _placements[placement];
    // The latest request decides the kind, even when the load is already under way; a running
    // showing keeps its own copy.
    p.rewarded = rewarded;
    if (p.state == LoadState::Loading || p.state == LoadState::Loaded) return;  // already on its way
    // A placement on screen is Idle, so the state check above does not catch it.
    if (_showing && _showing->placement == placement) return;                   // it reloads when it closes
    BeginLoad(p.state, p.readyAt);
}

void TestAdNetwork::RequestRewarded(const std::string& placement) { Request(placement, true); }
void TestAdNetwork::RequestInterstitial(const std::string& placement) { Request(placement, false); }

bool TestAdNetwork::IsLoaded(const std::string& placement) const {
    auto it = _placements.find(placement);
    return it != _placements.end() && it->second.state == LoadState::Loaded;
}

// A refused call changes nothing: an advert that was loaded stays loaded for a later try.
void TestAdNetwork::Show(const std::string& placement) {
    auto it = _placements.find(placement);
    if (it == _placements.end() || it->second.state != LoadState::Loaded) {
        Log::Warn("test ad network: the advert {} is not ready and is not shown", placement);
        return;
    }
    if (_showing) {
        Log::Warn("test ad network: an advert is already showing; {} is not shown", placement);
        return;
    }
    // The advert is used up now; its placement stays Idle until the showing closes.
    it->second.state = LoadState::Idle;
    const bool rewarded = it->second.rewarded;
    // A rewarded advert is closable from the start. With the Interactive timing and a start at
    // clock 10, both kinds end at 15, and an interstitial is closable from 12.
    _showing = ActiveShowing{placement, rewarded, _clock + _timing.showingLength,
                             _clock + (rewarded ? 0.0 : _timing.interstitialCloseAfter), false};
    Log::Info("test ad network: showing the {} advert {}", it->second.rewarded ? "rewarded" : "interstitial",
              placement);
}

AdNetwork::ListenerId TestAdNetwork::AddRewardedListener(Listener listener) {
    const ListenerId id = _nextListener++;
    _listeners[id] = std::move(listener);
    return id;
}

void TestAdNetwork::RemoveRewardedListener(ListenerId id) { _listeners.erase(id); }

AdNetwork::BannerHandle TestAdNetwork::CreateBanner(const std::string& placement, BannerSize, BannerPosition) {
    const BannerHandle handle = _nextBanner++;
    // Creates the entry as Idle; nothing loads until LoadBanner.
    _banners[handle].placement = placement;
    return handle;
}

void TestAdNetwork::SetBannerLoadedCallback(BannerHandle banner, std::function<void()> onLoaded) {
    if (auto it = _banners.find(banner); it != _banners.end()) it->second.onLoaded = std::move(onLoaded);
}

void TestAdNetwork::LoadBanner(BannerHandle banner) {
    auto it = _banners.find(banner);
    // Only an Idle banner starts, so repeated calls neither restart the delay nor load it twice.
    if (it == _banners.end() || it->second.state != LoadState::Idle) return;
    BeginLoad(it->second.state, it->second.readyAt);
}

void TestAdNetwork::ShowBanner(BannerHandle banner) {
    auto it = _banners.find(banner);
    // A call before the load is done is dropped, not remembered. The loaded callback is early
    // enough, since Update marks the banner Loaded before running it.
    if (it == _banners.end() || it->second.state != LoadState::Loaded) return;
    it->second.shown = true;
    Log::Debug("test ad network: banner {} on screen", banner);
}

// Destroying a banner that is still loading also drops its callback.
void TestAdNetwork::DestroyBanner(BannerHandle banner) { _banners.erase(banner); }

void TestAdNetwork::SetMode(Mode mode) {
    if (mode == _mode) return;
    // Read before _mode changes, because BeginLoad below must already see the new mode. Switching
    // between Reward and Close leaves every load as it is.
    const bool wasNone = _mode == Mode::None;
    _mode = mode;
    if (mode == Mode::None) {
        // Nothing stays ready or keeps loading; what is already on screen stays until it closes.
        for (auto& [name, p] : _placements)
            if (p.state == LoadState::Loading || p.state == LoadState::Loaded) p.state = LoadState::Waiting;
        for (auto& [handle, b] : _banners)
            if (!b.shown && (b.state == LoadState::Loading || b.state == LoadState::Loaded))
                b.state = LoadState::Waiting;
    } else if (wasNone) {
        // What was asked for while nothing loaded starts loading now.
        for (auto& [name, p] : _placements)
            if (p.state == LoadState::Waiting) BeginLoad(p.state, p.readyAt);
        // The full delay runs again, and a banner that had loaded but was not shown gets its
        // callback once more.
        for (auto& [handle, b] : _banners)
            if (b.state == LoadState::Waiting) BeginLoad(b.state, b.readyAt);
    }
}

std::optional<TestAdNetwork::Mode> TestAdNetwork::ParseMode(std::string_view name) {
    if (name == "reward") return Mode::Reward;
    if (name == "close") return Mode::Close;
    if (name == "none") return Mode::None;
    return std::nullopt;
}

void TestAdNetwork::CloseShowing() {
    // Only marks the showing; the next Update closes it, so listeners run from there and not
    // inside the caller's click.
    if (_showing && Due(_showing->closableAt)) _showing->closedEarly = true;
}

std::optional<TestAdNetwork::Showing> TestAdNetwork::showing() const {
    if (!_showing) return std::nullopt;
    // Uses the same Due test as CloseShowing, so zero here means a close is accepted now.
    const double toClosable = Due(_showing->closableAt) ? 0.0 : _showing->closableAt - _clock;
    return Showing{_showing->placement, _showing->rewarded, _timing.showingLength,
                   std::max(0.0, _showing->endsAt - _clock), toClosable};
}

bool TestAdNetwork::bannerVisible() const {
    return std::any_of(_banners.begin(), _banners.end(), [](const auto& e) { return e.second.shown; });
}
