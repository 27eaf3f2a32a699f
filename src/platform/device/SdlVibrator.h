#pragma once
#include "platform/device/Vibrator.h"

struct _SDL_GameController;

// The desktop's vibrator: the rumble of a connected game controller. With no controller it does
// nothing; a controller plugged in later is found at the next vibration.
class SdlVibrator : public Vibrator {
public:
    SdlVibrator() = default;
    ~SdlVibrator() override;
    SdlVibrator(const SdlVibrator&) = delete;
    SdlVibrator& operator=(const SdlVibrator&) = delete;

    void Init() override;
    void Vibrate(long milliseconds) override;

    bool hasController() const { return _controller != nullptr; }

private:
    bool FindController();

    bool _ready = false;
    _SDL_GameController* _controller = nullptr;
};
