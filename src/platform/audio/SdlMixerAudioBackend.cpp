/*
 * Plays clips through SDL_mixer, scaling each so that the sum stays below full scale. A play looks
 * up or converts the clip, picks a channel, asks the headroom for a volume and only then starts
 * the sound. Time is counted in mixed frames, advanced by a callback on the audio thread and read
 * by the game's calls. Converted sounds stay in the cache until destruction, because both the
 * mixer and the headroom keep pointers into them.
 */
#include "platform/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/scene/Log.h"

SdlMixerAudioBackend::SdlMixerAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn("no audio device: {}; the game plays without sound", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warn("the audio device does not open: {}; the game plays without sound", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    int channels = 0;
    // The conversions and the clock rely on what the device really opened with, so that is asked
    // for rather than assumed.
    Mix_QuerySpec(&_rate, &format, &channels);
    _format = format;
    _deviceChannels = channels;
    Mix_AllocateChannels(kChannels);
    // Two channels of 16 bits make 4 bytes a frame. This is set before the callback is registered,
    // since the callback divides by it.
    _bytesPerFrame = std::max(1, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    Mix_SetPostMix(&SdlMixerAudioBackend::CountMixed, this);
    _open = true;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    if (!_open) return;
    // The callback goes first, as it writes to this object, and the channels are halted before the
    // chunks they play are freed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [key, c] : _chunks)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlMixerAudioBackend::Now() const {
    return static_cast<double>(_mixedFrames.load()) / static_cast<double>(std::max(1, _rate));
}

// Runs on the audio thread, hence the atomic counter; 4096 bytes at 4 bytes a frame add 1024
// frames.
void SdlMixerAudioBackend::CountMixed(void* self, std::uint8_t*, int bytes) {
    auto* backend = static_cast<SdlMixerAudioBackend*>(self);
    backend->_mixedFrames += static_cast<std::uint64_t>(bytes / backend->_bytesPerFrame);
}

const SdlMixerAudioBackend::Converted* SdlMixerAudioBackend::ChunkFor(const AudioClip& clip) {
    // Asking for the samples synthesises them if need be, so a clip's first play pays for both
    // synthesis and conversion.
    const auto key = std::make_tuple(&clip, clip.samples().data(), clip.samples().size(), clip.sampleRate());
    auto it = _chunks.find(key);
    if (it != _chunks.end()) return it->second.get();

    auto conv = std::make_unique<Converted>();
    if (!clip.samples().empty() && clip.sampleRate() > 0) {
        // Mono float samples at the clip's rate become the device's format, rate and channels.
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate(), _format, static_cast<Uint8>(_deviceChannels),
                              _rate) >= 0) {
            const std::size_t inBytes = clip.samples().size() * sizeof(float);
            // SDL converts in place, so the buffer must hold the largest intermediate size,
            // len_mult times the input.
            std::vector<std::uint8_t> buffer(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
            std::vector<float> clamped(clip.samples());
            for (float& s : clamped) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
            std::memcpy(buffer.data(), clamped.data(), inBytes);
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(inBytes);
            if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                // len_cvt is filled in by the conversion; when none was needed the input length
                // stands.
                const auto outBytes = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
                buffer.resize(outBytes);
                conv->bytes = std::move(buffer);
                conv->tailPeaks = DevicePeaks(conv->bytes, clamped, clip.sampleRate());
                // The chunk borrows these bytes without copying them, so they must not be resized
                // or released while it exists.
                conv->chunk = Mix_QuickLoad_RAW(conv->bytes.data(), static_cast<Uint32>(conv->bytes.size()));
            }
        }
        if (!conv->chunk) Log::Warn("sound \"{}\" cannot be converted for the audio device", clip.name());
    }
    const Converted* converted = conv.get();
    // Failures and empty clips are cached too, with no chunk, so a bad clip is converted and
    // warned about once.
    _chunks.emplace(key, std::move(conv));
    return converted;
}

std::vector<float> SdlMixerAudioBackend::DevicePeaks(const std::vector<std::uint8_t>& converted,
                                                     const std::vector<float>& mono, int monoRate) const {
    if (_format == AUDIO_S16SYS && _deviceChannels > 0) {
        const std::size_t count = converted.size() / sizeof(std::int16_t);
        const auto channels = static_cast<std::size_t>(_deviceChannels);
        std::vector<float> frames(count / channels, 0.0f);
        for (std::size_t i = 0; i < frames.size() * channels; ++i) {
            std::int16_t v;
            std::memcpy(&v, converted.data() + i * sizeof(v), sizeof(v));
            float& f = frames[i / channels];
            // A frame counts as loud as its loudest channel; dividing by 32768 maps the lowest
            // sample, -32768, to exactly 1.
            f = std::max(f, std::abs(static_cast<float>(v)) / 32768.0f);
        }
        return MixHeadroom::TailPeaks(frames, _rate);
    }
    // Another format: the clip's own peaks, with room for the conversion's ripple.
    std::vector<float> tail = MixHeadroom::TailPeaks(mono, monoRate);
    for (float& v : tail) v = std::min(1.0f, v * 1.15f);
    return tail;
}

void SdlMixerAudioBackend::SetMuted(bool muted) {
    _muted = muted;
    if (!_open) return;
    if (muted) {
        Mix_Pause(-1);
        // The callback may keep counting while the channels are paused, so the headroom has to
        // freeze its own view of time.
        _headroom.Pause(Now());
    } else {
        Mix_Resume(-1);
        _headroom.Resume(Now());
    }
}

void SdlMixerAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    if (!_open || _muted) return;
    if (!std::isfinite(volume) || volume <= 0.0f) return;
    const Converted* sound = ChunkFor(clip);
    if (!sound || !sound->chunk) return;
    // The channel's volume is set before it starts, so that the first samples already play at it.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // With all channels busy, the one playing longest gives way to the new sound.
        channel = Mix_GroupOldest(-1);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    if (channel < 0) return;
    // Sounds that ended on their own are noticed only here, and the chosen channel's old voice
    // must not count either.
    for (int c = 0; c < kChannels; ++c)
        if (c == channel || !Mix_Playing(c)) _headroom.Stop(c);
    const double now = Now();
    const float fitted = _headroom.Fit(channel, sound->tailPeaks, std::clamp(volume, 0.0f, 1.0f), now);
    if (fitted <= 0.0f) return;
    // Rounding down keeps the sound within its room: 0.74 of 128 is 94.72, played at 94. The
    // softest fitted volume, 0.01, still gives 1.
    Mix_Volume(channel, static_cast<int>(std::floor(fitted * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, sound->chunk, 0) >= 0) {
        // Registers the fitted volume, not the requested one; the pointer stays good because
        // cached entries are never removed during play.
        _headroom.Start(channel, &sound->tailPeaks, fitted, now);
        ++_plays;
    }
}
