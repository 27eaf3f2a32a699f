#pragma once
#include <string>

#include "platform/device/Intent.h"

// Starts other apps of the device (the app stores) from the game's activity.
class IntentLauncher {
public:
    virtual ~IntentLauncher() = default;
    // The running application's package name, as the platform reports it.
    virtual std::string packageName() const = 0;
    // False when no installed app takes the intent: the launch is dropped here and the game goes on.
    virtual bool StartActivity(const Intent& intent) = 0;
};
