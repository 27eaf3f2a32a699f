#pragma once
#include "platform/sdk/Analytics.h"

// The desktop has no analytics service: initialising it is logged, once a run.
class DesktopAnalytics : public Analytics {
public:
    void Initialize() override;
    bool initialized() const { return _initialized; }

private:
    bool _initialized = false;
};
