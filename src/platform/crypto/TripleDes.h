#pragma once
#include <optional>
#include <string>
#include <string_view>

// Two-key Triple DES (K1, K2, then K1 again) in ECB mode with PKCS#7 padding: the cipher of the
// saved entries. ECB with no initialisation vector keeps the output deterministic, which is what
// lets an enciphered key be looked up again on the next run.
class TripleDes {
public:
    TripleDes() = delete;

    static constexpr std::size_t kKeySize = 16;
    static constexpr std::size_t kBlockSize = 8;

    // Enciphers any bytes; the result is always a whole number of blocks, with a full block of
    // padding when the input already fills its blocks. Nothing when the key is not 16 bytes or the
    // crypto library fails.
    static std::optional<std::string> Encrypt(std::string_view key, std::string_view plain);
    // The inverse; nothing when the key is not 16 bytes, the input is empty or not a whole number of
    // blocks, or the padding does not check out (an entry edited by hand or written under another
    // pass phrase). Never a partial result.
    static std::optional<std::string> Decrypt(std::string_view key, std::string_view cipher);
};
