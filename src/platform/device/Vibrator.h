#pragma once

// The device's vibrator: initialised once, then asked to vibrate for a number of milliseconds.
class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Init() = 0;
    virtual void Vibrate(long milliseconds) = 0;
};
