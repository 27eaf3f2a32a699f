#include "platform/crypto/TripleDes.h"

// libcrypto's DES block functions, called directly rather than through its EVP interface: the first
// EVP look-up of any algorithm sets up OpenSSL's providers and builds the tables of every algorithm
// they offer, which costs more than the whole rest of a headless start. These functions need no
// provider and give the same bytes; OpenSSL marks them as kept for existing formats, which a save
// that must stay readable is.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <string>

namespace {

// The key's schedule is most of the work of enciphering an entry of a few bytes, and the game
// enciphers everything with one key: the schedule of the last key is kept for the run.
struct Schedule {
    std::string key;
    DES_key_schedule k1{};
    DES_key_schedule k2{};
};

Schedule& ScheduleFor(std::string_view key) {
    static Schedule schedule;
    if (schedule.key != key) {
        DES_cblock half;
        const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
        std::copy(bytes, bytes + 8, half);
        DES_set_key_unchecked(&half, &schedule.k1);
        std::copy(bytes + 8, bytes + 16, half);
        DES_set_key_unchecked(&half, &schedule.k2);
        schedule.key = key;
    }
    return schedule;
}

// Two-key Triple DES on whole blocks in place: encrypt with K1, decrypt with K2, encrypt with K1 (and
// the reverse to decipher). (The library takes the schedules as writable, though it only reads them.)
void RunBlocks(Schedule& schedule, std::string& text, int direction) {
    for (std::size_t at = 0; at < text.size(); at += TripleDes::kBlockSize) {
        DES_cblock block;
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(at),
                  text.begin() + static_cast<std::ptrdiff_t>(at + TripleDes::kBlockSize), block);
        DES_cblock result;
        DES_ecb3_encrypt(&block, &result, &schedule.k1, &schedule.k2, &schedule.k1, direction);
        std::copy(result, result + TripleDes::kBlockSize, text.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

}  // namespace

std::optional<std::string> TripleDes::Encrypt(std::string_view key, std::string_view plain) {
    if (key.size() != kKeySize) return std::nullopt;
    // PKCS#7: 1 to 8 bytes of padding, each holding the padding's length.
    const std::size_t padding = kBlockSize - plain.size() % kBlockSize;
    std::string text(plain);
    text.append(padding, static_cast<char>(padding));
    RunBlocks(ScheduleFor(key), text, DES_ENCRYPT);
    return text;
}

std::optional<std::string> TripleDes::Decrypt(std::string_view key, std::string_view cipher) {
    if (key.size() != kKeySize || cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    std::string text(cipher);
    RunBlocks(ScheduleFor(key), text, DES_DECRYPT);
    const auto padding = static_cast<unsigned char>(text.back());
    if (padding < 1 || padding > kBlockSize) return std::nullopt;
    for (std::size_t i = text.size() - padding; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) != padding) return std::nullopt;
    text.resize(text.size() - padding);
    return text;
}
