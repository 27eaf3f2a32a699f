#pragma once
#include <vector>

#include "platform/device/Vibrator.h"

// Keeps every vibration it was asked for.
class RecordingVibrator : public Vibrator {
public:
    void Init() override { ++inits; }
    void Vibrate(long milliseconds) override { vibrations.push_back(milliseconds); }
    int inits = 0;
    std::vector<long> vibrations;
};
