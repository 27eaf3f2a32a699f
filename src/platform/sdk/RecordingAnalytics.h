#pragma once
#include "platform/sdk/Analytics.h"

// Counts the initialisations it was asked for.
class RecordingAnalytics : public Analytics {
public:
    void Initialize() override { ++initializations; }
    int initializations = 0;
};
