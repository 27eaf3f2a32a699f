#pragma once
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/MixHeadroom.h"

struct Mix_Chunk;

// The sound card through SDL_mixer. Each clip is converted once to the device's format and kept,
// keyed by the clip it came from; every play takes a free channel of its own, so that blows, shots
// and coins overlap, within the headroom of the mix (a crowd of sounds never clips). When no audio
// device opens, the game plays on silently (logged once).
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
        std::vector<float> tailPeaks;
    };
    const Converted* ChunkFor(const AudioClip& clip);
    // The tail peaks of a clip as the device plays it (rate conversion may ring past the clip's own
    // peak), from the converted sound where its format is the usual 16 bits.
    std::vector<float> DevicePeaks(const std::vector<std::uint8_t>& converted, const std::vector<float>& mono,
                                   int monoRate) const;
    // The mixer's clock: seconds of sound mixed so far.
    double Now() const;
    static void CountMixed(void* self, std::uint8_t* stream, int bytes);

    bool _open = false;
    int _rate = 44100;
    std::uint16_t _format = 0;
    int _deviceChannels = 2;
    int _plays = 0;
    bool _muted = false;
    MixHeadroom _headroom{kChannels};
    int _bytesPerFrame = 4;
    std::atomic<std::uint64_t> _mixedFrames{0};
    // A clip is known by where it lives and what it holds, so that a new clip at a freed address is
    // never mistaken for the old one.
    std::map<std::tuple<const AudioClip*, const float*, std::size_t, int>, std::unique_ptr<Converted>> _chunks;
};
