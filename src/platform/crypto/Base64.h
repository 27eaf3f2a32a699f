#pragma once
#include <optional>
#include <string>
#include <string_view>

// Standard Base64 (A-Z a-z 0-9 + /, "=" padding, no line breaks): how enciphered save entries are
// kept as text.
class Base64 {
public:
    Base64() = delete;

    static std::string Encode(std::string_view bytes);
    // Accepts only the exact form that Encode writes: a multiple of 4 characters from the alphabet,
    // at most two "=" and only at the end, and zero bits in the unused tail of the last character.
    // Anything else (a hand-edited save, stray spaces) gives nothing. The empty text gives no bytes.
    static std::optional<std::string> Decode(std::string_view text);
};
