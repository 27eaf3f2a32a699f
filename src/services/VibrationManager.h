#pragma once
#include "platform/scene/Singleton.h"

class Settings;

// Sends every vibration of the game to the device's vibrator, while the vibration switch is on.
class VibrationManager : public Singleton<VibrationManager> {
public:
    void Awake() override;

    void Vibrate(long milliseconds);
    void VerySmallVibration() { Vibrate(20); }
    void SmallVibration() { Vibrate(25); }
    void NormalVibration() { Vibrate(40); }
    void BigVibration() { Vibrate(60); }

    bool canVibrate() const { return _canVibrate; }

private:
    Settings* _settings = nullptr;
    bool _canVibrate = false;
};
