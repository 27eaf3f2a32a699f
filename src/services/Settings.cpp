#include "services/Settings.h"

#include "core/SafePlayerPrefs.h"
#include "platform/scene/Object.h"

void Settings::Awake() {
    if (!SafePlayerPrefs::HasKey(_soundKey)) SafePlayerPrefs::SetString(_soundKey, "1");
    if (!SafePlayerPrefs::HasKey(_vibrationKey)) SafePlayerPrefs::SetString(_vibrationKey, "1");
}

void Settings::Start() {
    CheckAndSetSoundValue();
    CheckAndSetVibrationValue();
}

bool Settings::ReadSwitch(const std::string& key) {
    // A switch is "1" or "0"; anything else is a damaged entry, put back to its default, on, as
    // every other damaged entry of the save is.
    return SafePlayerPrefs::GetFlagRepairing(key, true);
}

void Settings::Toggle(const std::string& key) {
    SafePlayerPrefs::SetString(key, ReadSwitch(key) ? "0" : "1");
}

void Settings::CheckAndSetSoundValue() {
    _soundStatus = ReadSwitch(_soundKey);
    if (soundOn) soundOn->SetActive(_soundStatus);
    _changeSoundStatusEvent.Invoke(_soundStatus);
}

void Settings::CheckAndSetVibrationValue() {
    _vibrationStatus = ReadSwitch(_vibrationKey);
    if (vibrationOn) vibrationOn->SetActive(_vibrationStatus);
    _changeVibrationStatusEvent.Invoke(_vibrationStatus);
}

void Settings::SoundBtn() {
    Toggle(_soundKey);
    CheckAndSetSoundValue();
}

void Settings::VibrationBtn() {
    Toggle(_vibrationKey);
    CheckAndSetVibrationValue();
}
