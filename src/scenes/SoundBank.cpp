#include "scenes/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/scene/Math.h"

namespace {
constexpr int kRate = 22050;

enum class Wave { Sine, Bell, Square, Noise };

struct Note {
    float frequency;  // Hz (for noise: the cut-off of its low-pass, 0 leaves it white)
    float start;      // seconds
    float length;     // seconds
    float gain;
    Wave wave = Wave::Sine;
    float sweep = 0.0f;  // the pitch moves by this share of itself a second (negative falls)
    float decay = 4.0f;  // how many e-folds the note fades over its length
};

float Oscillator(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase);
        case Wave::Bell:
            // Inharmonic partials give a metallic ring, for coins and sparkles.
            return 0.6f * std::sin(phase) + 0.25f * std::sin(2.76f * phase) + 0.15f * std::sin(5.4f * phase);
        case Wave::Square:
            // A soft square (few odd harmonics): a growl rather than a buzz.
            return 0.8f * std::sin(phase) + 0.27f * std::sin(3.0f * phase) + 0.16f * std::sin(5.0f * phase);
        case Wave::Noise:
            break;
    }
    return 0.0f;
}

// Notes with quick attacks and exponential decays, summed and then normalised to the clip's peak:
// the shape of every clip is its own, its loudness is set in one place.
std::vector<float> Render(float total, const std::vector<Note>& notes, float peak) {
    std::vector<float> s(static_cast<std::size_t>(total * kRate), 0.0f);
    std::uint32_t noise = 0x9E3779B9u;
    for (const Note& n : notes) {
        const auto first = static_cast<std::size_t>(n.start * kRate);
        const auto count = static_cast<std::size_t>(n.length * kRate);
        float phase = 0.0f, low = 0.0f;
        const float cut = n.frequency > 0.0f ? 1.0f - std::exp(-Math::kTwoPi * n.frequency / kRate) : 1.0f;
        for (std::size_t i = 0; i < count && first + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float tail = std::min(1.0f, (n.length - t) / 0.01f);  // no click at the note's end
            const float env = std::min(1.0f, t / 0.004f) * std::exp(-n.decay * t / n.length) * tail;
            float v;
            if (n.wave == Wave::Noise) {
                noise = noise * 1664525u + 1013904223u;
                low += cut * (static_cast<float>(noise >> 8) / 8388608.0f - 1.0f - low);
                v = low;
            } else {
                phase += Math::kTwoPi * n.frequency * std::max(0.05f, 1.0f + n.sweep * t) / kRate;
                v = Oscillator(n.wave, phase);
            }
            s[first + i] += n.gain * env * v;
        }
    }
    float loudest = 0.0f;
    for (float v : s) loudest = std::max(loudest, std::abs(v));
    if (loudest > 0.0f)
        for (float& v : s) v *= peak / loudest;
    return s;
}

// The clip is named now and rendered when an audio device first plays it.
AudioClipRef Synth(const char* name, float total, float peak, std::initializer_list<Note> notes) {
    return std::make_shared<AudioClip>(
        name, [total, peak, notes = std::vector<Note>(notes)] { return Render(total, notes, peak); }, kRate);
}
}  // namespace

const SoundBank& SoundBank::Get() {
    static const SoundBank bank;
    return bank;
}

std::vector<AudioClipRef> SoundBank::all() const {
    return {click, merge, blow, bite, bowShot, hit, coin, levelWin, gameOver};
}

void SoundBank::Synthesise() const {
    for (const AudioClipRef& clip : all()) clip->samples();
}

SoundBank::SoundBank() {
    // A short bright tick with a soft knock under it.
    click = Synth("Click", 0.07f, 0.45f,
                  {{1600.0f, 0.0f, 0.04f, 0.6f, Wave::Sine, -2.0f, 6.0f}, {3000.0f, 0.0f, 0.02f, 0.3f, Wave::Noise}});
    // Three rising bell notes and a sparkle on top: something got better.
    merge = Synth("Merge", 0.55f, 0.6f,
                  {{523.3f, 0.0f, 0.16f, 0.5f, Wave::Bell},
                   {784.0f, 0.08f, 0.16f, 0.5f, Wave::Bell},
                   {1046.5f, 0.16f, 0.35f, 0.55f, Wave::Bell},
                   {2093.0f, 0.22f, 0.3f, 0.25f, Wave::Bell, 0.3f}});
    // A sword: a dull thump falling in pitch under a short scrape.
    blow = Synth("Blow", 0.18f, 0.6f,
                 {{1800.0f, 0.0f, 0.07f, 0.5f, Wave::Noise}, {150.0f, 0.0f, 0.16f, 0.8f, Wave::Sine, -1.8f}});
    // A Dragon's bite: a low growl with a snap of the jaws.
    bite = Synth("Bite", 0.3f, 0.6f,
                 {{85.0f, 0.0f, 0.28f, 0.8f, Wave::Square, -0.6f, 3.0f}, {700.0f, 0.0f, 0.05f, 0.5f, Wave::Noise}});
    // A bow: the string's twang falling fast and the arrow's hiss.
    bowShot =
        Synth("BowShot", 0.22f, 0.55f,
              {{420.0f, 0.0f, 0.12f, 0.6f, Wave::Square, -2.5f, 5.0f}, {5000.0f, 0.02f, 0.2f, 0.35f, Wave::Noise}});
    // A booster landing: a deep boom under a burst of rubble.
    hit = Synth(
        "Hit", 0.7f, 0.6f,
        {{70.0f, 0.0f, 0.65f, 0.9f, Wave::Sine, -0.8f, 3.5f}, {900.0f, 0.0f, 0.4f, 0.6f, Wave::Noise, 0.0f, 5.0f}});
    // A coin: two quick bell notes, bright and short, since they arrive in a shower.
    coin = Synth("Coin", 0.22f, 0.4f,
                 {{1318.5f, 0.0f, 0.07f, 0.45f, Wave::Bell}, {1975.5f, 0.05f, 0.17f, 0.45f, Wave::Bell}});
    // Victory: a major arpeggio up to a held high note.
    levelWin = Synth("LevelWin", 1.0f, 0.6f,
                     {{523.3f, 0.0f, 0.2f, 0.5f},
                      {659.3f, 0.15f, 0.2f, 0.5f},
                      {784.0f, 0.3f, 0.2f, 0.5f},
                      {1046.5f, 0.45f, 0.55f, 0.6f, Wave::Bell, 0.0f, 3.0f}});
    // Defeat: a falling minor line ending low and long.
    gameOver = Synth("GameOver", 1.1f, 0.6f,
                     {{392.0f, 0.0f, 0.3f, 0.5f, Wave::Square},
                      {311.1f, 0.25f, 0.3f, 0.5f, Wave::Square},
                      {261.6f, 0.5f, 0.6f, 0.55f, Wave::Square, -0.1f, 3.0f}});
}
