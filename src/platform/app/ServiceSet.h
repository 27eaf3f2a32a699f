#pragma once
#include <memory>
#include <string>

#include "platform/scene/SceneServices.h"  // also names every service's interface

// The outside services of one run, owned together so that they outlive every scene that uses them.
class ServiceSet {
public:
    // A headless game: the desktop test advertising network on frame time, notifications kept in
    // the data folder, store intents logged; no sound, no vibrator and no browser; the network
    // reachability is what its scenario sets (connected at start).
    static std::unique_ptr<ServiceSet> Headless(const std::string& dataFolder);
    // A game in a window: the headless set, but web pages open in the user's browser and the
    // network is the machine's own; for a player at the window (no script) the test adverts take
    // as long as a player's would. The window brings its own sound and rumble. A build without the
    // desktop's services (WARMERGE_PLATFORM=none) records what the game asks of them instead.
    static std::unique_ptr<ServiceSet> Window(const std::string& dataFolder, bool interactive);
    // A run that must leave no trace and reach nothing outside (the fight simulator, the level
    // report): recording backends only.
    static std::unique_ptr<ServiceSet> Recording();

    ~ServiceSet();
    SceneServices services() const;

    std::unique_ptr<AudioBackend> audio;
    std::unique_ptr<Vibrator> vibrator;
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<NotificationScheduler> notifications;
    std::unique_ptr<IntentLauncher> store;
    std::unique_ptr<WebBrowser> web;
    std::unique_ptr<NetworkReachability> network;
};
