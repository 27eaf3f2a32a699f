#include "platform/crypto/TripleDes.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace {

// The algorithm is looked up once for the whole run; every call still builds and releases its own
// cipher context. Some OpenSSL builds keep DES only in the legacy provider, so that is loaded (with
// the default provider beside it) when the first look-up finds nothing.
const EVP_CIPHER* Cipher() {
    static const EVP_CIPHER* cipher = [] {
        EVP_CIPHER* found = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
        if (found == nullptr && OSSL_PROVIDER_load(nullptr, "legacy") != nullptr &&
            OSSL_PROVIDER_load(nullptr, "default") != nullptr) {
            found = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
        }
        return found;
    }();
    return cipher;
}

struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::string> Run(std::string_view key, std::string_view input, bool encrypt) {
    const EVP_CIPHER* cipher = Cipher();
    if (cipher == nullptr || key.size() != TripleDes::kKeySize) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (!context) return std::nullopt;
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(context.get(), cipher, keyBytes, nullptr, encrypt ? 1 : 0, nullptr) != 1) {
        return std::nullopt;
    }
    std::string output(input.size() + TripleDes::kBlockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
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
