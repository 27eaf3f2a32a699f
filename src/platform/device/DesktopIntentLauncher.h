#pragma once
#include <string>

#include "platform/device/IntentLauncher.h"

// No app store lives on the desktop: every intent is logged and taken by no app.
class DesktopIntentLauncher : public IntentLauncher {
public:
    static constexpr const char* kPackageName = "com.warmerge.game";

    explicit DesktopIntentLauncher(std::string packageName = kPackageName) : _packageName(std::move(packageName)) {}
    std::string packageName() const override { return _packageName; }
    bool StartActivity(const Intent& intent) override;

private:
    std::string _packageName;
};
