#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/TripleDes.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

namespace {

std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

const std::string kKey = FromHex("0123456789abcdeffedcba9876543210");

TEST(CryptoMd5, GivesTheKnownDigests) {
    EXPECT_EQ(Md5::Digest(""), FromHex("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_EQ(Md5::Digest("The quick brown fox jumps over the lazy dog"), FromHex("9e107d9d372bb6826bd81d3542a419d6"));
}

TEST(CryptoBase64, EncodesAndDecodesTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\x00", 3), "+/8A"},
    };
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64::Encode(bytes), text);
        EXPECT_EQ(Base64::Decode(text), bytes) << text;
    }
}

TEST(CryptoBase64, RejectsAnythingButTheExactForm) {
    const char* cases[] = {
        "Zg",        // not a multiple of 4
        "Zg=",       // not a multiple of 4
        "Z===",      // too much padding
        "====",      // padding only
        "Zg==Zg==",  // padding inside
        "Z=g=",      // padding inside
        "Zm9v\n",    // line break
        " Zm9v",     // space
        "Zm-v",      // URL-safe alphabet
        "Zh==",      // non-zero unused bits
        "Zm9=",      // non-zero unused bits
    };
    for (const char* text : cases) EXPECT_EQ(Base64::Decode(text), std::nullopt) << text;
}

TEST(CryptoTripleDes, RoundTripsWithPkcs7Padding) {
    // Length of the cipher text for each plain length: always at least one byte of padding.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 8}, {1, 8}, {7, 8}, {8, 16}, {15, 16}, {16, 24}};
    for (const auto& [plainLength, cipherLength] : cases) {
        const std::string plain(plainLength, 'x');
        const auto cipher = TripleDes::Encrypt(kKey, plain);
        ASSERT_TRUE(cipher);
        EXPECT_EQ(cipher->size(), cipherLength);
        EXPECT_EQ(TripleDes::Decrypt(kKey, *cipher), plain);
    }
}

TEST(CryptoTripleDes, IsTwoKeyTripleDesEcb) {
    // Two equal blocks encipher alike (ECB), and K3 = K1: the same as three-key with K1, K2, K1,
    // which with K1 = K2 collapses to single DES of the FIPS 81 example.
    const std::string block = "Now is t";
    const auto twice = TripleDes::Encrypt(kKey, block + block);
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice->substr(0, 8), twice->substr(8, 8));
    const std::string singleKey = FromHex("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(TripleDes::Encrypt(singleKey, block)->substr(0, 8), FromHex("3fa40e8a984d4815"));
}

// The cipher keeps its keyed state between texts: a refused text or another key in between must not
// change what the next text becomes.
TEST(CryptoTripleDes, EachTextIsEncipheredAfreshWhateverCameBefore) {
    const auto first = TripleDes::Encrypt(kKey, "Tile(0,0)");
    ASSERT_TRUE(first);
    EXPECT_EQ(TripleDes::Decrypt(kKey, first->substr(0, 8)), std::nullopt);
    const std::string otherKey = FromHex("0123456789abcdef0123456789abcdef");
    const auto other = TripleDes::Encrypt(otherKey, "Tile(0,0)");
    ASSERT_TRUE(other);
    EXPECT_NE(*other, *first);
    EXPECT_EQ(TripleDes::Decrypt(otherKey, *first), std::nullopt);
    EXPECT_EQ(TripleDes::Encrypt(kKey, "Tile(0,0)"), first);
    EXPECT_EQ(TripleDes::Decrypt(kKey, *first), "Tile(0,0)");
    EXPECT_EQ(TripleDes::Decrypt(otherKey, *other), "Tile(0,0)");
}

// Saves written by every earlier build went through OpenSSL's DES-EDE-ECB cipher with its standard
// padding: the game's cipher must give those bytes for every length, and read them back.
TEST(CryptoTripleDes, GivesTheBytesOfOpenSslsDesEdeEcbCipher) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE-ECB", nullptr);
    ASSERT_NE(cipher, nullptr);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    for (std::size_t length = 0; length <= 40; ++length) {
        std::string plain;
        for (std::size_t i = 0; i < length; ++i) plain.push_back(static_cast<char>((i * 37 + length * 11) & 0xff));
        std::string expected(length + 8, '\0');
        auto* out = reinterpret_cast<unsigned char*>(expected.data());
        int written = 0;
        int last = 0;
        ASSERT_EQ(
            EVP_EncryptInit_ex2(context, cipher, reinterpret_cast<const unsigned char*>(kKey.data()), nullptr, nullptr),
            1);
        ASSERT_EQ(EVP_EncryptUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                                    static_cast<int>(plain.size())),
                  1);
        ASSERT_EQ(EVP_EncryptFinal_ex(context, out + written, &last), 1);
        expected.resize(static_cast<std::size_t>(written + last));
        EXPECT_EQ(TripleDes::Encrypt(kKey, plain), expected) << length << " bytes";
        EXPECT_EQ(TripleDes::Decrypt(kKey, expected), plain) << length << " bytes";
    }
    EVP_CIPHER_CTX_free(context);
    EVP_CIPHER_free(cipher);
}

TEST(CryptoTripleDes, RefusesBadInputWithoutPartialResults) {
    const auto cipher = TripleDes::Encrypt(kKey, "12345678");
    ASSERT_TRUE(cipher);
    // The first block alone holds "12345678": its last byte is not a valid padding.
    EXPECT_EQ(TripleDes::Decrypt(kKey, cipher->substr(0, 8)), std::nullopt);
    EXPECT_EQ(TripleDes::Decrypt(kKey, cipher->substr(0, 12)), std::nullopt);
    // A last byte that names a length, over bytes that do not all hold it, is no padding either.
    EXPECT_EQ(TripleDes::Decrypt(kKey, TripleDes::Encrypt(kKey, "abcdef\x03\x02")->substr(0, 8)), std::nullopt);
    EXPECT_EQ(TripleDes::Decrypt(kKey, TripleDes::Encrypt(kKey, "abcdef\x02\x02")->substr(0, 8)), "abcdef");
    EXPECT_EQ(TripleDes::Decrypt(kKey, ""), std::nullopt);
    EXPECT_EQ(TripleDes::Encrypt(kKey.substr(0, 8), "x"), std::nullopt);
    EXPECT_EQ(TripleDes::Decrypt(kKey.substr(0, 8), *cipher), std::nullopt);
}

}  // namespace
