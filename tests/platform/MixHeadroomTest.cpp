// The mix's headroom: however many sounds start at once, what they can reach together stays below
// full scale, and a sound that fades gives its room back.
#include "platform/audio/MixHeadroom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
constexpr int kRate = 22050;

// A blow: loud at once, fading over 0.2 s, peak 0.6.
std::vector<float> Blow() {
    std::vector<float> s(static_cast<std::size_t>(0.2 * kRate));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        s[i] = static_cast<float>(0.6 * std::exp(-20.0 * t) * std::sin(6.2831853 * 150.0 * t + 1.5707963));
    }
    return s;
}
}  // namespace

TEST(MixHeadroomTest, TheTailPeaksFallFromTheClipsPeakToItsEnd) {
    const std::vector<float> tail = MixHeadroom::TailPeaks(Blow(), kRate);
    ASSERT_GE(tail.size(), 20u);  // 10 ms blocks over 0.2 s
    ASSERT_LE(tail.size(), 21u);
    EXPECT_NEAR(tail.front(), 0.6f, 1e-3f);
    for (std::size_t i = 1; i < tail.size(); ++i) EXPECT_LE(tail[i], tail[i - 1]);
    EXPECT_LT(tail.back(), 0.05f);
    EXPECT_TRUE(MixHeadroom::TailPeaks({}, kRate).empty());
    // Damaged samples count as silence; loud ones as full scale.
    EXPECT_FLOAT_EQ(MixHeadroom::TailPeaks({NAN, 3.0f, 0.1f}, kRate).front(), 1.0f);
}

TEST(MixHeadroomTest, ACrowdOfSoundsAtOnceStaysBelowFullScaleAndFadingGivesRoomBack) {
    const std::vector<float> tail = MixHeadroom::TailPeaks(Blow(), kRate);
    MixHeadroom mix(24);
    // Twenty-four blows at volume 0.3 in the same instant: the first ones as asked, then softer,
    // then none; together never above full scale.
    float reach = 0.0f;
    int full = 0, started = 0;
    for (int c = 0; c < 24; ++c) {
        const float v = mix.Fit(c, tail, 0.3f, 10.0);
        EXPECT_LE(v, 0.3f);
        if (v <= 0.0f) continue;
        full += v == 0.3f;
        ++started;
        reach += v * tail.front();
        mix.Start(c, &tail, v, 10.0);
    }
    EXPECT_EQ(full, 5);
    EXPECT_GT(started, full);
    EXPECT_LE(reach, MixHeadroom::kFullScale + 1e-5f);
    EXPECT_EQ(mix.Fit(0, tail, 0.3f, 10.0), 0.3f) << "a channel's own old sound is replaced, not added";
    EXPECT_LT(mix.Fit(24, tail, 0.3f, 10.0), 0.01f);

    // Paused, the sounds do not fade; once they play on and fade out, a new blow is as loud as asked.
    mix.Pause(10.0);
    EXPECT_LT(mix.Fit(24, tail, 0.3f, 20.0), 0.3f);
    mix.Resume(20.0);
    EXPECT_LT(mix.Fit(24, tail, 0.3f, 20.0), 0.3f);
    EXPECT_EQ(mix.Fit(24, tail, 0.3f, 20.0 + 0.21), 0.3f);
    // A channel that fell silent gives its room back at once.
    MixHeadroom quiet(2);
    quiet.Start(0, &tail, 1.0f, 0.0);
    EXPECT_NEAR(quiet.Fit(1, tail, 1.0f, 0.0), (MixHeadroom::kFullScale - tail.front()) / tail.front(), 1e-5f);
    quiet.Stop(0);
    EXPECT_EQ(quiet.Fit(1, tail, 1.0f, 0.0), 1.0f);
}
