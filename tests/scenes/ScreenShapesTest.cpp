// Every screen shape from a 3:4 tablet to a 9:21 phone, with a notch and a gesture bar: the camera
// shows both boards whole with a margin, and the home screen's controls stay inside the safe area
// without covering each other.
#include <gtest/gtest.h>

#include "board/Tile.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/ui/UIElement.h"
#include "scenes/GameSession.h"
#include "support/GameFixture.h"

namespace {
class ScreenShapesTest : public GameFixture {
protected:
    void TearDown() override {
        session.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<GameSession> session;
};

TEST_F(ScreenShapesTest, BothBoardsShowWholeAndTheControlsStayInTheSafeArea) {
    const struct {
        Vector2 screen;
        Vector2 safe;
    } shapes[] = {
        {{1080, 1920}, {0, 0}},    {{720, 1600}, {90, 60}},   {{1080, 2400}, {120, 90}},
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
        session->StepFrame();
        Camera* camera = Camera::main(s);
        ASSERT_NE(camera, nullptr);
        // The design's view stands on the reference screen.
        if (shape.screen == Vector2(1080, 1920)) {
            EXPECT_FLOAT_EQ(camera->fieldOfView, 55.0f);
        }
        int tiles = 0;
        for (Tile* tile : s.FindAll<Tile>()) {
            for (float dx : {-0.95f, 0.95f})
                for (float dz : {-0.95f, 0.95f}) {
                    const Vector3 p = camera->WorldToScreenPoint(tile->transform().position() + Vector3(dx, 0, dz));
                    EXPECT_GT(p.x, shape.screen.x * 0.01f);
                    EXPECT_LT(p.x, shape.screen.x * 0.99f);
                    EXPECT_GT(p.y, 0.0f);
                    EXPECT_LT(p.y, shape.screen.y);
                }
            ++tiles;
        }
        EXPECT_EQ(tiles, 30);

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
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const CanvasRect& a = controls[i].second;
                const CanvasRect& b = controls[j].second;
                const bool apart = a.min.x + a.size.x <= b.min.x || b.min.x + b.size.x <= a.min.x ||
                                   a.min.y + a.size.y <= b.min.y || b.min.y + b.size.y <= a.min.y;
                EXPECT_TRUE(apart) << controls[i].first << " covers " << controls[j].first;
            }
    }
}
}  // namespace
