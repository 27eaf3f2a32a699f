// What a read and a frame's write of a saved entry cost on the real save file, against the bare
// cipher work that every such call repeats (the key is derived and a cipher built on each call).
#include "BuildSettings.h"
#include "core/SafePlayerPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePrefsBackend.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A save file in a fresh folder holding a first run's entries.
class SaveFile : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        std::string pattern = (std::filesystem::temp_directory_path() / "warmerge-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        _dir = pattern;
        _store = SqlitePrefsBackend::Open(_dir, nullptr);
        if (!_store) std::abort();
        PlayerPrefs::SetBackend(_store.get());
        for (const char* key : {"MainLevelNumber", "LevelNumber", "ChestKey", "WarriorCount", "ArcherCount", "Sound",
                                "Vibration", "Tutorial"}) {
            SafePlayerPrefs::SetString(key, "1");
        }
        SafePlayerPrefs::SetString("Coin", "100");
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                SafePlayerPrefs::SetString("Tile(" + std::to_string(row) + "," + std::to_string(column) + ")",
                                           "Null;0");
            }
        }
        PlayerPrefs::Commit();
    }
    void TearDown(benchmark::State&) override {
        PlayerPrefs::SetBackend(nullptr);
        _store.reset();
        std::filesystem::remove_all(_dir);
    }

private:
    std::string _dir;
    std::unique_ptr<SqlitePrefsBackend> _store;
};

BENCHMARK_F(SaveFile, SafeGetString)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SafePlayerPrefs::GetString("MainLevelNumber"));
}

BENCHMARK_F(SaveFile, SafeSetStringAndCommit)(benchmark::State& state) {
    int coins = 100;
    for (auto _ : state) {
        SafePlayerPrefs::SetString("Coin", std::to_string(++coins));
        PlayerPrefs::Commit();
    }
}

// The same cipher work done straight on OpenSSL: derive the key, build a context, run it, free it.
std::string BareCipher(const std::string& input, bool encrypt) {
    const std::string phrase = BuildSettings::kPrefsPassPhrase;
    unsigned char key[MD5_DIGEST_LENGTH];
    unsigned int keyLength = 0;
    EVP_Digest(phrase.data(), phrase.size(), key, &keyLength, EVP_md5(), nullptr);
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    EVP_CipherInit_ex(context, EVP_des_ede_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0);
    std::string output(input.size() + 8, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    EVP_CipherUpdate(context, out, &written, reinterpret_cast<const unsigned char*>(input.data()),
                     static_cast<int>(input.size()));
    EVP_CipherFinal_ex(context, out + written, &last);
    EVP_CIPHER_CTX_free(context);
    output.resize(static_cast<std::size_t>(written + last));
    return output;
}

void BareTripleDesEncrypt(benchmark::State& state) {
    const std::string plain = "MainLevelNumber";
    for (auto _ : state) benchmark::DoNotOptimize(BareCipher(plain, true));
}
BENCHMARK(BareTripleDesEncrypt);

void BareTripleDesDecrypt(benchmark::State& state) {
    const std::string cipher = BareCipher("MainLevelNumber", true);
    for (auto _ : state) benchmark::DoNotOptimize(BareCipher(cipher, false));
}
BENCHMARK(BareTripleDesDecrypt);

}  // namespace
