#pragma once
#include <string>

// The short text of a number that every counter, price and reward label shows: the leading group
// of digits, one more digit after a point where the group is short, and the suffix of the groups
// cut off (1.2k, 35.0M, 123M). Digits are cut, never rounded.
class AbbreviatedNumber {
public:
    AbbreviatedNumber() = delete;

    static std::string ToAbbreviation(int value);

private:
    static std::string ToAbbreviation(const std::string& digits);
    static std::string DecimalizeNumber(const std::string& digits);
};
