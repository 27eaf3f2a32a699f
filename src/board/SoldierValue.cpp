/*
 * Writes a kind and level as text and reads it back strictly, refusing leftovers.
 */
#include "board/SoldierValue.h"

#include <charconv>

std::string SoldierValue::ToString() const {
    return std::string(::ToString(soldierType)) + ";" + std::to_string(soldierLevel);
}

std::optional<SoldierValue> SoldierValue::Parse(std::string_view text) {
    // Splits at the first ";", so "Warrior;3;4" leaves "3;4" as the digits, which the end check
    // refuses.
    const std::size_t separator = text.find(';');
    if (separator == std::string_view::npos) return std::nullopt;
    const std::optional<SoldierType> kind = ParseSoldierType(text.substr(0, separator));
    if (!kind) return std::nullopt;
    const std::string_view digits = text.substr(separator + 1);
    // from_chars accepts a leading '-' but no '+' or spaces, which is the saved form exactly.
    if (digits.empty()) return std::nullopt;
    std::int32_t level = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, level);
    // `ec` catches a missing number or an overflow such as 3000000000; `ptr` catches trailing
    // text, as in "3x".
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return SoldierValue(*kind, level);
}
