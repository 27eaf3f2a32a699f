// The window's size, place and full-screen state between runs: kept whole, beside other settings,
// and a damaged file only costs the remembered window, never the run.
#include <gtest/gtest.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/WindowSettings.h"
#include "support/TempDir.h"

namespace {
void Write(const std::string& folder, const std::string& text) {
    std::ofstream(folder + "/" + WindowSettings::kFileName) << text;
}
nlohmann::json Read(const std::string& folder) {
    std::ifstream in(folder + "/" + WindowSettings::kFileName);
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}
}  // namespace

TEST(WindowSettings, KeepsTheWindowBetweenRunsBesideOtherSettings) {
    TempDir dir;
    EXPECT_FALSE(WindowSettings::Load(dir.path()).has_value()) << "a first run has nothing to remember";

    Write(dir.path(), R"({"language": "fa"})");
    WindowSettings s;
    s.width = 700;
    s.height = 1200;
    s.x = -40;
    s.y = 30;
    s.fullScreen = true;
    ASSERT_TRUE(s.Save(dir.path()));
    const auto back = WindowSettings::Load(dir.path());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width, 700);
    EXPECT_EQ(back->height, 1200);
    EXPECT_EQ(back->x, -40);
    EXPECT_EQ(back->y, 30);
    EXPECT_TRUE(back->fullScreen);
    EXPECT_FALSE(back->maximised);
    EXPECT_EQ(Read(dir.path())["language"], "fa") << "other settings are kept";

    // A window whose place the window system never told is saved without one.
    WindowSettings unplaced;
    ASSERT_TRUE(unplaced.Save(dir.path()));
    EXPECT_FALSE(WindowSettings::Load(dir.path())->x.has_value());
}

TEST(WindowSettings, ADamagedFileGivesTheDefaultWindow) {
    const struct {
        const char* text;
        bool usable;
    } cases[] = {
        {"not json at all", false},
        {R"([540, 960])", false},
        {R"({"window": "big"})", false},
        {R"({"window": {"width": "540", "height": 960}})", false},
        {R"({"window": {"width": 10, "height": 960}})", false},
        {R"({"window": {"width": 540, "height": 99999999999}})", false},
        {R"({"window": {"width": 540.5, "height": 960}})", false},
        // Flags of the wrong kind are read as false, and half a place as none.
        {R"({"window": {"width": 540, "height": 960, "fullScreen": "yes", "x": 5}})", true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        Write(dir.path(), c.text);
        const auto s = WindowSettings::Load(dir.path());
        ASSERT_EQ(s.has_value(), c.usable) << c.text;
        if (s) {
            EXPECT_FALSE(s->fullScreen) << c.text;
            EXPECT_FALSE(s->x.has_value()) << c.text;
        }
        // Saving over a damaged file replaces it with a sound one.
        WindowSettings fresh;
        ASSERT_TRUE(fresh.Save(dir.path())) << c.text;
        EXPECT_TRUE(WindowSettings::Load(dir.path()).has_value()) << c.text;
    }
}

TEST(WindowSettings, AFolderThatCannotBeWrittenIsReported) {
    TempDir dir;
    WindowSettings s;
    EXPECT_FALSE(s.Save(dir.path() + "/missing/folder"));
}
