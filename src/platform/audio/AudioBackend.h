#pragma once
#include "platform/audio/AudioClip.h"

// Where sounds go: the audio device in the window, a recording in tests and headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays a clip once, overlapping whatever plays already; volume in [0, 1].
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    // Silences what plays and what would play, while the player is away from the game; sounds
    // cut short resume when it comes back.
    virtual void SetMuted(bool muted) = 0;
};
