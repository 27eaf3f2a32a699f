// Every screen shape from a 3:4 tablet to a 9:21 phone, with a notch and a gesture bar: the camera
// shows both boards whole with a margin, and the home screen's controls stay inside the safe area
// without covering each other.
#include <gtest/gtest.h>

#include "board/Tile.h"
#include "core/ResourcesManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIElement.h"
#include "platform/ui/WorldSpaceCanvas.h"
#include "scenes/GameSession.h"
#include "scenes/LevelChip.h"
#include "support/GameFixture.h"
#include "support/GameSceneFixture.h"

namespace {
class ScreenShapesTest : public GameFixture {
protected:
    // The session was given a pointer to the fixture's audio, so it is destroyed before the
    // fixture takes down its own state.
    void TearDown() override {
        session.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<GameSession> session;
};

// One session goes through all the shapes in turn, so this also checks that a running game adapts
// when its screen or safe area changes, not only that it starts well on each.
TEST_F(ScreenShapesTest, BothBoardsShowWholeAndTheControlsStayInTheSafeArea) {
    const struct {
        Vector2 screen;
        Vector2 safe;
    } shapes[] = {
        {{1080, 1920}, {0, 0}},     {{720, 1600}, {90, 60}},  {{1080, 2400}, {120, 90}},
        {{1440, 3200}, {160, 120}}, {{1536, 2048}, {40, 40}}, {{1080, 2520}, {120, 90}},
    };
    SceneServices services;
    services.audio = &audio;
    session = std::make_unique<GameSession>(7, services);
    Scene& s = session->scene();
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.screen.x << "x" << shape.screen.y);
        s.SetScreenSize(shape.screen);
        s.SetSafeArea(shape.safe);
        // The new size and insets are set first and a frame is run before anything is measured, so
        // that the camera and the controls are read after the change.
        session->StepFrame();
        Camera* camera = Camera::main(s);
        ASSERT_NE(camera, nullptr);
        // The design's view stands on the reference screen.
        if (shape.screen == Vector2(1080, 1920)) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
        }
        int tiles = 0;
        for (Tile* tile : s.FindAll<Tile>()) {
            // The four points lie 0.95 units from the tile's centre along x and z. If all of them
            // are in view, so is the square between them, because projection keeps straight edges
            // straight.
            for (float dx : {-0.95f, 0.95f})
                for (float dz : {-0.95f, 0.95f}) {
                    const Vector3 p = camera->WorldToScreenPoint(tile->transform().position() + Vector3(dx, 0, dz));
                    // The margin is asked for at the sides only: 1% of the width, so on a 1080
                    // pixel screen x must lie between 10.8 and 1069.2. Vertically the points need
                    // only be on the screen.
                    EXPECT_GT(p.x, shape.screen.x * 0.01f);
                    EXPECT_LT(p.x, shape.screen.x * 0.99f);
                    EXPECT_GT(p.y, 0.0f);
                    EXPECT_LT(p.y, shape.screen.y);
                }
            ++tiles;
        }
        // Two boards of 3 rows by 5 columns. Without this count, a search that found no tiles
        // would pass every check above.
        EXPECT_EQ(tiles, 30);

        // Both this rectangle and the controls' own are in canvas units, so they are compared
        // without converting to pixels. The half unit of slack below absorbs rounding.
        const CanvasRect safe = UIElement::SafeRect(shape.screen, shape.safe);
        std::vector<std::pair<std::string, CanvasRect>> controls;
        for (const char* name : {"CoinPanel", "LevelNumberText", "SoundButton", "VibrationButton", "InstagramButton",
                                 "CardsButton", "AttackButton", "WarriorButton", "ArcherButton"}) {
            Object* o = s.FindObject(name);
            ASSERT_NE(o, nullptr) << name;
            auto* e = o->GetComponent<UIElement>();
            ASSERT_NE(e, nullptr) << name;
            const CanvasRect r = e->rect();
            EXPECT_GE(r.min.x, safe.min.x - 0.5f) << name;
            EXPECT_GE(r.min.y, safe.min.y - 0.5f) << name;
            EXPECT_LE(r.min.x + r.size.x, safe.min.x + safe.size.x + 0.5f) << name;
            EXPECT_LE(r.min.y + r.size.y, safe.min.y + safe.size.y + 0.5f) << name;
            controls.emplace_back(name, r);
        }
        // Starting j after i compares each pair once and never a control with itself: 36 pairs for
        // the nine names.
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const CanvasRect& a = controls[i].second;
                const CanvasRect& b = controls[j].second;
                // Two rectangles are apart if one ends before the other begins on either axis.
                // Shared edges count as apart: a control from x 100 to 150 does not cover one that
                // begins at 150.
                const bool apart = a.min.x + a.size.x <= b.min.x || b.min.x + b.size.x <= a.min.x ||
                                   a.min.y + a.size.y <= b.min.y || b.min.y + b.size.y <= a.min.y;
                EXPECT_TRUE(apart) << controls[i].first << " covers " << controls[j].first;
            }
    }
}

// The world is framed within the safe area as the controls are: on a tablet with a status bar and
// a gesture bar, the level strip at the top must not hide the levels of the enemy's far row, nor
// may the attack control cover the player's near row.
// The game scene as a window draws it (the badges are part of the look).
class DrawnScreenShapesTest : public GameSceneFixture {};

TEST_F(DrawnScreenShapesTest, TheLevelStripLeavesTheEnemysFarRowsBadgesInSight) {
    // A designed level whose far row is full: its five badges stand the highest on the screen.
    int level = 0;
    // The search stops at the first level that fits, since a nonzero level ends the loop. Taking
    // the level from the assets keeps the test valid when the levels are redesigned, as long as
    // one of them still fills its last row.
    for (int n = 1; n <= 300 && !level; ++n)
        if (const auto grid = ResourcesManager::GetLevelEnemies(n)) {
            bool full = true;
            for (int c = 0; c < LevelEnemyGrid::kColumns; ++c)
                full = full && (*grid)(LevelEnemyGrid::kRows - 1, c).soldierType != SoldierType::Null;
            if (full) level = n;
        }
    ASSERT_NE(level, 0) << "no designed level fills its far row";
    // The progress is written before Start(), so that the scene finds it in the save when it
    // opens.
    SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(level));
    SafePlayerPrefs::SetString("LevelNumber", std::to_string(level));
    SafePlayerPrefs::SetString("Tutorial", "6");

    // The same tablet size comes with three different insets, which separates the effect of the
    // safe area from that of the shape. The last entry is a landscape window.
    const struct {
        Vector2 screen;
        Vector2 safe;
    } shapes[] = {
        {{1080, 1920}, {0, 0}},   {{1536, 2048}, {0, 0}},   {{1536, 2048}, {40, 40}},
        {{1536, 2048}, {90, 60}}, {{1080, 2400}, {90, 60}}, {{1280, 720}, {0, 0}},
    };
    scene->SetDrawn(true);
    Start();
    Scene& s = *scene;
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.screen.x << "x" << shape.screen.y << " safe " << shape.safe.x << ","
                                        << shape.safe.y);
        s.SetScreenSize(shape.screen);
        s.SetSafeArea(shape.safe);
        Frames(2);
        Camera* camera = Camera::main(s);
        ASSERT_NE(camera, nullptr);
        // The strip's backing is the first thing of its row; its lower edge, in screen pixels.
        Object* row = s.FindObject("LevelIndicators");
        ASSERT_NE(row, nullptr);
        // front() below needs at least one child.
        ASSERT_FALSE(row->transform().children().empty());
        const auto* backing = row->transform().children().front()->gameObject().GetComponent<UIElement>();
        ASSERT_NE(backing, nullptr);
        // Canvas y grows upwards, so the rectangle's min is its lower left corner. It is converted
        // to screen pixels with the same insets because the badges are projected to pixels too.
        const float stripBottom = UIElement::CanvasToScreen(backing->rect().min, shape.screen, shape.safe).y;
        // The attack control's upper edge.
        const auto* attack = s.FindObject("AttackButton")->GetComponent<UIElement>();
        const CanvasRect a = attack->rect();
        const float attackTop = UIElement::CanvasToScreen(a.min + Vector2(0, a.size.y), shape.screen, shape.safe).y;

        int badges = 0;
        for (LevelChip* chip : s.FindAll<LevelChip>()) {
            const auto* canvas = chip->gameObject().GetComponent<WorldSpaceCanvas>();
            // Chips without the flag, without a canvas or inactive in the hierarchy are left out,
            // and they do not add to the count checked at the end.
            if (!chip->onlyBetweenFights || !canvas || !chip->gameObject().activeInHierarchy()) continue;
            const Transform& t = chip->transform();
            // Half the badge's height in world units, turned with the badge. Adding and
            // subtracting it gives the middle of the upper and lower edges even when the badge is
            // tilted, which its position alone would not.
            const Vector3 up = t.rotation() * Vector3(0.0f, canvas->size.y * canvas->unitsPerPixel * 0.5f, 0.0f);
            const float top = camera->WorldToScreenPoint(t.position() + up).y;
            const float bottom = camera->WorldToScreenPoint(t.position() - up).y;
            EXPECT_LE(top, stripBottom) << "a badge at " << t.position().x << ", " << t.position().z
                                        << " reaches under the level strip by " << top - stripBottom << " px";
            EXPECT_GE(bottom, attackTop) << "a badge at " << t.position().x << ", " << t.position().z
                                         << " lies under the attack control";
            ++badges;
        }
        // The chosen level has five soldiers in its far row, so fewer badges would mean that the
        // filter above skipped some of those under test.
        EXPECT_GE(badges, 5);
    }
}

// A Dragon stands taller than the soldiers: its level badge must not cover the badge of the
// soldier in the row behind it, nor any other, wherever the player looks at the formation.
TEST_F(DrawnScreenShapesTest, EveryLevelBadgeShowsClearOfTheOthersWithADragonInFront) {
    // Row 0 is the front row and row 1 the one behind it, so the Dragon and the other soldier must
    // share a column. The inner loop may set level more than once, but always to the same n.
    int level = 0;
    for (int n = 1; n <= 300 && !level; ++n)
        if (const auto grid = ResourcesManager::GetLevelEnemies(n))
            for (int c = 0; c < LevelEnemyGrid::kColumns; ++c)
                if ((*grid)(0, c).soldierType == SoldierType::Dragon &&
                    (*grid)(1, c).soldierType != SoldierType::Null && (*grid)(1, c).soldierType != SoldierType::Dragon)
                    level = n;
    ASSERT_NE(level, 0) << "no designed level has a soldier behind a Dragon";
    SafePlayerPrefs::SetString("MainLevelNumber", std::to_string(level));
    SafePlayerPrefs::SetString("LevelNumber", std::to_string(level));
    SafePlayerPrefs::SetString("Tutorial", "6");
    scene->SetDrawn(true);
    Start();
    Scene& s = *scene;
    const struct {
        Vector2 screen;
        Vector2 safe;
    } shapes[] = {{{1080, 1920}, {0, 0}}, {{1536, 2048}, {0, 0}}, {{1080, 2400}, {90, 60}}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << "level " << level << ", " << shape.screen.x << "x" << shape.screen.y);
        s.SetScreenSize(shape.screen);
        s.SetSafeArea(shape.safe);
        Frames(2);
        Camera* camera = Camera::main(s);
        ASSERT_NE(camera, nullptr);
        // The world position serves only the failure message; the overlap test uses the box in
        // screen pixels.
        struct Badge {
            Vector3 at;
            Vector2 min, max;
        };
        std::vector<Badge> badges;
        for (LevelChip* chip : s.FindAll<LevelChip>()) {
            const auto* canvas = chip->gameObject().GetComponent<WorldSpaceCanvas>();
            if (!chip->onlyBetweenFights || !canvas || !chip->gameObject().activeInHierarchy()) continue;
            const Transform& t = chip->transform();
            // Half the canvas width in world units, used for both axes below, so each badge is
            // measured as a square.
            const float half = canvas->size.x * canvas->unitsPerPixel * 0.5f;
            // The box starts inside out so that the first corner sets both ends: a corner at x 500
            // gives min 500 and max 500, and later corners can only widen it.
            Badge b{t.position(), Vector2(1e9f), Vector2(-1e9f)};
            for (float dx : {-half, half})
                for (float dy : {-half, half}) {
                    // The corners are turned with the badge before projection. The box around them
                    // is upright, so for a badge that looks slanted it is larger than the badge
                    // itself, which makes the overlap check stricter.
                    const Vector3 p = camera->WorldToScreenPoint(t.position() + t.rotation() * Vector3(dx, dy, 0.0f));
                    b.min = glm::min(b.min, Vector2(p));
                    b.max = glm::max(b.max, Vector2(p));
                }
            badges.push_back(b);
        }
        // Keeps the pair loop from passing with little to compare: four badges already give six
        // pairs.
        EXPECT_GE(badges.size(), 4u);
        for (std::size_t i = 0; i < badges.size(); ++i)
            for (std::size_t j = i + 1; j < badges.size(); ++j) {
                const Badge &a = badges[i], &b = badges[j];
                // Here max is a corner rather than a size, so the edges are compared directly. As
                // with the controls, badges that merely touch are apart.
                const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
                EXPECT_TRUE(apart) << "the badges at " << a.at.x << ", " << a.at.z << " and " << b.at.x << ", "
                                   << b.at.z << " cover each other";
            }
    }
}
}  // namespace
