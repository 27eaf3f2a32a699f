#pragma once
#include <vector>

#include "platform/device/Vibrator.h"
#include "platform/scene/RecentEntries.h"

// Counts every vibration it was asked for and keeps the most recent ones.
class RecordingVibrator : public Vibrator {
public:
    void Init() override { ++inits; }
    void Vibrate(long milliseconds) override {
        ++vibrationCount;
        AppendRecent(vibrations, milliseconds);
    }
    int inits = 0;
    std::vector<long> vibrations;
    std::size_t vibrationCount = 0;
};
