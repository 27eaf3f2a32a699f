// The save decoder as a damaged or edited save file feeds it: any stored key and value, read
// through the protected store's plain reads, repairing reads and the full listing of the dump.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SafePlayerPrefs.h"
#include "platform/crypto/Base64.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::Init();
    Log::SetLevel("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string coinKey = SafePlayerPrefs::StoredKey("Coin");
    static const std::string soundKey = SafePlayerPrefs::StoredKey("Sound");
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first half is a stored value, the second a stored key of an entry beside it.
    const std::string value = input.substr(0, size / 2);
    const std::string key = input.substr(size / 2);

    MemoryPrefsBackend store;
    PlayerPrefs::SetBackend(&store);
    store.SetString(coinKey, value);
    store.SetString(soundKey, value);
    store.SetString(key, value);
    // The same text enciphered properly, so that what follows the cipher is reached too.
    SafePlayerPrefs::SetString("Tutorial", input);

    (void)SafePlayerPrefs::GetString("Coin");
    (void)SafePlayerPrefs::GetInt("Tutorial");
    (void)SafePlayerPrefs::GetIntRepairing("Coin", 100, 0, 2147483647);
    (void)SafePlayerPrefs::GetFlagRepairing("Sound", true);
    (void)SafePlayerPrefs::GetStringRepairing("Tutorial", "0");
    (void)SafePlayerPrefs::Entries();
    (void)Base64::Decode(input);
    PlayerPrefs::SetBackend(nullptr);
    return 0;
}
