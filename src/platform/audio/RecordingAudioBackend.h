#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

// Keeps every sound it was asked to play.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string clip;
        float volume;
    };
    void PlayOneShot(const AudioClip& clip, float volume) override {
        if (!muted) plays.push_back({clip.name(), volume});
    }
    void SetMuted(bool m) override { muted = m; }
    std::vector<Play> plays;
    bool muted = false;
};
