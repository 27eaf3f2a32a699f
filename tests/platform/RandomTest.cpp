/*
 * Samples the seeded generator to check that equal seeds repeat one sequence and that integer,
 * float and unit-circle draws stay within bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/scene/Random.h"

TEST(Random, OneSeedRepeatsAndRangesKeepTheirBounds) {
    Random a(42), b(42), c(43);
    std::vector<int> seqA, seqB, seqC;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = a.Range(3, 7);
        seqA.push_back(v);
        seqB.push_back(b.Range(3, 7));
        seqC.push_back(c.Range(3, 7));
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "the upper bound is excluded for integers";
        sawLow |= v == 3;
        // With 7 excluded, 6 is the highest possible draw.
        sawHigh |= v == 6;
    }
    EXPECT_EQ(seqA, seqB);
    EXPECT_NE(seqA, seqC);
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        const float f = a.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
        const Vector2 p = a.InsideUnitCircle();
        // The small margin allows for rounding in the length.
        ASSERT_LE(std::sqrt(p.x * p.x + p.y * p.y), 1.0f + 1e-5f);
    }
}
