#pragma once
#include <string>
#include <vector>

#include "platform/device/IntentLauncher.h"

// Keeps every intent it was asked to start; whether an app takes them is the test's choice.
class RecordingIntentLauncher : public IntentLauncher {
public:
    std::string packageName() const override { return package; }
    bool StartActivity(const Intent& intent) override {
        started.push_back(intent);
        return appInstalled;
    }

    std::string package = "com.warmerge.game";
    bool appInstalled = true;
    std::vector<Intent> started;
};
