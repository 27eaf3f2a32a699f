/*
 * Plays clips only while _canPlaySound is true, a copy of the sound switch kept up to date by the
 * event of Settings.
 */
#include "services/SoundsManager.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"
#include "services/Settings.h"

void SoundsManager::Awake() {
    Singleton<SoundsManager>::Awake();
    _settings = scene().Find<Settings>();
    // Subscribing in Awake catches the saved state that Settings reports from its Start; until
    // then sounds stay off.
    if (_settings) _settings->SubscribeChangeSoundStatusEvent([this](bool on) { _canPlaySound = on; });
}

void SoundsManager::PlaySound(const AudioClipRef& clip) { PlaySound(clip, 1.0f); }

void SoundsManager::PlaySound(const AudioClipRef& clip, float volume) {
    if (!_canPlaySound || !clip || !soundPlayer) return;
    soundPlayer->PlayOneShot(*clip, std::clamp(volume, 0.0f, 1.0f));
}

void SoundsManager::PlayButtonSound() { PlaySound(buttonSound); }
