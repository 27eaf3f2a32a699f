/*
 * Converts between bytes and Base64 text using OpenSSL's block functions. Decode checks the
 * length, alphabet, padding and unused bits itself before calling the library, so each byte string
 * has a single accepted text.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <array>

namespace {

// Value of each alphabet character, -1 for everything else ("=" included).
constexpr std::array<int, 256> MakeValues() {
    std::array<int, 256> values{};
    values.fill(-1);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        values[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i);
    return values;
}
constexpr std::array<int, 256> kValues = MakeValues();

// The cast matters where char is signed: a byte above 127 would otherwise index before the table.
int ValueOf(char c) { return kValues[static_cast<unsigned char>(c)]; }

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
    // Each started group of 3 bytes takes 4 characters, and the library adds a terminating zero: 5
    // bytes need 8 + 1.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::optional<std::string> Base64::Decode(std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t i = 0; i < dataChars; ++i) {
        // This also refuses "=" anywhere before the counted padding, since its value is -1.
        if (ValueOf(text[i]) < 0) return std::nullopt;
    }
    // The unused low bits of the last character must be zero, or two texts would give the same bytes.
    const int lastValue = ValueOf(text[dataChars - 1]);
    // "QQ==" passes, as Q is 16 with four low zero bits; "QR==" fails, as R is 17.
    if ((padding == 1 && (lastValue & 0x3) != 0) || (padding == 2 && (lastValue & 0xF) != 0)) return std::nullopt;

    std::string bytes(text.size() / 4 * 3, '\0');
    const int length =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (length < 0) return std::nullopt;
    // The library counts padding as zero bytes: "QQ==" yields 3, and dropping 2 leaves 1.
    bytes.resize(static_cast<std::size_t>(length) - padding);
    return bytes;
}
