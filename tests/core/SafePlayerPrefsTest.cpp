/*
 * Checks a store of text entries whose keys and values are both kept enciphered: Triple DES under
 * the MD5 digest of a pass phrase, written as Base64. Each test runs on a backend in memory, which
 * it can read and change directly. Stored() builds the enciphered form from the primitives, so a
 * test can look up, plant or damage an entry and then see what SafePlayerPrefs makes of it. The
 * cases cover the stored form, missing and damaged entries, strict numbers, reads that repair, the
 * sorted listing and the memory held over many writes.
 */
#include "core/SafePlayerPrefs.h"

#include "BuildSettings.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/crypto/TripleDes.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Log.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's count of the bytes the program holds (GCC ships no header that declares it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes of the heap the program holds now (under AddressSanitizer, which keeps its own heap, as that
// heap counts them).
std::size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    // Counts the bytes in blocks now allocated, so memory that was freed but is still kept by the
    // allocator does not look like growth.
    return mallinfo2().uordblks;
#endif
}

constexpr const char* kDefaultPassPhrase = "Qm7$Lp2!Vx9&Rt4#Hs6k";

class SafePlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::SetBackend(&_store); }
    // PlayerPrefs is given only the address of _store, so it is taken away before the fixture and
    // its store are destroyed.
    void TearDown() override { PlayerPrefs::SetBackend(nullptr); }

    // The stored form of a plain text, built here from the primitives rather than through the class.
    static std::string Stored(const std::string& plain) {
        // No random part goes in, so equal texts give equal results. That is what lets a test find
        // an entry by the stored form of its key.
        return Base64::Encode(*TripleDes::Encrypt(*Md5::Digest(BuildSettings::kPrefsPassPhrase), plain));
    }
    // Puts a raw stored value under a plain key, as a hand edit of the save file would.
    void PutRaw(const std::string& key, const std::string& storedValue) { _store.SetString(Stored(key), storedValue); }

    MemoryPrefsBackend _store;
};

TEST_F(SafePlayerPrefsTest, StoresTheKnownEncipheredForm) {
    if (std::strcmp(BuildSettings::kPrefsPassPhrase, kDefaultPassPhrase) != 0) {
        GTEST_SKIP() << "this build sets its own save pass phrase; the known answers hold for the default one";
    }
    SafePlayerPrefs::SetString("MainLevelNumber", "");
    // The key is enciphered like the value: its 15 letters are padded to 16 bytes, which Base64
    // writes as 24 characters.
    EXPECT_EQ(_store.Keys(), std::vector<std::string>{"WYwOm0b32bFA+5pdZ1qirA=="});
    EXPECT_EQ(_store.GetString("WYwOm0b32bFA+5pdZ1qirA=="), "Wheao7NEutc=");
}

TEST_F(SafePlayerPrefsTest, RoundTripsTextsWithStoredLengthsSetByTheirBytes) {
    // Padding adds 1 to 8 bytes to reach a multiple of 8, and Base64 writes 4 characters for every
    // 3 bytes or part of them. So 7 bytes become 8 and then 12 characters, 8 become 16 and then
    // 24, and 16 become 24 and then 32.
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 12},
        {"1", 12},
        {"Warrior", 12},
        {"12345678", 24},
        {"Null;0", 12},
        {"Tile(1,2)", 24},
        {"0123456789abcdef", 32},
        {"战士", 12},     // 2 characters but 6 bytes: the length follows the bytes
        {"Größe ✓", 24},  // 7 characters, 11 bytes
    };
    for (const auto& [value, storedLength] : cases) {
        SafePlayerPrefs::SetString("Entry", value);
        const std::string stored = _store.GetString(Stored("Entry"));
        EXPECT_EQ(stored.size(), storedLength) << value;
        EXPECT_EQ(stored, Stored(value)) << "the same text must always give the same stored form";
        EXPECT_EQ(SafePlayerPrefs::GetString("Entry"), value);
    }
    EXPECT_TRUE(SafePlayerPrefs::HasKey("Entry"));
    // All cases wrote the same plain key, so each write must have replaced the one before instead
    // of adding an entry.
    EXPECT_EQ(_store.Keys().size(), 1u);
}

TEST_F(SafePlayerPrefsTest, AMissingEntryReadsEmpty) {
    EXPECT_FALSE(SafePlayerPrefs::HasKey("Coin"));
    // Empty text stands for a missing entry, while an empty optional is kept for one that cannot
    // be deciphered. GetInt gives an empty optional for both, so it cannot tell them apart.
    EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), "");
    EXPECT_EQ(SafePlayerPrefs::GetInt("Coin"), std::nullopt);
}

TEST_F(SafePlayerPrefsTest, AnUndecipherableEntryReadsAsNothing) {
    // Eight characters fill one block, so a second block of nothing but padding follows. The first
    // block alone has a valid length but ends in the text's "8" where padding belongs, and the
    // first 12 bytes are one and a half blocks.
    const std::string twoBlocks = *Base64::Decode(Stored("12345678"));
    const std::pair<const char*, std::string> cases[] = {
        {"not Base64", "not base64!"},
        {"Base64 with bad padding", Base64::Encode(twoBlocks.substr(0, 8))},
        {"length not a multiple of 8", Base64::Encode(twoBlocks.substr(0, 12))},
        {"written under another pass phrase",
         Base64::Encode(*TripleDes::Encrypt(*Md5::Digest("another pass phrase!"), "1234567"))},
    };
    for (const auto& [name, raw] : cases) {
        PutRaw("Coin", raw);
        EXPECT_EQ(SafePlayerPrefs::GetString("Coin"), std::nullopt) << name;
        EXPECT_EQ(SafePlayerPrefs::GetInt("Coin"), std::nullopt) << name;
    }
}

TEST_F(SafePlayerPrefsTest, GetIntTakesOnlyStrict32BitDecimals) {
    // The whole text has to be a number. std::stoi would read "+5", " 5", "5 " and "5x" all as 5
    // and "1.5" as 1, so it could not stand in for this parser.
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {"0", 0},
        {"300", 300},
        {"-5", -5},
        {"2147483647", std::numeric_limits<std::int32_t>::max()},
        {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5x", std::nullopt},
        {"0x10", std::nullopt},
        {"1.5", std::nullopt},
        {"-", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SafePlayerPrefs::SetString("Coin", text);
        EXPECT_EQ(SafePlayerPrefs::GetInt("Coin"), expected) << '"' << text << '"';
    }
}

TEST_F(SafePlayerPrefsTest, GetIntRepairingPutsTheDefaultBackOnce) {
    struct Case {
        const char* name;
        std::optional<std::string> raw;  // the stored value; nothing for an absent entry
        std::int32_t expected;
        bool repaired;
    };
    // The calls below give 1 as both the default and the lowest value, and 300 as the highest.
    // Both ends belong to the range, so 1 and 300 are kept while 0 and 301 are replaced by 1.
    const Case cases[] = {
        {"good", Stored("42"), 42, false},           {"lowest", Stored("1"), 1, false},
        {"highest", Stored("300"), 300, false},      {"absent", std::nullopt, 1, true},
        {"non-numeric", Stored("level 7"), 1, true}, {"out of range", Stored("301"), 1, true},
        {"below range", Stored("0"), 1, true},       {"undecipherable", "%%%", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A store of its own for each case, so that an entry repaired in one case is not found by
        // the next, which uses the same key.
        MemoryPrefsBackend store;
        PlayerPrefs::SetBackend(&store);
        if (c.raw) store.SetString(Stored("MainLevelNumber"), *c.raw);
        const int warnings = Log::WarningCount();

        EXPECT_EQ(SafePlayerPrefs::GetIntRepairing("MainLevelNumber", 1, 1, 300), c.expected);
        EXPECT_EQ(Log::WarningCount() - warnings, c.repaired ? 1 : 0);
        // Reads the entry again by the plain getter, so a repair has to be written to the store
        // and not just returned.
        EXPECT_EQ(SafePlayerPrefs::GetString("MainLevelNumber"), std::to_string(c.expected));
        EXPECT_EQ(SafePlayerPrefs::GetIntRepairing("MainLevelNumber", 1, 1, 300), c.expected);
        EXPECT_EQ(Log::WarningCount() - warnings, c.repaired ? 1 : 0) << "a repaired entry reads cleanly afterwards";
        // The local store ends with this turn of the loop, so the fixture's store takes its place
        // while both still exist.
        PlayerPrefs::SetBackend(&_store);
    }
}

TEST_F(SafePlayerPrefsTest, GetStringRepairingKeepsGoodTextAndRepairsTheRest) {
    SafePlayerPrefs::SetString("Tile(0,0)", "Archer;2");
    // Seven characters cannot be padded Base64, whose length is a multiple of 4, so this value
    // fails before any deciphering.
    PutRaw("Tile(0,1)", "garbage");
    int warnings = Log::WarningCount();
    EXPECT_EQ(SafePlayerPrefs::GetStringRepairing("Tile(0,0)", "Null;0"), "Archer;2");
    EXPECT_EQ(Log::WarningCount(), warnings);

    for (const char* key : {"Tile(0,1)", "Tile(0,2)"}) {  // undecipherable, then absent
        warnings = Log::WarningCount();
        EXPECT_EQ(SafePlayerPrefs::GetStringRepairing(key, "Null;0"), "Null;0") << key;
        EXPECT_EQ(Log::WarningCount() - warnings, 1) << key;
        EXPECT_EQ(SafePlayerPrefs::GetString(key), "Null;0") << key;
    }
}

TEST_F(SafePlayerPrefsTest, EntriesDeciphersEverythingSortedAndSkipsDamage) {
    SafePlayerPrefs::SetString("Vibration", "1");
    SafePlayerPrefs::SetString("Coin", "100");
    SafePlayerPrefs::SetString("Tile(1,2)", "Warrior;1");
    PutRaw("ChestKey", "garbage");              // a value that does not decipher
    _store.SetString("bad key!", Stored("3"));  // a key that does not decipher
    const int warnings = Log::WarningCount();

    // Sorted by the plain keys, not in the order of writing, in which Vibration came first.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Coin", "100"}, {"Tile(1,2)", "Warrior;1"}, {"Vibration", "1"}};
    EXPECT_EQ(SafePlayerPrefs::Entries(), expected);
    // One warning for the damaged value and one for the damaged key; neither keeps the three good
    // entries from being listed.
    EXPECT_EQ(Log::WarningCount() - warnings, 2);
}

// A long run writes thousands of different values (the coins after every fight, the board after
// every drop): what the store keeps of the texts it enciphered and deciphered must not grow with
// them, short or long, and every value still reads back as it was written.
TEST_F(SafePlayerPrefsTest, ManyDifferentValuesDoNotGrowTheStoresMemory) {
    const auto coins = [](int n) { return std::to_string(1000 + n); };
    // For n = 1 this gives "Warrior;1,Warrior;2" and so on up to "Warrior;15". Such a text needs
    // heap memory of its own, while the coins, 1000 to 5000, are four characters that a
    // std::string usually holds within itself.
    const auto board = [](int n) {
        std::string text;
        for (int tile = 0; tile < 15; ++tile) text += (tile ? ",Warrior;" : "Warrior;") + std::to_string(n + tile);
        return text;
    };
    const std::vector<std::pair<std::string, std::function<std::string(int)>>> cases = {{"Coin", coins},
                                                                                         {"BoardState", board}};
    for (const auto& [key, value] : cases) {
        SafePlayerPrefs::SetString(key, value(0));  // the cipher's key and the first entry are made
        ASSERT_EQ(SafePlayerPrefs::GetString(key), value(0)) << key;
        // Taken after one full write and read, so that what is set up only once is not counted as
        // growth.
        const std::size_t before = HeapInUse();
        for (int n = 1; n <= 4000; ++n) {
            SafePlayerPrefs::SetString(key, value(n));
            ASSERT_EQ(SafePlayerPrefs::GetString(key), value(n)) << key;
        }
        const std::size_t after = HeapInUse();
        // The allowance is 163,840 bytes, about 41 for each of the 4000 writes. Keeping just the
        // plain board texts, each at least 155 characters long, would take 620,000 bytes. It is
        // added to the first reading and not subtracted from the second because the sizes are
        // unsigned and the heap may also have shrunk.
        EXPECT_LT(after, before + 160 * 1024) << key << ": held " << (after > before ? after - before : 0) << " bytes more";
    }
}

}  // namespace
