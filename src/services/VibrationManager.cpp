/*
 * Passes vibrations to the device only while _canVibrate, a copy of the switch in Settings, is
 * true.
 */
#include "services/VibrationManager.h"

#include "platform/device/Vibrator.h"
#include "platform/scene/Scene.h"
#include "services/Settings.h"

void VibrationManager::Awake() {
    Singleton<VibrationManager>::Awake();
    _settings = scene().Find<Settings>();
    // Settings reports the saved state from its Start, so the subscription has to exist by then.
    if (_settings) _settings->SubscribeChangeVibrationStatusEvent([this](bool on) { _canVibrate = on; });
    if (Vibrator* v = scene().services().vibrator) v->Init();
}

void VibrationManager::Vibrate(long milliseconds) {
    if (!_canVibrate) return;
    if (Vibrator* v = scene().services().vibrator) v->Vibrate(milliseconds);
}
