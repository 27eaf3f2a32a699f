#pragma once
#include <optional>
#include <string>
#include <string_view>

// MD5 digest of a run of bytes. The protected save store turns its pass phrase into a cipher key
// with it; it is not used for anything that needs a strong hash.
class Md5 {
public:
    Md5() = delete;

    // The 16-byte digest, or nothing when the crypto library cannot compute one.
    static std::optional<std::string> Digest(std::string_view bytes);
};
