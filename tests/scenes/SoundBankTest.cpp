// The game's synthesised sounds: every clip a player hears is its own, none reaches full scale, and
// the loudest stays low enough that a fight's overlapping blows leave the mix room.
#include "scenes/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {
float Peak(const std::vector<float>& s) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

// The largest normalised correlation of two clips over every lag of up to 20 ms: clips that only
// differ in volume or by a small delay score 1, unrelated sounds near 0.
double Likeness(const std::vector<float>& a, const std::vector<float>& b, int rate) {
    const int maxLag = rate / 50;
    double best = 0.0;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const long j = static_cast<long>(i) + lag;
            const double x = a[i];
            const double y = j >= 0 && j < static_cast<long>(b.size()) ? b[static_cast<std::size_t>(j)] : 0.0;
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        if (aa > 0.0 && bb > 0.0) best = std::max(best, std::abs(ab) / std::sqrt(aa * bb));
    }
    return best;
}
}  // namespace

TEST(SoundBankTest, EveryClipIsItsOwnAndStaysBelowFullScale) {
    // A bank of its own: the game's bank makes its samples only when an audio device asks.
    const SoundBank bank;
    const std::vector<AudioClipRef> clips = bank.all();
    std::set<std::string> names;
    for (const AudioClipRef& clip : clips) {
        names.insert(clip->name());
        const std::vector<float>& s = clip->samples();
        ASSERT_FALSE(s.empty()) << clip->name();
        for (float v : s) ASSERT_TRUE(std::isfinite(v) && v >= -1.0f && v <= 1.0f) << clip->name();
        const float peak = Peak(s);
        EXPECT_LE(peak, SoundBank::kLoudestPeak + 1e-4f) << clip->name();
        EXPECT_GT(peak, 0.25f) << clip->name() << " is too quiet to hear";
        // No click: a clip begins and ends near silence.
        EXPECT_LT(std::abs(s.front()), 0.05f) << clip->name();
        EXPECT_LT(std::abs(s.back()), 0.05f) << clip->name();
    }
    EXPECT_EQ(names.size(), clips.size()) << "two clips share a name";
    for (std::size_t i = 0; i < clips.size(); ++i)
        for (std::size_t j = i + 1; j < clips.size(); ++j)
            EXPECT_LT(Likeness(clips[i]->samples(), clips[j]->samples(), clips[i]->sampleRate()), 0.6)
                << clips[i]->name() << " sounds like " << clips[j]->name();
}
