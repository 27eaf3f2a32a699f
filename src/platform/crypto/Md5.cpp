#include "platform/crypto/Md5.h"

// libcrypto's MD5 function, called directly: it needs none of OpenSSL's providers, whose set-up at
// the first EVP look-up costs more than the digest of the pass phrase (see TripleDes.cpp).
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

std::optional<std::string> Md5::Digest(std::string_view bytes) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    if (MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest) == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(digest), MD5_DIGEST_LENGTH);
}
