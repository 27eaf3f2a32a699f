#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

// The sound card through SDL_mixer. Each clip is converted once to the device's format and kept,
// keyed by the clip it came from; every play takes a free channel of its own, so that blows, shots
// and coins overlap. When no audio device opens, the game plays on silently (logged once).
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetMuted(bool muted) override;

    bool open() const { return _open; }
    int plays() const { return _plays; }

    static constexpr int kChannels = 24;

private:
    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    bool _open = false;
    int _rate = 44100;
    std::uint16_t _format = 0;
    int _deviceChannels = 2;
    int _plays = 0;
    bool _muted = false;
    // A clip is known by where it lives and what it holds, so that a new clip at a freed address is
    // never mistaken for the old one.
    std::map<std::tuple<const AudioClip*, const float*, std::size_t, int>, std::unique_ptr<Converted>> _chunks;
};
