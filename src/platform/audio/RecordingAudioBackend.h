#pragma once
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/RecentEntries.h"

// Counts every sound it was asked to play and keeps the most recent ones.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        std::string clip;
        float volume;
    };
    void PlayOneShot(const AudioClip& clip, float volume) override {
        if (muted) return;
        ++playCount;
        AppendRecent(plays, Play{clip.name(), volume});
    }
    void SetMuted(bool m) override { muted = m; }
    std::vector<Play> plays;
    std::size_t playCount = 0;
    bool muted = false;
};
