/*
 * Predicts how loud the mix can still get and scales each new sound to fit under full scale. A
 * clip's samples are first reduced to tail peaks; Fit sums what the other channels can still reach
 * and returns a volume, which the caller then registers with Start so that later calls count it.
 */
#include "platform/audio/MixHeadroom.h"

#include <algorithm>
#include <cmath>

MixHeadroom::MixHeadroom(int channels) : _voices(static_cast<std::size_t>(std::max(0, channels))) {}

std::vector<float> MixHeadroom::TailPeaks(const std::vector<float>& samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0) return {};
    const auto block = std::max<std::size_t>(1, static_cast<std::size_t>(kBlockSeconds * sampleRate));
    std::vector<float> tail((samples.size() + block - 1) / block, 0.0f);
    float loudest = 0.0f;
    for (std::size_t i = samples.size(); i-- > 0;) {
        const float v = samples[i];
        loudest = std::max(loudest, std::isfinite(v) ? std::min(1.0f, std::abs(v)) : 0.0f);
        // Walking backwards, the block's first sample is met last, so the peak covers everything
        // after it: blocks {0.2, 0.9} and {0.1, 0.3} give 0.9 and 0.3.
        if (i % block == 0) tail[i / block] = loudest;
    }
    return tail;
}

float MixHeadroom::Load(int except, double now) const {
    if (_pausedAt >= 0.0) now = _pausedAt;
    float load = 0.0f;
    for (std::size_t c = 0; c < _voices.size(); ++c) {
        const Voice& v = _voices[c];
        if (static_cast<int>(c) == except || !v.tail || v.tail->empty()) continue;
        const double played = std::max(0.0, now - v.started);
        const auto block = static_cast<std::size_t>(played / kBlockSeconds);
        // Past its last block a voice adds nothing, even before Stop is called for it.
        if (block < v.tail->size()) load += v.volume * (*v.tail)[block];
    }
    return load;
}

float MixHeadroom::Fit(int channel, const std::vector<float>& tail, float volume, double now) const {
    if (tail.empty() || volume <= 0.0f) return 0.0f;
    const float peak = tail.front();
    if (peak <= 0.0f) return volume;
    const float room = kFullScale - Load(channel, now);
    // With a load of 0.6 the room is 0.37, so a clip peaking at 0.5 gets at most 0.74.
    const float fitted = std::min(volume, room / peak);
    return fitted >= kInaudible ? fitted : 0.0f;
}

void MixHeadroom::Start(int channel, const std::vector<float>* tail, float volume, double now) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= _voices.size()) return;
    _voices[static_cast<std::size_t>(channel)] = Voice{tail, volume, _pausedAt >= 0.0 ? _pausedAt : now};
}

void MixHeadroom::Stop(int channel) {
    if (channel >= 0 && static_cast<std::size_t>(channel) < _voices.size())
        _voices[static_cast<std::size_t>(channel)] = Voice{};
}

void MixHeadroom::Pause(double now) {
    if (_pausedAt < 0.0) _pausedAt = now;
}

void MixHeadroom::Resume(double now) {
    if (_pausedAt < 0.0) return;
    const double paused = now - _pausedAt;
    // Moving the starts by the pause keeps each place in the clip: started at 2, paused from 3 to
    // 5, it resumes as started at 4.
    for (Voice& v : _voices) v.started += paused;
    _pausedAt = -1.0;
}
