#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Singleton.h"

class AudioSource;
class Settings;

// Plays every one-shot sound of the game through one audio source, while the sound switch is on.
class SoundsManager : public Singleton<SoundsManager> {
public:
    void Awake() override;

    // Plays the clip once at full volume; a missing clip plays nothing.
    void PlaySound(const AudioClipRef& clip);
    // Plays the clip once at volume limited to 0..1; a missing clip plays nothing.
    void PlaySound(const AudioClipRef& clip, float volume);
    void PlayButtonSound();

    bool canPlaySound() const { return _canPlaySound; }

    // Scene design.
    AudioSource* soundPlayer = nullptr;
    AudioClipRef buttonSound;

private:
    Settings* _settings = nullptr;
    bool _canPlaySound = false;
};
