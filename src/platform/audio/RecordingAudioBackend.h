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
    void PlayOneShot(const AudioClip& clip, float volume) override { plays.push_back({clip.name(), volume}); }
    std::vector<Play> plays;
};
