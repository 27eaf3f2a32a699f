#include "platform/crypto/Md5.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {
// The algorithm is looked up once for the whole run rather than by name at every digest. The game
// takes nothing from the system's OpenSSL configuration, so it is not read.
const EVP_MD* Algorithm() {
    static const EVP_MD* md5 = [] {
        OPENSSL_init_crypto(OPENSSL_INIT_NO_LOAD_CONFIG, nullptr);
        return EVP_MD_fetch(nullptr, "MD5", nullptr);
    }();
    return md5;
}
}  // namespace

std::optional<std::string> Md5::Digest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (Algorithm() == nullptr ||
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, Algorithm(), nullptr) != 1 || length != 16) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}
