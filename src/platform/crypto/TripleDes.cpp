#include "platform/crypto/TripleDes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <string>

namespace {

// The algorithm is looked up once for the whole run. Some OpenSSL builds keep DES only in the legacy
// provider, so that is loaded (with the default provider beside it) when the first look-up finds
// nothing.
const EVP_CIPHER* Cipher() {
    static const EVP_CIPHER* cipher = [] {
        // (the game takes nothing from the system's OpenSSL configuration)
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
        EVP_CIPHER* found = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
        if (found == nullptr && OSSL_PROVIDER_load(nullptr, "legacy") != nullptr &&
            OSSL_PROVIDER_load(nullptr, "default") != nullptr) {
            found = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
        }
        return found;
    }();
    return cipher;
}

// A cipher context keyed for one direction, kept for the run and set back to its start for every
// text: the key's schedule is most of the work of enciphering an entry of a few bytes. The game
// enciphers with one key, so each direction keeps the last key it was given. The contexts live
// until the process ends (OpenSSL's own clean-up at exit takes them).
struct KeyedContext {
    std::string key;
    EVP_CIPHER_CTX* context = nullptr;
};

EVP_CIPHER_CTX* ContextFor(const EVP_CIPHER* cipher, std::string_view key, bool encrypt) {
    static KeyedContext contexts[2];
    KeyedContext& keyed = contexts[encrypt ? 1 : 0];
    const int direction = encrypt ? 1 : 0;
    if (keyed.context != nullptr && keyed.key == key)
        return EVP_CipherInit_ex2(keyed.context, nullptr, nullptr, nullptr, direction, nullptr) == 1 ? keyed.context
                                                                                                      : nullptr;
    if (keyed.context == nullptr) keyed.context = EVP_CIPHER_CTX_new();
    keyed.key.clear();
    if (keyed.context == nullptr) return nullptr;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(keyed.context, cipher, keyBytes, nullptr, direction, nullptr) != 1) return nullptr;
    keyed.key = key;
    return keyed.context;
}

std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
    const EVP_CIPHER* cipher = Cipher();
    if (cipher == nullptr || key.size() != TripleDes::kKeySize) return std::nullopt;
    EVP_CIPHER_CTX* context = ContextFor(cipher, key, encrypt);
    if (context == nullptr) return std::nullopt;
    std::string output(input.size() + TripleDes::kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context, out + written, &last) != 1) {
        return std::nullopt;
    }
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

}  // namespace

std::optional<std::string> TripleDes::Encrypt(std::string_view key, std::string_view plain) {
    return Run(key, plain, true);
}

std::optional<std::string> TripleDes::Decrypt(std::string_view key, std::string_view cipher) {
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    return Run(key, cipher, false);
}
