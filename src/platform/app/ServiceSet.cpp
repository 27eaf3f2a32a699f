/*
 * Puts together the sets of services a game runs with, from real desktop ones to ones that only
 * record what is asked of them. Window starts from Headless and swaps single services, so a change
 * to Headless reaches the window too, while Recording is built on its own. The set owns its
 * services and services() lends out plain pointers, so the set must outlive whatever uses them.
 */
#include "platform/app/ServiceSet.h"

#include "BuildSettings.h"
#include "platform/audio/RecordingAudioBackend.h"
#if WARMERGE_DESKTOP_SERVICES
#include "platform/device/DesktopIntentLauncher.h"
#include "platform/device/DesktopNetworkReachability.h"
#include "platform/device/DesktopWebBrowser.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/sdk/DesktopNotificationScheduler.h"
#endif
#include "platform/device/RecordingIntentLauncher.h"
#include "platform/device/RecordingNetworkReachability.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/device/RecordingWebBrowser.h"
#include "platform/sdk/RecordingAdNetwork.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "platform/sdk/RecordingNotificationScheduler.h"
#include "platform/sdk/TestAdNetwork.h"

// Defined here because the headers above make the service classes complete, as deleting them
// requires.
ServiceSet::~ServiceSet() = default;

std::unique_ptr<ServiceSet> ServiceSet::Headless(const std::string& dataFolder) {
    auto s = std::make_unique<ServiceSet>();
    s->audio = std::make_unique<RecordingAudioBackend>();
    s->vibrator = std::make_unique<RecordingVibrator>();
    s->ads = std::make_unique<TestAdNetwork>();
#if WARMERGE_DESKTOP_SERVICES
    s->analytics = std::make_unique<DesktopAnalytics>();
    s->notifications = std::make_unique<DesktopNotificationScheduler>(dataFolder);
    s->store = std::make_unique<DesktopIntentLauncher>();
#else
    // A build without the desktop's services keeps what the game asks of them, as the tests do.
    (void)dataFolder;
    s->analytics = std::make_unique<RecordingAnalytics>();
    s->notifications = std::make_unique<RecordingNotificationScheduler>();
    s->store = std::make_unique<RecordingIntentLauncher>();
#endif
    s->web = std::make_unique<RecordingWebBrowser>();
    // A scripted or headless game reports the network its scenario sets (connected at start), so
    // that a run repeats on any machine.
    s->network = std::make_unique<RecordingNetworkReachability>();
    return s;
}

std::unique_ptr<ServiceSet> ServiceSet::Window(const std::string& dataFolder, bool interactive) {
    auto s = Headless(dataFolder);
#if WARMERGE_DESKTOP_SERVICES
    // Without the desktop's services, the recording browser and network from Headless stay in
    // place.
    s->web = std::make_unique<DesktopWebBrowser>();
    // A player is told about the machine's own network.
    s->network = std::make_unique<DesktopNetworkReachability>();
#endif
    // A window that is not interactive keeps the plain test ads of Headless.
    if (interactive) s->ads = std::make_unique<TestAdNetwork>(TestAdNetwork::Interactive());
    return s;
}

// Uses no build switch, so the set is the same in any build.
std::unique_ptr<ServiceSet> ServiceSet::Recording() {
    auto s = std::make_unique<ServiceSet>();
    s->audio = std::make_unique<RecordingAudioBackend>();
    s->vibrator = std::make_unique<RecordingVibrator>();
    s->ads = std::make_unique<RecordingAdNetwork>();
    s->analytics = std::make_unique<RecordingAnalytics>();
    s->notifications = std::make_unique<RecordingNotificationScheduler>();
    s->store = std::make_unique<RecordingIntentLauncher>();
    s->web = std::make_unique<RecordingWebBrowser>();
    s->network = std::make_unique<RecordingNetworkReachability>();
    return s;
}

// Call this after the last swap of a service: the pointers are read now, and replacing a member
// later destroys what an earlier result points to.
SceneServices ServiceSet::services() const {
    SceneServices s;
    s.audio = audio.get();
    s.vibrator = vibrator.get();
    s.ads = ads.get();
    s.analytics = analytics.get();
    s.notifications = notifications.get();
    s.store = store.get();
    s.web = web.get();
    s.network = network.get();
    return s;
}
