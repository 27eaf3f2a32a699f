#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

std::optional<std::string> Md5::Digest(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16) {
        return std::nullopt;
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}
