/*
 * Loads the game's configuration from texts written by the test and checks that it is taken whole
 * or not at all. LoadText writes the text into a temporary folder, points the resource root there
 * and loads it. Anything wrong in the text must give the built-in values and log one error. The
 * resource root is shared by the whole process, so the fixture saves it before each test and puts
 * it back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/scene/Log.h"
#include "services/GameConfig.h"
#include "support/TempDir.h"

namespace {
// A field added to GameConfig needs a comparison here too, or the fallback tests will not notice
// when it differs.
bool SameValues(const GameConfig& a, const GameConfig& b) {
    return a.appId == b.appId && a.rewardedAdId == b.rewardedAdId && a.interstitialAdId == b.interstitialAdId &&
           a.bannerAdId == b.bannerAdId && a.store == b.store && a.bazaarPage == b.bazaarPage &&
           a.myketPage == b.myketPage && a.socialPage == b.socialPage;
}

// Reads a config.json of the test's own from a folder of its own.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override { _previousRoot = Resources::Root(); }
    void TearDown() override { Resources::SetRoot(_previousRoot); }
    GameConfig LoadText(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Load reads it. Each call overwrites the file of the one before.
        std::ofstream(dir.path() + "/config.json") << text;
        Resources::SetRoot(dir.path());
        return GameConfig::Load();
    }
    TempDir dir;

private:
    std::string _previousRoot;
};

// The broken texts below are made from this one by a single change each. The last identifier ends
// in a capital A, so upper-case hex digits must be accepted and kept as written.
const char* kValid = R"({
  "advertising": {"appId": "00000000-0000-4000-8000-000000000001", "rewardedAdId": "00000000-0000-4000-8000-000000000002",
                  "interstitialAdId": "00000000-0000-4000-8000-000000000003", "bannerAdId": "00000000-0000-4000-8000-00000000000A"},
  "store": "myket",
  "links": {"bazaarPage": "https://b.example/app", "myketPage": "https://m.example/app", "socialPage": "https://s.example/studio"}
})";
}  // namespace

TEST_F(GameConfigTest, TheShippedFileHoldsTheBuiltInValues) {
    // The root has not been moved here, so this reads the game's own file.
    const GameConfig shipped = GameConfig::Load();
    EXPECT_TRUE(SameValues(shipped, GameConfig{})) << "a broken file falls back to the same values";
    for (const std::string& id : {shipped.appId, shipped.rewardedAdId, shipped.interstitialAdId, shipped.bannerAdId})
        EXPECT_TRUE(GameConfig::IsGuid(id)) << id;
}

TEST_F(GameConfigTest, ReadsEveryField) {
    const GameConfig c = LoadText(kValid);
    EXPECT_EQ(c.appId, "00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(c.bannerAdId, "00000000-0000-4000-8000-00000000000A");
    EXPECT_EQ(c.store, AppReviewManager::StoreType::Myket);
    EXPECT_EQ(c.socialPage, "https://s.example/studio");
}

TEST_F(GameConfigTest, AMissingOrMalformedFileLogsOneErrorAndUsesTheBuiltInValues) {
    const std::vector<std::string> broken{
        "{ not json",
        R"({"store": "bazaar"})",
        std::string(kValid).replace(std::string(kValid).find("00000000-0000-4000-8000-000000000002"), 36, "not-a-guid"),
        std::string(kValid).replace(std::string(kValid).find("\"myket\""), 7, "\"playstore\""),
        std::string(kValid).replace(std::string(kValid).find("https://s.example"), 8, "file://"),
    };
    for (const std::string& text : broken) {
        // The error count runs on across tests, so it is read before each load and only the
        // increase is checked.
        const int errors = Log::ErrorCount();
        EXPECT_TRUE(SameValues(LoadText(text), GameConfig{})) << text;
        EXPECT_EQ(Log::ErrorCount(), errors + 1) << text;
    }
    // This folder was never made, so the file cannot be opened at all.
    Resources::SetRoot(dir.path() + "/nowhere");
    const int errors = Log::ErrorCount();
    EXPECT_TRUE(SameValues(GameConfig::Load(), GameConfig{}));
    EXPECT_EQ(Log::ErrorCount(), errors + 1);
}

TEST_F(GameConfigTest, StoreNamesAndIdentifiers) {
    GameConfig c;
    EXPECT_TRUE(c.SetStore("myket"));
    EXPECT_EQ(c.store, AppReviewManager::StoreType::Myket);
    // Names are matched by case: the capital B alone makes this one unknown.
    EXPECT_FALSE(c.SetStore("Bazaar"));
    EXPECT_EQ(c.store, AppReviewManager::StoreType::Myket) << "an unknown name changes nothing";
    EXPECT_TRUE(GameConfig::IsGuid("a3eacd12-19fb-45f8-ac7c-899f0b69989e"));
    // The three refusals differ from the good identifier in one way each: a digit short, an x in
    // place of the first dash, and a g, which is no hex digit.
    EXPECT_FALSE(GameConfig::IsGuid("a3eacd12-19fb-45f8-ac7c-899f0b69989"));
    EXPECT_FALSE(GameConfig::IsGuid("a3eacd12x19fb-45f8-ac7c-899f0b69989e"));
    EXPECT_FALSE(GameConfig::IsGuid("g3eacd12-19fb-45f8-ac7c-899f0b69989e"));
}
