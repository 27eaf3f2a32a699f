/*
 * Checks the shortening of whole numbers with k, M and B against a table of values and expected
 * texts, from the smallest int to the largest.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "rewards/AbbreviatedNumber.h"

TEST(AbbreviatedNumberTest, CutsToTheLeadingGroupAndOneDigit) {
    struct Case {
        int value;
        const char* text;
    };
    // The digit after the point stays only while the leading group has one or two digits: 12345
    // gives 12.3k, 123456 gives 123k. The magnitude of the smallest int does not fit in an int.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.0k"},
        {1234, "1.2k"},
        {1999, "1.9k"},  // cut, never rounded
        {9999, "9.9k"},
        {10000, "10.0k"},
        {12345, "12.3k"},
        {99999, "99.9k"},
        {100000, "100k"},
        {123456, "123k"},
        {999999, "999k"},
        {1000000, "1.0M"},
        {2500000, "2.5M"},
        {35000000, "35.0M"},
        {123456789, "123M"},
        {999999999, "999M"},
        {1000000000, "1.0B"},
        {std::numeric_limits<int>::max(), "2.1B"},
        // A debt keeps its sign in front of the abbreviated amount.
        {-5, "-5"},
        {-1234, "-1.2k"},
        {-123456, "-123k"},
        {std::numeric_limits<int>::min(), "-2.1B"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbreviatedNumber::ToAbbreviation(c.value), c.text) << c.value;
}
