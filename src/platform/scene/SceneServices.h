#pragma once

class AudioBackend;
class Vibrator;
class AdNetwork;
class Analytics;
class NotificationScheduler;
class IntentLauncher;
class WebBrowser;
class NetworkReachability;

// The outside world as a scene sees it: backends chosen by the app (desktop) or by a test
// (recording). A missing service makes its requests do nothing.
struct SceneServices {
    AudioBackend* audio = nullptr;
    Vibrator* vibrator = nullptr;
    AdNetwork* ads = nullptr;
    Analytics* analytics = nullptr;
    NotificationScheduler* notifications = nullptr;
    IntentLauncher* store = nullptr;
    WebBrowser* web = nullptr;
    NetworkReachability* network = nullptr;
};
