#include "scenes/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {
constexpr int kRate = 22050;
constexpr float kTwoPi = 6.28318530718f;

struct Note {
    float frequency;  // Hz; 0 is noise
    float start;      // seconds
    float length;     // seconds
    float gain;
};

// A few notes with quick attacks and exponential decays: enough for a cheerful casual palette.
std::vector<float> Render(float total, const std::vector<Note>& notes, float sweep) {
    std::vector<float> s(static_cast<std::size_t>(total * kRate), 0.0f);
    std::uint32_t noise = 0x9E3779B9u;
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * kRate);
        const auto count = static_cast<std::size_t>(n.length * kRate);
        float phase = 0.0f;
        for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float env = std::min(1.0f, t / 0.005f) * std::exp(-4.0f * t / n.length);
            float v;
            if (n.frequency <= 0.0f) {
                noise = noise * 1664525u + 1013904223u;
                v = static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
            } else {
                const float f = n.frequency * (1.0f + sweep * t);
                phase += kTwoPi * f / kRate;
                v = 0.7f * std::sin(phase) + 0.3f * std::sin(2.0f * phase);
            }
            s[first + i] += n.gain * env * v;
        }
    }
    for (float& v : s) v = std::tanh(v);
    return s;
}

// The clip is named now and rendered when an audio device first plays it.
AudioClipRef Synth(const char* name, float total, std::initializer_list<Note> notes, float sweep = 0.0f) {
    return std::make_shared<AudioClip>(
        name, [total, notes = std::vector<Note>(notes), sweep] { return Render(total, notes, sweep); }, kRate);
}
}  // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank;
    return bank;
}

void SoundBank::Synthesise() const {
    for (const AudioClipRef& clip : {click, merge, blow, bowShot, hit, coin, levelWin, gameOver}) clip->samples();
}

SoundBank::SoundBank() {
    click = Synth("Click", 0.08f, {{1400.0f, 0.0f, 0.06f, 0.5f}});
    merge = Synth("Merge", 0.35f, {{523.3f, 0.0f, 0.12f, 0.5f}, {784.0f, 0.08f, 0.12f, 0.5f}, {1046.5f, 0.16f, 0.18f, 0.5f}});
    blow = Synth("Blow", 0.18f, {{0.0f, 0.0f, 0.12f, 0.6f}, {140.0f, 0.0f, 0.15f, 0.6f}}, -0.8f);
    bowShot = Synth("BowShot", 0.2f, {{0.0f, 0.0f, 0.08f, 0.3f}, {900.0f, 0.0f, 0.15f, 0.3f}}, -1.5f);
    hit = Synth("Hit", 0.12f, {{0.0f, 0.0f, 0.08f, 0.5f}, {220.0f, 0.0f, 0.1f, 0.4f}});
    coin = Synth("Coin", 0.25f, {{1318.5f, 0.0f, 0.08f, 0.45f}, {1975.5f, 0.06f, 0.18f, 0.45f}});
    levelWin = Synth("LevelWin", 1.0f,
                     {{523.3f, 0.0f, 0.2f, 0.5f}, {659.3f, 0.15f, 0.2f, 0.5f}, {784.0f, 0.3f, 0.2f, 0.5f}, {1046.5f, 0.45f, 0.5f, 0.6f}});
    gameOver = Synth("GameOver", 1.0f, {{392.0f, 0.0f, 0.3f, 0.5f}, {329.6f, 0.25f, 0.3f, 0.5f}, {261.6f, 0.5f, 0.5f, 0.5f}});
}
