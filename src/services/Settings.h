#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

class Object;

// The player's two switches, sound and vibration, saved and on by default. Each change is reported
// through an event with the new state.
class Settings : public Component {
public:
    void Awake() override;
    void Start() override;

    // Bound to the two switch buttons.
    void SoundBtn();
    void VibrationBtn();

    void SubscribeChangeSoundStatusEvent(const Action<bool>& action) { _changeSoundStatusEvent.Subscribe(action); }
    void SubscribeChangeVibrationStatusEvent(const Action<bool>& action) { _changeVibrationStatusEvent.Subscribe(action); }

    bool soundStatus() const { return _soundStatus; }
    bool vibrationStatus() const { return _vibrationStatus; }

    // Scene design: shown while the switch is on.
    Object* soundOn = nullptr;
    Object* vibrationOn = nullptr;

private:
    void CheckAndSetSoundValue();
    void CheckAndSetVibrationValue();
    static bool ReadSwitch(const std::string& key);
    static void Toggle(const std::string& key);

    const std::string _soundKey = "Sound";
    const std::string _vibrationKey = "Vibration";
    bool _soundStatus = false;
    bool _vibrationStatus = false;
    Event<bool> _changeSoundStatusEvent;
    Event<bool> _changeVibrationStatusEvent;
};
