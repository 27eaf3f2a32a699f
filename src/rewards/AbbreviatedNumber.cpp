#include "rewards/AbbreviatedNumber.h"

#include <array>
#include <cstdint>

namespace {
// The suffix of each count of three-digit groups after the leading one.
constexpr std::array<const char*, 12> kSuffixes{"k", "M", "B", "T", "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah"};
}  // namespace

std::string AbbreviatedNumber::ToAbbreviation(int value) {
    // A debt reads as the abbreviated amount with a minus in front; the sign must not count as a
    // digit, or -123456 would come out as "-.1M". Widened first so that the lowest value has a magnitude.
    if (value < 0) return "-" + ToAbbreviation(std::to_string(-static_cast<std::int64_t>(value)));
    return ToAbbreviation(std::to_string(value));
}

std::string AbbreviatedNumber::ToAbbreviation(const std::string& digits) {
    if (digits.size() < 4) return digits;
    const std::size_t groups = (digits.size() - 1) / 3;
    // Beyond the last suffix there is no short name: such a number is shown in full.
    if (groups > kSuffixes.size()) return digits;
    return DecimalizeNumber(digits) + kSuffixes[groups - 1];
}

std::string AbbreviatedNumber::DecimalizeNumber(const std::string& digits) {
    switch (digits.size() % 3) {
        case 1:
            return std::string{digits[0], '.', digits[1]};
        case 2:
            return std::string{digits[0], digits[1], '.', digits[2]};
        default:
            return digits.substr(0, 3);
    }
}
