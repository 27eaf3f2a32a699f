// The game in a real window under Xvfb with Mesa's software renderer: it starts in the loading
// scene and plays on into the game scene, its screenshots of the home screen, a fight and the
// reward show those screens, a drag with the pointer merges two soldiers, and the window's own
// command line behaves. The executable comes from WARMERGE_EXE (scripts/test-window sets it); the
// tests are skipped without it or without xvfb-run.
#define STB_IMAGE_IMPLEMENTATION
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "scenes/SoundBank.h"
#include "support/AssetRoot.h"
#include "support/TempDir.h"

namespace {
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &n, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u);
        stbi_image_free(data);
        return true;
    }
    // The spread of brightness over the picture: a blank or one-colour frame has none.
    double Spread() const {
        double sum = 0, sq = 0;
        const std::size_t n = rgb.size();
        for (unsigned char v : rgb) {
            sum += v;
            sq += static_cast<double>(v) * v;
        }
        const double mean = sum / static_cast<double>(n);
        return std::sqrt(std::max(0.0, sq / static_cast<double>(n) - mean * mean));
    }
    // Mean brightness (0 to 255) over a band of rows given as fractions of the height from the top.
    double Brightness(double top, double bottom) const {
        const std::size_t row = static_cast<std::size_t>(width) * 3u;
        const std::size_t y0 = static_cast<std::size_t>(top * height), y1 = static_cast<std::size_t>(bottom * height);
        double sum = 0;
        for (std::size_t i = y0 * row; i < y1 * row; ++i) sum += rgb[i];
        return y1 > y0 ? sum / static_cast<double>((y1 - y0) * row) : 0.0;
    }
    // Mean brightness (0 to 255) over a box given as fractions of the width and height from the top left.
    double BrightnessIn(double left, double right, double top, double bottom) const {
        const int x0 = static_cast<int>(left * width), x1 = static_cast<int>(right * width);
        const int y0 = static_cast<int>(top * height), y1 = static_cast<int>(bottom * height);
        double sum = 0;
        std::size_t count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0 * 3; x < x1 * 3; ++x) {
                sum += rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3u +
                           static_cast<std::size_t>(x)];
                ++count;
            }
        return count ? sum / static_cast<double>(count) : 0.0;
    }
    // Mean absolute difference from another picture of the same size over a band of rows given as
    // fractions of the height from the top.
    double Difference(const Picture& o, double top, double bottom) const {
        const int y0 = static_cast<int>(top * height), y1 = static_cast<int>(bottom * height);
        double sum = 0;
        std::size_t count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width * 3; ++x) {
                const std::size_t i =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3u + static_cast<std::size_t>(x);
                sum += std::abs(static_cast<int>(rgb[i]) - static_cast<int>(o.rgb[i]));
                ++count;
            }
        return count ? sum / static_cast<double>(count) : 0.0;
    }
    // The share of pixels within `tolerance` (per channel, 0 to 255) of a colour in a box given as
    // fractions of the width and height from the top left.
    double ShareNear(int r, int g, int b, int tolerance, double left, double right, double top, double bottom) const {
        const int x0 = static_cast<int>(left * width), x1 = static_cast<int>(right * width);
        const int y0 = static_cast<int>(top * height), y1 = static_cast<int>(bottom * height);
        std::size_t hits = 0, count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p =
                    &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                         3u];
                hits += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                        std::abs(p[2] - b) <= tolerance;
                ++count;
            }
        return count ? static_cast<double>(hits) / static_cast<double>(count) : 0.0;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("WARMERGE_EXE");
        if (!exe || !*exe) GTEST_SKIP() << "WARMERGE_EXE is not set (scripts/test-window sets it)";
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        _exe = exe;
    }

    // Runs the game under a virtual display with a fresh save, a script and extra arguments.
    // A run on the save folder `save` (kept between runs) instead of a fresh one.
    Outcome PlayOn(const std::string& save, const std::string& script, const std::string& args) {
        _save = save;
        Outcome r = Play(script, args);
        _save.clear();
        return r;
    }
    // env: more variables for the game, as NAME=VALUE words of a shell.
    Outcome Play(const std::string& script, const std::string& args, bool display = true, const std::string& env = "") {
        const std::string scriptPath = _dir.path() + "/run" + std::to_string(++_runs) + ".scenario";
        std::ofstream(scriptPath) << script;
        const std::string out = _dir.path() + "/out.txt", err = _dir.path() + "/err.txt";
        std::string cmd = "SDL_AUDIODRIVER=dummy " + env + " ";
        cmd += display ? "xvfb-run -a -s '-screen 0 " + _screen + "' "
                       : "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ";
        const std::string save = _save.empty() ? "save" + std::to_string(_runs) : _save;
        cmd += "'" + _exe + "' --data-dir '" + _dir.path() + "/" + save + "' --no-vsync";
        if (!script.empty()) cmd += " --script '" + scriptPath + "'";
        cmd += " " + args + " >'" + out + "' 2>'" + err + "'";
        Outcome r;
        const int raw = std::system(cmd.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = Read(out);
        r.err = Read(err);
        return r;
    }
    std::string Shot(const std::string& name) const { return _dir.path() + "/" + name + ".png"; }
    // The last frame of a run of a script, on the kept save folder `save` when one is given.
    Picture FrameOf(const std::string& script, const std::string& name, const std::string& save = "") {
        const std::string args = "--screenshot " + Shot(name);
        const Outcome r = save.empty() ? Play(script, args) : PlayOn(save, script, args);
        EXPECT_EQ(r.status, 0) << r.err;
        Picture p;
        EXPECT_TRUE(p.Load(Shot(name))) << name;
        return p;
    }

    std::string _exe;
    TempDir _dir;
    int _runs = 0;
    std::string _save;
    // The virtual display's screen.
    std::string _screen = "1280x1024x24";
};

TEST_F(WindowTest, LoadsIntoTheGameAndItsScreensShowWhatDiffers) {
    // The home screen a moment after the game scene begins; a fight two seconds after the attack;
    // the reward once the first level's fight is over and its panels are up.
    const Outcome home = Play("seconds 0.5\n", "--screenshot " + Shot("home"));
    ASSERT_EQ(home.status, 0) << home.err;
    const auto loading = home.err.find("scene \"Loading\" is running");
    const auto game = home.err.find("scene \"Game\" is running");
    ASSERT_NE(loading, std::string::npos) << home.err;
    ASSERT_NE(game, std::string::npos) << home.err;
    EXPECT_LT(loading, game);
    const Outcome fight = Play("click AttackButton\nseconds 2\n", "--screenshot " + Shot("fight"));
    ASSERT_EQ(fight.status, 0) << fight.err;
    const Outcome reward = Play("click AttackButton\nseconds 14\n", "--screenshot " + Shot("reward") + " --dump");
    ASSERT_EQ(reward.status, 0) << reward.err;
    ASSERT_NE(reward.out.find("RewardPanel"), std::string::npos);
    const auto state = nlohmann::json::parse(reward.out);
    ASSERT_TRUE(state["objects"]["RewardPanel"]["active"].get<bool>()) << "the fight had not ended: " << reward.out;

    Picture h, f, w;
    ASSERT_TRUE(h.Load(Shot("home")));
    ASSERT_TRUE(f.Load(Shot("fight")));
    ASSERT_TRUE(w.Load(Shot("reward")));
    for (const Picture* p : {&h, &f, &w}) {
        EXPECT_EQ(p->width, 540);
        EXPECT_EQ(p->height, 960);
        EXPECT_GT(p->Spread(), 20.0) << "a blank frame";
    }
    // The home and fight screens share the battlefield but not their controls: the attack button
    // at the bottom goes, the army bars come at the top.
    EXPECT_GT(h.Difference(f, 0.78, 0.92), 8.0);
    EXPECT_GT(h.Difference(f, 0.12, 0.2), 3.0);
    // The reward panel covers the middle of the field.
    EXPECT_GT(f.Difference(w, 0.4, 0.7), 15.0);
    EXPECT_LT(h.Difference(f, 0.92, 1.0), 15.0) << "the ground at the bottom should look alike";
}

TEST_F(WindowTest, DraggingASoldierOntoAnEqualOneMergesThem) {
    const Outcome r = Play("add-soldier Warrior\nadd-soldier Warrior\ndrag 0 0 0 1\nframes 5\n", "--dump");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto state = nlohmann::json::parse(r.out);
    EXPECT_EQ(state["board"][0][0], "Null;1");
    EXPECT_EQ(state["board"][0][1], "Warrior;2");
}

TEST_F(WindowTest, EverySoldierCarriesTheChipOfItsLevel) {
    // A level-5 Warrior at the front left of the player's board: the pink chip of level 5 floats by
    // its head, where an empty board shows none.
    const std::string setUp = "set-pref Tutorial 6\nframes 2\n";
    const Picture e = FrameOf(setUp + "seconds 0.5\n", "empty");
    const Outcome fives = PlayOn("fives", "set-pref Tutorial 6\nset-pref Tile(0,0) Warrior;5\nframes 2\n", "");
    ASSERT_EQ(fives.status, 0) << fives.err;
    const Picture f = FrameOf("seconds 0.5\n", "five", "fives");
    // The chip stands left of the soldier's head, over the front row's left tiles.
    const double chip = f.ShareNear(230, 64, 140, 40, 0.0, 0.2, 0.56, 0.64);
    EXPECT_GT(chip, 0.02) << "no level chip by the soldier";
    EXPECT_LT(e.ShareNear(230, 64, 140, 40, 0.0, 0.2, 0.56, 0.64), 0.002);
}

TEST_F(WindowTest, AChipInTheOuterColumnStaysWholeOnATallPhone) {
    // On a 9:19.5 phone the board's left column reaches the screen's side: the pink chip of a
    // level-5 Warrior on the front left tile slides in so that all of it shows, clear of the edge.
    const Outcome prep = PlayOn("tall", "set-pref Tutorial 6\nset-pref Tile(0,0) Warrior;5\nframes 2\n", "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const Outcome r = PlayOn("tall", "seconds 0.5\n", "--window 443x960 --screenshot " + Shot("tall"));
    ASSERT_EQ(r.status, 0) << r.err;
    Picture p;
    ASSERT_TRUE(p.Load(Shot("tall")));
    ASSERT_EQ(p.width, 443);
    EXPECT_GT(p.ShareNear(230, 64, 140, 40, 0.0, 0.2, 0.52, 0.68), 0.01) << "no level chip by the soldier";
    EXPECT_LT(p.ShareNear(230, 64, 140, 40, 0.0, 0.01, 0.52, 0.68), 0.01) << "the chip hangs off the screen's side";
}

TEST_F(WindowTest, LevelChipsStepAsideWhileAFightRuns) {
    // Five level-5 Warriors at level 25: their pink chips stand over the board at home and are gone
    // a second into the fight, where the health bars take their place.
    const std::string save = "chips25";
    const Outcome prep =
        PlayOn(save,
               "set-pref MainLevelNumber 25\nset-pref LevelNumber 25\nset-pref Tutorial 6\n"
               "set-pref Tile(0,0) Warrior;5\nset-pref Tile(0,1) Warrior;5\nset-pref Tile(0,2) Warrior;5\n"
               "set-pref Tile(0,3) Warrior;5\nset-pref Tile(0,4) Warrior;5\nframes 2\n",
               "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const Picture h = FrameOf("frames 20\n", "home25", save);
    const Picture f = FrameOf("frames 20\nclick AttackButton\nseconds 1\nexpect status Playing\n", "fight25", save);
    // The chips' own flat pink, not the lit pink trim of the models.
    const double atHome = h.ShareNear(230, 64, 140, 12, 0.0, 1.0, 0.4, 0.6);
    EXPECT_GT(atHome, 0.002) << "no level chips over the board at home";
    EXPECT_LT(f.ShareNear(230, 64, 140, 12, 0.0, 1.0, 0.4, 0.6), atHome / 4.0) << "the chips stayed in the fight";
}

TEST_F(WindowTest, ASoldierInHandShowsWhatItCanMergeWithAndWhatLettingGoDoes) {
    // Level-1 Warriors on (0, 0), (0, 1) and (1, 3), a level-2 one on (1, 1), (1, 4) empty. The
    // Warrior of (0, 0) held over (0, 1) makes the other two glow and (0, 1) show the merge's gold;
    // held over (1, 1) the target turns the swap's blue, over (1, 4) the move's white.
    const std::string save = "hands";
    const Outcome prep =
        PlayOn(save,
               "set-pref Tutorial 6\nset-pref Tile(0,0) Warrior;1\nset-pref Tile(0,1) Warrior;1\n"
               "set-pref Tile(1,1) Warrior;2\nset-pref Tile(1,2) Null;0\nset-pref Tile(1,3) Warrior;1\nframes 2\n",
               "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const Picture idle = FrameOf("frames 20\n", "idle", save);
    const Picture merge = FrameOf("frames 20\nhold 0 0 0 1\n", "merge", save);
    const Picture swap = FrameOf("frames 20\nhold 0 0 1 1\n", "swap", save);
    const Picture move = FrameOf("frames 20\nhold 0 0 1 4\n", "move", save);

    // The glow: a pale rim and light on the Warrior of (1, 3), untouched by the finger.
    auto glow = [](const Picture& p) { return p.ShareNear(255, 255, 204, 15, 0.6, 0.74, 0.5, 0.61); };
    EXPECT_GT(glow(merge), glow(idle) + 0.02) << "the soldier that could merge does not glow";
    // Each target's tile, as a box around it; the held soldier stands over its middle.
    struct Box {
        double left, right, top, bottom;
    };
    const Box onto01{0.22, 0.42, 0.63, 0.72}, onto11{0.23, 0.44, 0.55, 0.64}, onto14{0.73, 0.94, 0.55, 0.64};
    auto gold = [](const Picture& p, Box b) { return p.ShareNear(255, 205, 55, 40, b.left, b.right, b.top, b.bottom); };
    auto blue = [](const Picture& p, Box b) { return p.ShareNear(77, 168, 255, 40, b.left, b.right, b.top, b.bottom); };
    auto white = [](const Picture& p, Box b) {
        return p.ShareNear(242, 247, 255, 20, b.left, b.right, b.top, b.bottom);
    };
    EXPECT_GT(gold(merge, onto01), 0.05) << "no merge look on the equal soldier's tile";
    EXPECT_LT(gold(idle, onto01), 0.01);
    EXPECT_LT(blue(merge, onto01), 0.005);
    EXPECT_GT(blue(swap, onto11), 0.03) << "no swap look on the other level's tile";
    EXPECT_LT(gold(swap, onto11), gold(merge, onto01) / 2.0) << "the swap looks like a merge";
    EXPECT_GT(white(move, onto14), 0.05) << "no move look on the empty tile";
    // The held soldier's own golden outline comes wherever it is held.
    EXPECT_LT(gold(move, onto14), gold(merge, onto01) / 2.0) << "the move looks like a merge";
    EXPECT_LT(blue(move, onto14), 0.005) << "the move looks like a swap";
}

TEST_F(WindowTest, AControlAnswersTheFingerAndASwitchShowsWhenItIsOff) {
    // The attack button held down is drawn smaller and darker than in the same frame untouched; a
    // switched-off sound control greys, its icon struck through.
    const std::string setUp = "set-pref Tutorial 6\nframes 5\n";
    const Picture h = FrameOf(setUp + "press 540 310\nframes 6\n", "held");
    const Picture i = FrameOf(setUp + "frames 6\n", "idle");
    const Picture o = FrameOf(setUp + "click SoundButton\nframes 6\nexpect objects/SoundOn/active false\n", "off");
    EXPECT_GT(h.Difference(i, 0.79, 0.89), 6.0) << "the pressed button looks as it does untouched";
    EXPECT_LT(h.Brightness(0.79, 0.89), i.Brightness(0.79, 0.89)) << "pressed, it should darken";
    // The sound control sits at the top left; its blue gives way to grey.
    EXPECT_GT(o.Difference(i, 0.09, 0.15), 1.0);
    EXPECT_LT(o.ShareNear(56, 140, 230, 40, 0.0, 0.13, 0.09, 0.15),
              i.ShareNear(56, 140, 230, 40, 0.0, 0.13, 0.09, 0.15));
}

TEST_F(WindowTest, AMergePopsOverTheNewSoldierAndSettles) {
    // Frames just after a merge show the burst over the soldier that rose; a second later the
    // board is as quiet as before it.
    const std::string merge = "set-pref Tutorial 6\nadd-soldier Warrior\nadd-soldier Warrior\ndrag 0 0 0 1\n";
    const Picture p = FrameOf(merge + "frames 8\n", "pop");
    const Picture a = FrameOf(merge + "frames 8\nseconds 1\n", "after");
    const Picture l = FrameOf(merge + "frames 8\nseconds 1.3\n", "later");
    // The golden sparkles and "LV 2" about the soldier on tile (0, 1), at the left of the front row.
    const double gold = p.ShareNear(255, 209, 51, 45, 0.15, 0.45, 0.55, 0.7);
    EXPECT_GT(gold, 0.01) << "no burst after the merge";
    EXPECT_LT(a.ShareNear(255, 209, 51, 45, 0.15, 0.45, 0.55, 0.7), gold / 4.0) << "the burst is still there";
    EXPECT_LT(a.Difference(l, 0.5, 0.75), 2.0) << "the board has not settled";
}

TEST_F(WindowTest, BlowsInAFightShowTheirDamageRisingOverTheStruck) {
    // Five soldiers against the formation of level 5: three seconds in, blows land all the time,
    // and their pale yellow numbers rise over the melee; before the attack there are none.
    const std::string save = "melee";
    const Outcome prep =
        PlayOn(save,
               "set-pref MainLevelNumber 5\nset-pref Tutorial 6\nset-pref Tile(0,0) Warrior;2\n"
               "set-pref Tile(0,1) Warrior;2\nset-pref Tile(0,2) Archer;2\nset-pref Tile(0,3) Warrior;2\n"
               "set-pref Tile(0,4) Archer;2\nframes 2\n",
               "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const Picture c = FrameOf("frames 20\n", "calm", save);
    const Picture m = FrameOf("frames 20\nclick AttackButton\nseconds 3\nexpect status Playing\n", "melee", save);
    const double numbers = m.ShareNear(255, 242, 140, 30, 0.1, 0.9, 0.2, 0.7);
    EXPECT_GT(numbers, 0.0005) << "no damage number over the fight";
    EXPECT_LT(c.ShareNear(255, 242, 140, 30, 0.1, 0.9, 0.2, 0.7), numbers / 5.0);
}

// The first fight of a new player is won; its result shows 2.5 seconds after the win.
const std::string kFirstWin = "frames 1\nclick AttackButton\nwait-until objects/LevelWinPanel/active true\n";
const std::string kFirstReward = "frames 1\nclick AttackButton\nwait-until objects/RewardPanel/active true\n";

// The mean absolute difference of two pictures of one size in a box given as fractions of the
// width and height from the top left.
double BoxDifference(const Picture& a, const Picture& b, double left, double right, double top, double bottom) {
    double sum = 0;
    std::size_t count = 0;
    for (int y = static_cast<int>(top * a.height); y < static_cast<int>(bottom * a.height); ++y)
        for (int x = static_cast<int>(left * a.width); x < static_cast<int>(right * a.width); ++x)
            for (int c = 0; c < 3; ++c) {
                const std::size_t i =
                    (static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) + static_cast<std::size_t>(x)) *
                        3u +
                    static_cast<std::size_t>(c);
                sum += std::abs(static_cast<int>(a.rgb[i]) - static_cast<int>(b.rgb[i]));
                ++count;
            }
    return count ? sum / static_cast<double>(count) : 0.0;
}

// Where the multiplier's needle points, in degrees counter-clockwise from upright, read from its
// white blade between the hub (at hubX, hubY pixels) and the arc; NaN when no blade shows.
double NeedleAngle(const Picture& p, double hubX, double hubY, double inner, double outer) {
    double sx = 0, sy = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double dx = x + 0.5 - hubX, dy = y + 0.5 - hubY;
            const double r = std::hypot(dx, dy);
            if (r < inner || r > outer || dy > 0) continue;
            const unsigned char* c =
                &p.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)) *
                       3u];
            if (c[0] < 215 || c[1] < 215 || c[2] < 215) continue;
            sx += dx / r;
            sy += -dy / r;
        }
    if (sx == 0 && sy == 0) return std::nan("");
    return std::atan2(-sx, sy) * 180.0 / 3.14159265358979;
}

TEST_F(WindowTest, TheResultBannerBouncesInOverTheArmyBars) {
    // The frame in which the VICTORY banner shows draws it small; it swells and settles, and two
    // seconds on it stays as it is. The army bars stand above it all the while.
    const Picture first = FrameOf(kFirstWin, "banner1");
    const Picture settled = FrameOf(kFirstWin + "seconds 2\n", "banner2");
    const Picture later = FrameOf(kFirstWin + "seconds 2.5\n", "banner3");
    // The banner's green (not the grass's) across the band it fills when settled, below the bars.
    auto green = [](const Picture& p) { return p.ShareNear(78, 192, 82, 20, 0.0, 1.0, 0.19, 0.27); };
    EXPECT_GT(green(settled), 0.3) << "no banner";
    EXPECT_LT(green(first), 0.6 * green(settled)) << "the banner did not come in small";
    EXPECT_NEAR(green(later), green(settled), 0.03) << "the banner has not settled";
    // The player's bar keeps its green fill over the top left of the field.
    EXPECT_GT(settled.ShareNear(76, 217, 89, 15, 0.08, 0.2, 0.16, 0.18), 0.5) << "the army bars are hidden";
}

TEST_F(WindowTest, TheRewardCardIsOpaqueAndItsNeedleShowsWhereTheSelectorStops) {
    // The pointer stopped by the multiply control (its advert closed early pays nothing) at three
    // moments: the needle points into the segment that the selector lights, and the amounts read
    // the base on the collect control and the base times that segment above.
    struct Stop {
        double angle = 0;
        Picture picture;
    };
    std::vector<Stop> stops;
    const char* waits[] = {"frames 3\n", "seconds 0.22\n", "seconds 0.4\n"};
    for (const char* wait : waits) {
        SCOPED_TRACE(wait);
        const std::string name = "stop" + std::to_string(stops.size());
        const Outcome r =
            Play(kFirstReward + wait + "click MultiplyButton\nframes 2\nclick TestAdvertCloseButton\nframes 3\n",
                 "--dump --screenshot " + Shot(name));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto objects = nlohmann::json::parse(r.out)["objects"];
        int lit = -1;
        for (int i = 0; i < 5; ++i)
            if (objects["SelectedCoefficientObject" + std::to_string(i)]["active"].get<bool>()) lit = i;
        ASSERT_GE(lit, 0);
        const int coefficient = std::vector<int>{2, 3, 5, 3, 2}[static_cast<std::size_t>(lit)];
        EXPECT_EQ(objects["CurrentCoefficientText"]["text"], "x" + std::to_string(coefficient));
        const std::string collect = objects["CollectText"]["text"];
        ASSERT_EQ(collect.rfind("Collect ", 0), 0u) << collect;
        const int base = std::stoi(collect.substr(8));
        EXPECT_GE(base, 10);
        EXPECT_EQ(objects["LevelCoinText"]["text"], std::to_string(base * coefficient));

        Stop s;
        ASSERT_TRUE(s.picture.Load(Shot(name)));
        // The hub stands under the middle of the arc (270, 547 of the 540 x 960 frame), the blade
        // between it and the segments.
        s.angle = NeedleAngle(s.picture, 270.0, 546.75, 35.0, 100.0);
        ASSERT_FALSE(std::isnan(s.angle)) << "no needle";
        const double sectionTop = 60.0 - 24.0 * lit, sectionBottom = sectionTop - 24.0;
        EXPECT_GT(s.angle, sectionBottom - 3.0) << "segment " << lit;
        EXPECT_LT(s.angle, sectionTop + 3.0) << "segment " << lit;
        stops.push_back(std::move(s));
    }
    double spread = 0;
    for (const Stop& a : stops)
        for (const Stop& b : stops) spread = std::max(spread, std::abs(a.angle - b.angle));
    EXPECT_GT(spread, 6.0) << "the needle stood still";

    // The same card over another battlefield (level 11's): inside its frame nothing differs.
    const std::string save = "eleven";
    ASSERT_EQ(PlayOn(save, "set-pref MainLevelNumber 11\nset-pref Tutorial 6\nframes 2\n", "").status, 0);
    const Picture other =
        FrameOf(kFirstReward + "frames 3\nclick MultiplyButton\nframes 2\nclick TestAdvertCloseButton\nframes 3\n",
                "eleven", save);
    const Picture& here = stops.front().picture;
    EXPECT_GT(BoxDifference(here, other, 0.0, 0.05, 0.63, 0.75), 6.0) << "the two battlefields look alike";
    EXPECT_LT(BoxDifference(here, other, 0.08, 0.22, 0.63, 0.75), 1.0) << "the fight shows through the card";
}

TEST_F(WindowTest, TheRewardCardStandsClearOfTheBannerAndTheBoosterBarOnEveryScreen) {
    // A player past the first booster's level ends a fight, so that the booster bar stays on the
    // screen under the reward: on the default window, a 20:9 and a 9:21 phone with a notch and a
    // gesture bar, and the short 4:3 tablet with thin and with thick bars, the result banner, the
    // card, the bar and the advert strip cover none of each other, and the first three lie within
    // the safe area.
    _screen = "1600x3300x24";
    const struct {
        double width, height, top, bottom;
    } shapes[] = {
        {540, 960, 0, 0}, {720, 1600, 90, 60}, {1080, 2520, 120, 90}, {1536, 2048, 40, 40}, {1536, 2048, 90, 60},
    };
    for (const auto& shape : shapes) {
        const std::string window =
            std::to_string(static_cast<int>(shape.width)) + "x" + std::to_string(static_cast<int>(shape.height));
        SCOPED_TRACE(window);
        const std::string args = "--window " + window + " --safe-area " + std::to_string(static_cast<int>(shape.top)) +
                                 "," + std::to_string(static_cast<int>(shape.bottom));
        const std::string save = "shape" + window;
        ASSERT_EQ(PlayOn(save, "set-pref MainLevelNumber 11\nset-pref Tutorial 6\nframes 2\n", args).status, 0);
        const Outcome r = PlayOn(save, kFirstReward + "seconds 1\ndump\n", args);
        ASSERT_EQ(r.status, 0) << r.err;
        const auto objects = nlohmann::json::parse(r.out)["objects"];
        // Canvas pixels, from the bottom left: left, bottom, right, top.
        struct Box {
            std::string name;
            double left, bottom, right, top;
        };
        std::vector<Box> boxes;
        const std::string banner = objects["LevelWinPanel"]["active"].get<bool>() ? "LevelWinPanel" : "GameOverPanel";
        for (const std::string& name :
             {banner, std::string("RewardPanel"), std::string("BoosterButtonsPanel"), std::string("TestBanner")}) {
            const auto& o = objects[name];
            ASSERT_TRUE(o["active"].get<bool>()) << name << " does not show";
            const auto& rect = o["rect"];
            ASSERT_EQ(rect.size(), 4u) << name;
            const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            boxes.push_back({name, x, y, x + w, y + h});
        }
        // The reference canvas fits within the safe area.
        const double scale = std::min(shape.width / 1080.0, (shape.height - shape.top - shape.bottom) / 1920.0);
        const double canvasWidth = shape.width / scale, canvasHeight = shape.height / scale;
        for (std::size_t i = 0; i + 1 < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_GE(b.left, -0.5) << b.name;
            EXPECT_LE(b.right, canvasWidth + 0.5) << b.name;
            EXPECT_GE(b.bottom, shape.bottom / scale - 0.5) << b.name << " reaches into the gesture bar";
            EXPECT_LE(b.top, canvasHeight - shape.top / scale + 0.5) << b.name << " reaches under the notch";
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Box &a = boxes[i], &b = boxes[j];
                const bool apart = a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
                EXPECT_TRUE(apart) << a.name << " (" << a.bottom << " to " << a.top << ") covers " << b.name << " ("
                                   << b.bottom << " to " << b.top << ")";
            }
    }
}

TEST_F(WindowTest, CollectedCoinsCountUpInTheCounterAndTheNextLevelFadesIn) {
    // After the collect control, the counter's number climbs from the old balance to the new one
    // as the coins land (the wallet's own label has the new balance at once) and ends on it.
    // Sampled by game time, not by frames: a window's frames last what the machine makes them.
    // The end is waited for by what the counter must show, the balance that the same collect
    // leaves headless, so that a slow or loaded machine only makes the wait longer.
    const Outcome paid = Play(kFirstReward + "seconds 0.3\nclick CollectButton\ndump\n", "--headless", false);
    ASSERT_EQ(paid.status, 0) << paid.err;
    const std::string balance = nlohmann::json::parse(paid.out)["objects"]["CoinTxt"]["text"];
    std::string script = kFirstReward + "seconds 0.3\ndump\nclick CollectButton\n";
    for (int i = 0; i < 60; ++i) script += "seconds 0.05\ndump\n";
    script += "wait-until objects/ShownCoinTxt/text " + balance + "\ndump\n";
    const Outcome r = Play(script, "");
    ASSERT_EQ(r.status, 0) << "the counter never ended on the balance, " << balance << ": " << r.err;
    std::istringstream lines(r.out);
    std::vector<std::pair<long, long>> counts;  // (the wallet's label, the number drawn)
    for (std::string line; std::getline(lines, line);) {
        const auto objects = nlohmann::json::parse(line)["objects"];
        counts.emplace_back(std::stol(objects["CoinTxt"]["text"].get<std::string>()),
                            std::stol(objects["ShownCoinTxt"]["text"].get<std::string>()));
    }
    ASSERT_GT(counts.size(), 10u);
    const long before = counts.front().first, after = counts.back().first;
    EXPECT_EQ(counts.front().second, before);
    EXPECT_GT(after, before);
    EXPECT_EQ(counts[1].first, after) << "the wallet's label lags";
    int between = 0;
    for (std::size_t i = 1; i < counts.size(); ++i) {
        EXPECT_GE(counts[i].second, counts[i - 1].second) << "the counter went back, dump " << i;
        EXPECT_GE(counts[i].second, before);
        EXPECT_LE(counts[i].second, after);
        between += counts[i].second > before && counts[i].second < after;
    }
    EXPECT_GE(between, 3) << "the counter jumped instead of counting";
    EXPECT_EQ(std::to_string(after), balance);
    EXPECT_EQ(counts.back().second, after) << "the counter does not end on the balance";

    // The next level comes in under a shade that lifts off it.
    const std::string next = kFirstReward + "seconds 0.3\nclick CollectButton\nwait-until status Idle\n";
    const Picture in = FrameOf(next + "frames 1\n", "fade1");
    const Picture on = FrameOf(next + "seconds 1\n", "fade2");
    EXPECT_LT(in.Brightness(0.0, 0.9), 0.5 * on.Brightness(0.0, 0.9)) << "the level came in with a cut";
    EXPECT_LT(FrameOf(next + "seconds 1.4\n", "fade3").Difference(on, 0.3, 0.7), 3.0) << "the shade stays";
}

TEST_F(WindowTest, AStruckSoldierFlashesWhite) {
    // One level-1 Archer against one, on a copy of the game's assets whose first level is that lone
    // Archer: both shoot at the same moment and their arrows land in the same frame. The frame
    // after, the player's Archer is white from its hood down (where only the spark showed before);
    // half a second later it wears its colours again.
    const std::string assets = _dir.path() + "/assets";
    std::filesystem::copy(BuildSettings::kSourceAssetsDir, assets, std::filesystem::copy_options::recursive);
    nlohmann::json level = {{"levelEnemies", nlohmann::json::array()}};
    for (int r = 0; r < 3; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < 5; ++c)
            row.push_back({{"soldierType", r == 0 && c == 2 ? "Archer" : "Null"}, {"soldierLevel", 1}});
        level["levelEnemies"].push_back({{"levelEnemies", row}});
    }
    std::ofstream(assets + "/Levels/1.json") << level.dump();
    const auto archer = nlohmann::json::parse(Read(assets + "/Soldiers/Archers/1.json"));
    const int struck = archer["soldierHealth"].get<int>() - archer["soldierPower"].get<int>();

    const std::string env = "WARMERGE_ASSETS='" + assets + "'";
    const std::string save = "duel";
    const Outcome prep =
        PlayOn(save, "set-pref Tutorial 6\nset-pref Tile(0,2) Archer;1\nset-pref Tile(1,2) Null;0\nframes 2\n", "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const std::string hit =
        "frames 20\nclick AttackButton\nwait-until armies/player/health " + std::to_string(struck) + "\n";
    auto frameOf = [&](const std::string& script, const std::string& name) {
        _save = save;
        const Outcome r = Play(script, "--screenshot " + Shot(name), true, env);
        _save.clear();
        EXPECT_EQ(r.status, 0) << r.err;
        Picture p;
        EXPECT_TRUE(p.Load(Shot(name))) << name;
        return p;
    };
    const Picture flash = frameOf(hit + "frames 1\n", "struck");
    const Picture after = frameOf(hit + "seconds 0.5\n", "after");
    // The Archer's hood and shoulders over the middle of the front row, between its bar and the
    // spark at its waist.
    auto whiteHood = [](const Picture& p) { return p.ShareNear(235, 235, 235, 30, 0.475, 0.525, 0.623, 0.64); };
    EXPECT_GT(whiteHood(flash), 0.3) << "the struck soldier does not flash";
    EXPECT_LT(whiteHood(after), 0.05) << "the flash stays";
}

TEST_F(WindowTest, CommandLineOfTheWindow) {
    // --stats reports the frames of the run on standard error, in one line.
    const Outcome stats = Play("", "--frames 30 --stats --window 270x480 --screenshot " + Shot("small"));
    ASSERT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.err.find("frames 30 median "), std::string::npos) << stats.err;
    EXPECT_NE(stats.err.find(" ms p95 "), std::string::npos);
    // with what a frame costs the driver: the loading screen's bar and labels
    const std::size_t draws = stats.err.find(" draws ");
    ASSERT_NE(draws, std::string::npos) << stats.err;
    int drawCalls = 0;
    long vertices = 0;
    ASSERT_EQ(std::sscanf(stats.err.c_str() + draws, " draws %d vertices %ld", &drawCalls, &vertices), 2);
    EXPECT_GE(drawCalls, 1);
    EXPECT_GE(vertices, 6);
    // A run that plays on into the game also says how soon its first frame came once it began loading;
    // `measure` has the figures count only the frames after it, and the processor time is a frame's.
    const Outcome played = Play("frames 2\nmeasure\nframes 4\n", "--stats");
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.err.find("frames 4 median "), std::string::npos) << played.err;
    double cpuMs = -1.0;
    const std::size_t cpu = played.err.find(" cpu ");
    ASSERT_NE(cpu, std::string::npos) << played.err;
    EXPECT_EQ(std::sscanf(played.err.c_str() + cpu, " cpu %lf ms", &cpuMs), 1);
    EXPECT_GT(cpuMs, 0.0);
    double firstFrameMs = -1.0;
    const std::size_t first = played.err.find("first game frame ");
    ASSERT_NE(first, std::string::npos) << played.err;
    EXPECT_EQ(std::sscanf(played.err.c_str() + first, "first game frame %lf ms", &firstFrameMs), 1);
    EXPECT_GT(firstFrameMs, 0.0);
    Picture small;
    ASSERT_TRUE(small.Load(Shot("small")));
    EXPECT_EQ(small.width, 270);
    EXPECT_EQ(small.height, 480);

    // A bad script line is refused before anything opens, with status 2.
    const Outcome bad = Play("frames many\n", "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("line 1"), std::string::npos) << bad.err;

    // Without a display the game says so in one line that names --headless, and ends with 2.
    const Outcome none = Play("", "--frames 1", false);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("--headless"), std::string::npos) << none.err;
}
TEST_F(WindowTest, TheWebControlsOpenTheirPagesInTheBrowser) {
    // A stand-in browser opener, first on PATH, notes how many arguments it was given and the first.
    const std::string bin = _dir.path() + "/bin", opened = _dir.path() + "/opened.txt";
    ASSERT_EQ(std::system(("mkdir -p '" + bin + "'").c_str()), 0);
    std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nprintf '%s %s\\n' \"$#\" \"$1\" >>'" << opened << "'\n";
    ASSERT_EQ(std::system(("chmod +x '" + bin + "/xdg-open'").c_str()), 0);

    // With this seed the house banner greets the player; its download control opens the store's page
    // and closes it, then the home screen's social control opens the studio's page.
    const Outcome r = Play(
        "frames 2\nexpect objects/BannerPanelObject/active true\nclick BannerDownloadButton\n"
        "seconds 0.5\nclick InstagramButton\nseconds 0.5\n",
        "--seed 5", true, "PATH='" + bin + "':\"$PATH\"");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Read(opened),
              "1 https://cafebazaar.ir/app/com.warmerge.zintra\n"
              "1 https://www.instagram.com/warmerge.games\n")
        << r.err;
}
TEST_F(WindowTest, TheLoadingBarFillsAsTheGameSceneIsBuilt) {
    const Outcome r = Play("frames 1\n", "--dump-frames");
    ASSERT_EQ(r.status, 0) << r.err;
    // The bar's fill in every frame of the loading scene, up to the first frame of the game.
    std::vector<double> fills;
    bool reachedTheGame = false;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) {
        const auto state = nlohmann::json::parse(line);
        if (!state["objects"].contains("LoadingBarValue")) {
            reachedTheGame = state["objects"].contains("GameManager");
            break;
        }
        fills.push_back(state["objects"]["LoadingBarValue"]["fill"].get<double>());
    }
    ASSERT_TRUE(reachedTheGame) << r.out.substr(0, 2000);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), 0.0) << "the bar starts empty";
    std::vector<double> between;
    for (std::size_t i = 0; i < fills.size(); ++i) {
        if (i > 0) {
            EXPECT_GE(fills[i], fills[i - 1]) << "the bar never goes back, frame " << i;
        }
        if (fills[i] > 0.0 && fills[i] < 1.0 && (between.empty() || between.back() != fills[i]))
            between.push_back(fills[i]);
    }
    EXPECT_GE(between.size(), 3u) << "the bar should show the build over several frames";
}

TEST_F(WindowTest, TheWindowKeepsItsSizeAndFullScreenAndEscapeAtHomeEndsTheGameSaved) {
    // F11 takes the window to the whole (virtual) screen; the next run opens there, and F11 brings
    // back the window of the size it had.
    // The size of the last frame of a run on the kept save.
    auto sizeAfter = [this](const std::string& script, const std::string& args) {
        const Outcome r = PlayOn("kept", script, args + " --screenshot " + Shot("kept"));
        EXPECT_EQ(r.status, 0) << r.err;
        Picture p;
        EXPECT_TRUE(p.Load(Shot("kept")));
        return std::to_string(p.width) + "x" + std::to_string(p.height);
    };
    EXPECT_EQ(sizeAfter("frames 2\nkey f11\nframes 5\n", "--window 600x800"), "1280x1024");
    EXPECT_EQ(sizeAfter("frames 2\n", ""), "1280x1024") << "the full screen was not remembered";
    EXPECT_EQ(sizeAfter("frames 2\nkey f11\nframes 5\n", ""), "600x800");

    // Escape on the home screen ends the game at once, with the recruit just made in the save;
    // the lines after it run nothing.
    const Outcome home =
        PlayOn("escape", "frames 2\nadd-soldier Archer\nkey escape\nframes 600\n", "--dump --log-level info");
    ASSERT_EQ(home.status, 0) << home.err;
    const auto atEnd = nlohmann::json::parse(home.out);
    ASSERT_FALSE(atEnd["objects"]["BannerPanelObject"]["active"].get<bool>())
        << "the house advert covers the home screen";
    EXPECT_LT(atEnd["frame"].get<long>(), 100) << "the game went on after Escape";
    EXPECT_NE(home.err.find("the player ends the game from the home screen"), std::string::npos) << home.err;
    const Outcome saved = PlayOn("escape", "frames 1\n", "--dump");
    ASSERT_EQ(saved.status, 0) << saved.err;
    EXPECT_EQ(nlohmann::json::parse(saved.out)["board"][0][0], "Archer;1");

    // The close button ends it in a fight too, just as well saved.
    const Outcome closed =
        PlayOn("close", "frames 2\nadd-soldier Warrior\nclick AttackButton\napp close\nframes 600\n", "--dump");
    ASSERT_EQ(closed.status, 0) << closed.err;
    EXPECT_LT(nlohmann::json::parse(closed.out)["frame"].get<long>(), 100);
    const Outcome afterClose = PlayOn("close", "frames 1\n", "--dump");
    EXPECT_EQ(nlohmann::json::parse(afterClose.out)["board"][0][0], "Warrior;1");
}

TEST_F(WindowTest, TestAdvertsAndTheBannerShowAndClose) {
    // The banner strip lies bright across the bottom of the home screen.
    const Outcome home = Play("seconds 1\nexpect objects/TestBanner/active true\n", "--screenshot " + Shot("banner"));
    ASSERT_EQ(home.status, 0) << home.err;

    // A rewarded advert after the first fight: closed early it pays nothing and the offer stays;
    // asked for again, it covers the whole screen, banner included.
    const Outcome r = Play(
        "click AttackButton\nwait-until objects/RewardPanel/active true\nclick MultiplyButton\nframes 2\n"
        "expect objects/TestAdvert/active true\nexpect objects/TestAdvertKindText/text Rewarded video\n"
        "expect objects/TestAdvertCountdownText/text Reward in 1\nclick TestAdvertCloseButton\nframes 2\n"
        "expect objects/TestAdvert/active false\nexpect ads/rewardedEarned 0\nexpect objects/RewardPanel/active true\n"
        "seconds 0.6\nclick MultiplyButton\nframes 10\nexpect objects/TestAdvert/active true\n",
        "--screenshot " + Shot("advert"));
    ASSERT_EQ(r.status, 0) << r.err;

    Picture banner, advert;
    ASSERT_TRUE(banner.Load(Shot("banner")));
    ASSERT_TRUE(advert.Load(Shot("advert")));
    EXPECT_GT(banner.Brightness(0.93, 1.0), 200.0) << "the banner strip";
    EXPECT_LT(banner.Brightness(0.85, 0.9), 200.0) << "the game above the strip";
    // The advert's dark screen hides the battlefield and the strip; its card sits in the middle.
    EXPECT_LT(advert.Brightness(0.82, 0.9), 30.0);
    EXPECT_LT(advert.Brightness(0.93, 1.0), 40.0);
    EXPECT_GT(advert.Spread(), 20.0) << "the card's picture and words";
}

TEST_F(WindowTest, TheHouseBannerShowsItsWholePicture) {
    // The house banner's picture is larger than the sprite atlas keeps: it has a texture of its own,
    // read whole into the card. This launch's draw offers it at once.
    const Outcome r = Play("frames 90\nexpect objects/BannerPanelObject/active true\n",
                           "--seed 7 --window 540x960 --screenshot " + Shot("house"));
    ASSERT_EQ(r.status, 0) << r.err;
    Picture house;
    ASSERT_TRUE(house.Load(Shot("house")));
    // The advertised game's sky across the top of the picture (a white card if the picture is
    // missing, one colour if it is read from the wrong place), the green hill at its foot.
    EXPECT_GT(house.ShareNear(100, 165, 245, 45, 0.15, 0.85, 0.25, 0.35), 0.3) << "the sky";
    EXPECT_GT(house.ShareNear(100, 175, 100, 40, 0.15, 0.85, 0.49, 0.52), 0.4) << "the hill";
}
}  // namespace

TEST_F(WindowTest, TheStreamAcrossTheFarEndFlowsOnScreen) {
    // Two moments of the same still home screen, a third of a second apart: the stream behind the
    // enemy's board has moved on, the ground between the boards has not.
    const Outcome first = Play("seconds 1\n", "--screenshot " + Shot("flow1"));
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome later = Play("seconds 1.35\n", "--screenshot " + Shot("flow2"));
    ASSERT_EQ(later.status, 0) << later.err;
    Picture a, b;
    ASSERT_TRUE(a.Load(Shot("flow1")));
    ASSERT_TRUE(b.Load(Shot("flow2")));
    const double stream = a.Difference(b, 0.205, 0.225);
    const double ground = a.Difference(b, 0.42, 0.48);
    EXPECT_GT(stream, 2.0);
    EXPECT_GT(stream, 4.0 * ground + 1.0) << "stream " << stream << ", ground " << ground;
}

TEST_F(WindowTest, ABoosterStrikesVisiblyAndTheShopOpensOverTheBoard) {
    // A player at the first booster's level; each run below goes on from this save.
    const std::string save = "boosters";
    const Outcome prep =
        PlayOn(save, "set-pref MainLevelNumber 5\nset-pref Tutorial 6\nset-pref Tile(1,1) Warrior;6\nframes 2\n", "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const std::string fightScript = "frames 20\nclick AttackButton\nseconds 0.3\n";
    const Outcome fight = PlayOn(save, fightScript + "seconds 0.8\n", "--screenshot " + Shot("fight"));
    ASSERT_EQ(fight.status, 0) << fight.err;
    const Outcome strike = PlayOn(save, fightScript + "click BoosterButton0\nseconds 0.75\n",
                                  "--screenshot " + Shot("strike") + " --dump");
    ASSERT_EQ(strike.status, 0) << strike.err;
    const auto state = nlohmann::json::parse(strike.out);
    EXPECT_EQ(state["boostersUsed"], 1);
    const Outcome shop = PlayOn(save, "frames 20\nclick BoosterShopButton\nframes 3\n", "--screenshot " + Shot("shop"));
    ASSERT_EQ(shop.status, 0) << shop.err;
    const Outcome home = PlayOn(save, "frames 23\n", "--screenshot " + Shot("home"));
    ASSERT_EQ(home.status, 0) << home.err;

    Picture f, s, p, h;
    ASSERT_TRUE(f.Load(Shot("fight")));
    ASSERT_TRUE(s.Load(Shot("strike")));
    ASSERT_TRUE(p.Load(Shot("shop")));
    ASSERT_TRUE(h.Load(Shot("home")));
    // The volley stands in the ground over the enemy's half of the field.
    EXPECT_GT(f.Difference(s, 0.22, 0.38), 4.0) << "two fights without a booster differ by almost nothing";
    // The bar of boosters across the bottom in a fight, the shop over the middle of the board.
    EXPECT_GT(h.Difference(f, 0.78, 0.9), 8.0);
    EXPECT_GT(h.Difference(p, 0.3, 0.7), 20.0);
}

TEST_F(WindowTest, TheBoosterShopDimsAndShieldsTheWholeScreenOnWideAndTallScreens) {
    // On a desktop's 16:9 the settings stand beside the canvas, on a phone's 9:19.5 above the shop:
    // with the shop open they are dimmed like the board, and a press on the sound button reaches the
    // shade, not the switch. Only the coin counter's strip stays clear.
    struct Screen {
        std::string window;
        double left, right, top, bottom;  // where the sound and vibration buttons stand
    };
    for (const Screen& screen : {Screen{"1280x720", 0.0, 0.05, 0.09, 0.24}, Screen{"443x960", 0.0, 0.14, 0.07, 0.18}}) {
        SCOPED_TRACE(screen.window);
        const std::string args = "--window " + screen.window + " --screenshot ";
        const Outcome home = Play("set-pref Tutorial 6\nseconds 1\n", args + Shot("home"));
        ASSERT_EQ(home.status, 0) << home.err;
        const Outcome shop = Play(
            "set-pref Tutorial 6\nseconds 1\nclick BoosterShopButton\nseconds 0.5\n"
            "click SoundButton\nframes 2\nexpect prefs/Sound 1\n",
            args + Shot("shop"));
        ASSERT_EQ(shop.status, 0) << shop.err;
        Picture h, o;
        ASSERT_TRUE(h.Load(Shot("home")));
        ASSERT_TRUE(o.Load(Shot("shop")));
        const double before = h.BrightnessIn(screen.left, screen.right, screen.top, screen.bottom);
        EXPECT_LT(o.BrightnessIn(screen.left, screen.right, screen.top, screen.bottom), before * 0.75)
            << "the settings beside the shop are not dimmed";
        EXPECT_GT(o.BrightnessIn(0.45, 0.55, 0.0, 0.02), h.BrightnessIn(0.45, 0.55, 0.0, 0.02) * 0.85)
            << "the coin counter's strip was dimmed";
    }
}

TEST_F(WindowTest, WhatHoldsTheWholeScreenHoldsItOnWideAndTallScreens) {
    // A message, the no-internet notice and a full-screen advert each take the whole screen: on a
    // desktop's 16:9 the settings beside the canvas and on a phone's 9:19.5 the strip above it are
    // covered with the rest, and a press on the sound button there reaches the cover, not the switch.
    struct Cover {
        std::string name, script;
    };
    const std::vector<Cover> covers = {
        {"message",
         "add-soldier Warrior\ndrag 0 0 1 2\nseconds 1.5\nexpect objects/NewCardMessageObject/active true\n"},
        {"offline",
         "set-pref MainLevelNumber 3\nnetwork off\nseconds 1\nexpect objects/NoInternetMessageObject/active true\n"},
        {"advert", "seconds 1\nclick AdCoinsButton\nseconds 0.3\nexpect objects/TestAdvert/active true\n"},
    };
    struct Screen {
        std::string window;
        double left, right, top, bottom;  // where the sound and vibration buttons stand
    };
    for (const Screen& screen : {Screen{"1280x720", 0.0, 0.05, 0.09, 0.24}, Screen{"443x960", 0.0, 0.14, 0.07, 0.18}}) {
        const std::string args = "--window " + screen.window + " --screenshot ";
        const Outcome home = Play("set-pref Tutorial 6\nseconds 1\n", args + Shot("home"));
        ASSERT_EQ(home.status, 0) << home.err;
        Picture h;
        ASSERT_TRUE(h.Load(Shot("home")));
        const double before = h.BrightnessIn(screen.left, screen.right, screen.top, screen.bottom);
        for (const Cover& cover : covers) {
            SCOPED_TRACE(screen.window + " " + cover.name);
            const Outcome r =
                Play("set-pref Tutorial 6\n" + cover.script + "click SoundButton\nframes 2\nexpect prefs/Sound 1\n",
                     args + Shot(cover.name));
            EXPECT_EQ(r.status, 0) << r.err;
            Picture o;
            ASSERT_TRUE(o.Load(Shot(cover.name)));
            EXPECT_LT(o.BrightnessIn(screen.left, screen.right, screen.top, screen.bottom), before * 0.75)
                << "the settings are not covered";
            EXPECT_LT(o.BrightnessIn(0.3, 0.7, 0.0, 0.05), h.BrightnessIn(0.3, 0.7, 0.0, 0.05) * 0.75)
                << "the top of the screen is not covered";
        }
    }
}

TEST_F(WindowTest, TheCoinChestDriftsOverTheFieldAndAChanceChestOpensWithItsPrize) {
    // A player at level 5 without a coin: the coin chest sets off at the level load.
    const std::string broke = "broke";
    const Outcome prep =
        PlayOn(broke, "set-pref MainLevelNumber 5\nset-pref Tutorial 6\nset-pref Coin 0\nframes 2\n", "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const Outcome early = PlayOn(broke, "frames 20\nseconds 3\n", "--screenshot " + Shot("chest1"));
    ASSERT_EQ(early.status, 0) << early.err;
    const Outcome later = PlayOn(broke, "frames 20\nseconds 6\n", "--screenshot " + Shot("chest2") + " --dump");
    ASSERT_EQ(later.status, 0) << later.err;
    EXPECT_EQ(nlohmann::json::parse(later.out)["objects"]["ChestObject"]["active"], true);
    const Outcome tapped = PlayOn(broke, "frames 20\nseconds 4\nclick CoinChest\nframes 2\n", "--dump");
    ASSERT_EQ(tapped.status, 0) << tapped.err;
    EXPECT_EQ(nlohmann::json::parse(tapped.out)["objects"]["ChestMessage"]["active"], true);

    // Three keys: the panel of chests at the level load, and one chest opened.
    const std::string keys = "keys";
    ASSERT_EQ(PlayOn(keys, "set-pref ChestKey 3\nset-pref Tutorial 6\nframes 2\n", "").status, 0);
    const Outcome closed = PlayOn(keys, "frames 20\nseconds 1\n", "--screenshot " + Shot("closed"));
    ASSERT_EQ(closed.status, 0) << closed.err;
    const Outcome opened = PlayOn(keys, "frames 20\nclick ChanceChest4.ButtonObject\nseconds 1\n",
                                  "--screenshot " + Shot("opened") + " --dump");
    ASSERT_EQ(opened.status, 0) << opened.err;
    EXPECT_EQ(nlohmann::json::parse(opened.out)["keys"], 2);

    Picture a, b, c, d;
    ASSERT_TRUE(a.Load(Shot("chest1")));
    ASSERT_TRUE(b.Load(Shot("chest2")));
    ASSERT_TRUE(c.Load(Shot("closed")));
    ASSERT_TRUE(d.Load(Shot("opened")));
    // The chest has moved along the strip of field between the two boards; the board beneath it
    // stays as it was.
    const double strip = a.Difference(b, 0.38, 0.48);
    const double board = a.Difference(b, 0.55, 0.7);
    EXPECT_GT(strip, 3.0);
    EXPECT_GT(strip, 3.0 * board + 1.0) << "strip " << strip << ", board " << board;
    // The middle chest stands open with its coins out; the shaded buttons below are as they were.
    EXPECT_GT(c.Difference(d, 0.44, 0.56), 3.0);
    EXPECT_LT(c.Difference(d, 0.75, 0.85), 1.0);
}

TEST_F(WindowTest, PhoneAndTabletScreensWithANotchAndAGestureBar) {
    // Tall 20:9 phones and a short 4:3 tablet, the controls kept clear of a notch and a gesture bar.
    _screen = "1600x3300x24";
    for (const char* size : {"720x1600", "1080x2400", "1440x3200", "1536x2048"}) {
        SCOPED_TRACE(size);
        const Outcome r = Play("frames 2\nadd-soldier Warrior\nadd-soldier Archer\nseconds 0.5\n",
                               std::string("--window ") + size + " --safe-area 90,60 --screenshot " + Shot(size));
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(p.Load(Shot(size)));
        EXPECT_EQ(std::to_string(p.width) + "x" + std::to_string(p.height), size);
        EXPECT_GT(p.Spread(), 20.0) << "a blank frame";
    }
    const Outcome bad = Play("", "--frames 1 --safe-area 90");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--safe-area"), std::string::npos) << bad.err;
}

TEST_F(WindowTest, ThePhonesOpenGlEsDrawsEveryScreenAsTheDesktopDoes) {
    // The home screen, a fight and the reward, drawn through each path on the same seed and save.
    const struct {
        const char* name;
        const char* script;
    } screens[] = {
        // The window's time is the clock's, so the test network's banner may still be loading after a
        // few frames: both paths wait for it, or one would show the strip and the other not.
        {"home",
         "frames 2\nadd-soldier Warrior\nadd-soldier Archer\nwait-until objects/TestBanner/active true\nframes 30\n"},
        {"fight", "frames 2\nadd-soldier Warrior\nclick AttackButton\nseconds 1.5\n"},
        {"reward", "frames 2\nclick AttackButton\nseconds 14\n"},
    };
    std::vector<Picture> desktop, phone;
    for (const auto& s : screens) {
        const Outcome gl = Play(s.script, std::string("--screenshot ") + Shot(std::string("gl-") + s.name));
        ASSERT_EQ(gl.status, 0) << gl.err;
        const Outcome es = Play(s.script, std::string("--gles --screenshot ") + Shot(std::string("es-") + s.name));
        ASSERT_EQ(es.status, 0) << es.err;
        EXPECT_NE(es.err.find("OpenGL ES 3"), std::string::npos) << es.err;
        desktop.emplace_back();
        phone.emplace_back();
        ASSERT_TRUE(desktop.back().Load(Shot(std::string("gl-") + s.name)));
        ASSERT_TRUE(phone.back().Load(Shot(std::string("es-") + s.name)));
        ASSERT_EQ(phone.back().width, desktop.back().width);
        ASSERT_EQ(phone.back().height, desktop.back().height);
        EXPECT_GT(phone.back().Spread(), 20.0) << s.name << ": a blank frame";
    }
    for (std::size_t i = 0; i < desktop.size(); ++i) {
        // Soldiers and confetti move between frames a little differently; the screens match closely.
        EXPECT_LT(phone[i].Difference(desktop[i], 0.0, 1.0), 4.0) << screens[i].name;
        // And a different screen is told apart by far.
        const std::size_t other = (i + 1) % desktop.size();
        EXPECT_GT(phone[i].Difference(desktop[other], 0.0, 1.0), 8.0)
            << screens[i].name << " / " << screens[other].name;
    }
}

namespace {
// A board of 14 Warriors of level 1, the last tile (2, 4) left free.
std::string AllButOneTile() {
    std::string s = "set-pref Tutorial 6\n";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            if (r != 2 || c != 4) s += "set-pref Tile(" + std::to_string(r) + "," + std::to_string(c) + ") Warrior;1\n";
    return s + "frames 2\n";
}

// What SDL's disk audio driver wrote of the window's mix: 16-bit stereo frames at 44.1 kHz. Mono
// at `rate` by averaging, for a comparison with the game's own clips.
struct Recording {
    std::vector<std::int16_t> raw;
    bool Load(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        raw.resize(bytes.size() / 2);
        std::memcpy(raw.data(), bytes.data(), raw.size() * 2);
        return !raw.empty();
    }
    int Loudest() const {
        int m = 0;
        for (std::int16_t v : raw) m = std::max(m, std::abs(static_cast<int>(v)));
        return m;
    }
    std::vector<float> Mono(int step) const {
        std::vector<float> m;
        const std::size_t frame = 2u * static_cast<std::size_t>(step);
        for (std::size_t i = 0; i + frame <= raw.size(); i += frame) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < frame; ++k) sum += static_cast<float>(raw[i + k]);
            m.push_back(sum / static_cast<float>(frame) / 32768.0f);
        }
        return m;
    }
};

std::vector<float> Halved(const std::vector<float>& s) {
    std::vector<float> h;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) h.push_back(0.5f * (s[i] + s[i + 1]));
    return h;
}

// The best normalised match of a clip anywhere in a recording: near 1 where it plays there alone.
double BestMatch(const std::vector<float>& recording, const std::vector<float>& clip) {
    double cc = 0.0;
    for (float v : clip) cc += static_cast<double>(v) * v;
    if (clip.size() > recording.size() || cc <= 0.0) return 0.0;
    double energy = 0.0;
    for (std::size_t i = 0; i < clip.size(); ++i) energy += static_cast<double>(recording[i]) * recording[i];
    double best = 0.0;
    for (std::size_t lag = 0; lag + clip.size() <= recording.size(); ++lag) {
        if (lag > 0) {
            const double out = recording[lag - 1], in = recording[lag + clip.size() - 1];
            energy += in * in - out * out;
        }
        if (energy < 1e-9 * cc) continue;
        double dot = 0.0;
        for (std::size_t i = 0; i < clip.size(); ++i) dot += static_cast<double>(recording[lag + i]) * clip[i];
        best = std::max(best, dot / std::sqrt(energy * cc));
    }
    return best;
}
}  // namespace

TEST_F(WindowTest, TheRecruitButtonsSayWhatTheyBuyAndAFullBoardSaysMerge) {
    // The buttons name their soldier, and without the coins their badges say an advert gives two.
    const Outcome poor = PlayOn("poor", "set-pref Tutorial 6\nset-pref Coin 10\nframes 2\n", "");
    ASSERT_EQ(poor.status, 0) << poor.err;
    const Outcome named =
        PlayOn("poor",
               "frames 2\nexpect objects/WarriorLabel/text Warrior\n"
               "expect objects/ArcherLabel/text Archer\nexpect objects/WarriorAdObject/active true\n"
               "expect objects/WarriorAdText/text \u00d72\nexpect objects/BoardFullHint/active false\n",
               "");
    EXPECT_EQ(named.status, 0) << named.err;

    // The last free tile taken by a recruit: the buttons go and the hint stands in their place, in
    // gold on a dark plate; a merge frees a tile, the buttons come back and the hint goes.
    const std::string save = "full";
    const Outcome prep = PlayOn(save, AllButOneTile(), "");
    ASSERT_EQ(prep.status, 0) << prep.err;
    const std::string fill =
        "click WarriorButton\nframes 10\nexpect objects/WarriorButton/active false\n"
        "expect objects/BoardFullHint/active true\n";
    const Picture full = FrameOf(fill, "full", save);
    const Picture freed = FrameOf(
        "drag 0 0 0 1\nframes 10\nexpect objects/WarriorButton/active true\n"
        "expect objects/BoardFullHint/active false\n",
        "freed", save);
    // The Warrior button's place, left of the attack button.
    const double hintGold = full.ShareNear(255, 209, 51, 50, 0.03, 0.3, 0.8, 0.88);
    EXPECT_GT(hintGold, 0.03) << "no hint where the buttons were";
    EXPECT_LT(freed.ShareNear(255, 209, 51, 50, 0.03, 0.3, 0.8, 0.88), hintGold / 3.0);
    EXPECT_GT(freed.ShareNear(56, 140, 230, 45, 0.03, 0.3, 0.8, 0.88), 0.2) << "the button is not back";
    EXPECT_LT(full.ShareNear(56, 140, 230, 45, 0.03, 0.3, 0.8, 0.88), 0.02);
}

TEST_F(WindowTest, TheReviewRequestIsDarkLettersOnLightWithItsStars) {
    // Five strong Warriors win main level 3, which asks for a review.
    const std::string save = "review";
    std::string prep = "set-pref Tutorial 6\nset-pref MainLevelNumber 3\nset-pref LevelNumber 3\n";
    for (int c = 0; c < 5; ++c) prep += "set-pref Tile(0," + std::to_string(c) + ") Warrior;8\n";
    const Outcome p = PlayOn(save, prep + "frames 2\n", "");
    ASSERT_EQ(p.status, 0) << p.err;
    const Picture r =
        FrameOf("frames 10\nclick AttackButton\nseconds 8\nexpect objects/ReviewMessage/active true\nseconds 1\n",
                "review", save);
    // The text's band on the card: its letters are the dark brown of the text, drawn plainly (a dark
    // rim would make most of the inked pixels darker than the letters themselves), on parchment.
    const double letters = r.ShareNear(51, 41, 31, 30, 0.12, 0.88, 0.32, 0.4);
    const double rims = r.ShareNear(27, 20, 36, 22, 0.12, 0.88, 0.32, 0.4);
    const double parchment = r.ShareNear(245, 230, 194, 20, 0.12, 0.88, 0.32, 0.4);
    EXPECT_GT(letters, 0.05) << "no dark letters";
    EXPECT_LT(rims, letters / 4.0) << "the letters are smudged by a dark rim";
    EXPECT_GT(parchment, 0.4) << "the letters do not stand on the light card";
    // The gold stars between the text and the controls.
    EXPECT_GT(r.ShareNear(255, 209, 51, 60, 0.15, 0.85, 0.43, 0.5), 0.1) << "no stars";
}

TEST_F(WindowTest, TheCardsPanelHidesAndShieldsTheControlsBeneathIt) {
    // Open, the collection is opaque over the home screen's controls; a finger on the vibration
    // switch or on the attack button beneath it touches the panel or its shade, not them.
    const std::string save = "cards";
    const Outcome p = PlayOn(save, "set-pref Tutorial 6\nframes 2\n", "");
    ASSERT_EQ(p.status, 0) << p.err;
    const Picture closed = FrameOf("frames 10\n", "closed", save);
    const Picture open = FrameOf(
        "click CardsButton\nframes 10\nclick VibrationButton\nclick InstagramButton\nclick AttackButton\nframes 10\n"
        "expect objects/VibrationOn/active true\nexpect status Idle\nexpect objects/CardsPanel/active true\n",
        "open", save);
    // The Instagram control at the left edge, under the panel: its blue shows closed, not open.
    EXPECT_GT(closed.ShareNear(56, 140, 230, 45, 0.05, 0.11, 0.235, 0.275), 0.2);
    EXPECT_LT(open.ShareNear(56, 140, 230, 45, 0.05, 0.11, 0.235, 0.275), 0.01) << "a control shows through the cards";
    // The locked cards keep their stats clear of the padlock: the gold of the locks stays in the
    // pictures' band, above the health and power line of the first row.
    EXPECT_GT(open.ShareNear(255, 209, 51, 40, 0.26, 0.95, 0.29, 0.335), 0.01) << "no padlock on a locked card";
    EXPECT_LT(open.ShareNear(255, 209, 51, 40, 0.26, 0.95, 0.37, 0.395), 0.002) << "a padlock over the stats";
}

TEST_F(WindowTest, EveryCardShowsItsHealthAndPowerAtOneSizeClearOfTheIcons) {
    // The collection holds values of one to five characters ("40", "1.2k", "13.6k", "145k"): on a
    // large portrait window, a tall phone and a wide desktop, every value's letters stand as tall as
    // every other's (none is squeezed to fit its place), and no value's place reaches an icon.
    _screen = "1600x3300x24";
    for (const char* window : {"810x1440", "443x960", "1280x720"}) {
        SCOPED_TRACE(window);
        const std::string name = std::string("cards") + window;
        const Outcome r = Play("set-pref Tutorial 6\nframes 2\nclick CardsButton\nframes 10\n",
                               std::string("--window ") + window + " --dump --screenshot " + Shot(name));
        ASSERT_EQ(r.status, 0) << r.err;
        Picture p;
        ASSERT_TRUE(p.Load(Shot(name)));
        const auto objects = nlohmann::json::parse(r.out)["objects"];
        const double scale = std::min(p.width / 1080.0, p.height / 1920.0);
        // A canvas rectangle (left, bottom, width, height) as pixels of the frame: left, right, top, bottom.
        struct Box {
            double left, right, top, bottom;
        };
        auto box = [&](const std::string& object) {
            const auto& rect = objects[object]["rect"];
            const double x = rect[0], y = rect[1], w = rect[2], h = rect[3];
            return Box{x * scale, (x + w) * scale, p.height - (y + h) * scale, p.height - y * scale};
        };
        // The height in pixels of the dark letters inside a box.
        auto inkHeight = [&](const Box& b) {
            int first = -1, last = -1;
            for (int y = std::max(0, static_cast<int>(b.top)); y < std::min(p.height, static_cast<int>(b.bottom)); ++y)
                for (int x = std::max(0, static_cast<int>(b.left)); x < std::min(p.width, static_cast<int>(b.right));
                     ++x) {
                    const unsigned char* c = &p.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
                                                     static_cast<std::size_t>(x)) *
                                                    3u];
                    if (std::abs(c[0] - 51) <= 40 && std::abs(c[1] - 41) <= 40 && std::abs(c[2] - 31) <= 40) {
                        if (first < 0) first = y;
                        last = y;
                        break;
                    }
                }
            return first < 0 ? 0 : last - first + 1;
        };
        int tallest = 0, shortest = 1 << 20;
        std::string shortestValue;
        for (const char* kind : {"WarriorCard", "ArcherCard"})
            for (int i = 0; i < 10; ++i) {
                const std::string card = kind + std::to_string(i);
                std::vector<Box> icons = {box(card + ".HealthIcon"), box(card + ".PowerIcon")};
                for (const char* stat : {".HealthText", ".PowerText"}) {
                    const Box b = box(card + stat);
                    for (const Box& icon : icons) {
                        const bool apart = b.right <= icon.left || icon.right <= b.left || b.bottom <= icon.top ||
                                           icon.bottom <= b.top;
                        EXPECT_TRUE(apart) << card << stat << " reaches an icon";
                    }
                    const int h = inkHeight(b);
                    tallest = std::max(tallest, h);
                    if (h < shortest) {
                        shortest = h;
                        shortestValue = card + stat + " \"" + objects[card + stat]["text"].get<std::string>() + "\"";
                    }
                }
            }
        ASSERT_GT(tallest, 5) << "no values on the cards";
        EXPECT_GE(shortest, 0.85 * tallest) << shortestValue << " is drawn smaller than its neighbours";
    }
}

TEST_F(WindowTest, TheMixHasEachMergeInItAndNeverClipsInAFight) {
    // The window's mix as SDL's disk driver writes it. A merge plays the merge's clip, which a move
    // onto an empty tile does not.
    auto recorded = [this](const std::string& save, const std::string& script, const std::string& name,
                           const std::string& env = "") {
        const std::string file = _dir.path() + "/" + name + ".raw";
        _save = save;
        const Outcome r = Play(script, "", true, env + "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + file + "'");
        _save.clear();
        EXPECT_EQ(r.status, 0) << r.err;
        Recording rec;
        EXPECT_TRUE(rec.Load(file)) << name << ": nothing was recorded";
        return rec;
    };
    const std::string two =
        "set-pref Tutorial 6\nset-pref Tile(0,0) Warrior;1\nset-pref Tile(0,1) Warrior;1\nframes 2\n";
    ASSERT_EQ(PlayOn("merge", two, "").status, 0);
    ASSERT_EQ(PlayOn("move", two, "").status, 0);
    const Recording merge =
        recorded("merge", "frames 10\ndrag 0 0 0 1\nexpect prefs/Tile(0,1) Warrior;2\nseconds 1\n", "merge");
    const Recording move =
        recorded("move", "frames 10\ndrag 0 0 2 4\nexpect prefs/Tile(2,4) Warrior;1\nseconds 1\n", "move");
    const SoundBank bank;
    const std::vector<float> clip = Halved(bank.merge->samples());  // 22.05 kHz to 11.025 kHz
    EXPECT_GT(BestMatch(merge.Mono(4), clip), 0.8) << "no merge sound after the merge";
    EXPECT_LT(BestMatch(move.Mono(4), clip), 0.5) << "a merge sound without a merge";

    // The full fight of the frame bench: 15 soldiers of level 6 against 15 of even strength, blows,
    // shots and bites by the dozen at once, and the mix stays below full scale all through it.
    const std::string assets = _dir.path() + "/assets";
    std::filesystem::copy(AssetRoot::Shipped(), assets, std::filesystem::copy_options::recursive);
    nlohmann::json rows = nlohmann::json::array();
    for (int r = 0; r < 3; ++r) {
        nlohmann::json row = nlohmann::json::array();
        for (int c = 0; c < 5; ++c)
            row.push_back({{"soldierType", r == 2 ? "Archer" : "Warrior"}, {"soldierLevel", 6}});
        rows.push_back({{"levelEnemies", row}});
    }
    std::ofstream(assets + "/Levels/1.json", std::ios::trunc) << nlohmann::json{{"levelEnemies", rows}}.dump();
    std::string army = "set-pref Tutorial 6\n";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            army += "set-pref Tile(" + std::to_string(r) + "," + std::to_string(c) + ") " +
                    (r == 0 ? "Archer" : "Warrior") + ";6\n";
    _save = "fight";
    ASSERT_EQ(Play(army + "frames 2\n", "", true, "WARMERGE_ASSETS='" + assets + "'").status, 0);
    _save.clear();
    const Recording fight =
        recorded("fight", "frames 10\nclick AttackButton\nseconds 5\nexpect armies/enemy/alive 15\nseconds 3\n",
                 "fight", "WARMERGE_ASSETS='" + assets + "' ");
    EXPECT_GT(fight.Loudest(), 3000) << "the fight was not heard";
    EXPECT_LT(fight.Loudest(), 32767) << "the fight's mix clips";
}
