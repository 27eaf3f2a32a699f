// The look of the tutorial's hands: each pointing hand taps its own button, and the dragging hand's
// picture follows the hand from one Warrior to the other on the screen.
#include <gtest/gtest.h>

#include <string>

#include "board/Tile.h"
#include "board/TileManager.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "presentation/HandDragManager.h"
#include "scenes/PointingHand.h"
#include "support/GameSceneFixture.h"

namespace {
// Adds two lookups to the game-scene fixture: one finds the images that make up a hand, the other
// puts a world position into the canvas space that UI rectangles use.
class TutorialDesignTest : public GameSceneFixture {
protected:
    // The hand's picture and its ring, the two pieces a pointing hand moves.
    static Image* Piece(Object* hand, const std::string& sprite) {
        // Only direct children are searched, and a child counts only if its Image shows the named
        // sprite. When nothing matches the result is null, so callers must check it before use.
        for (Transform* child : hand->transform().children())
            if (auto* img = child->gameObject().GetComponent<Image>(); img && img->sprite == sprite) return img;
        return nullptr;
    }
    // The camera gives screen pixels while an element's rect is in canvas units, so the point goes
    // through both conversions before any distance is measured.
    Vector2 OnScreen(const Vector3& world) const {
        const Vector3 p = Camera::main(*scene)->WorldToScreenPoint(world);
        return UIElement::ScreenToCanvas(Vector2(p.x, p.y), scene->screenSize());
    }
};
}  // namespace

TEST_F(TutorialDesignTest, EachPointingHandTapsItsOwnButtonAndLetsItsPressesThrough) {
    for (const char* step : {"0", "1", "3"}) {
        ReopenStore();
        NewScene();
        // The step is stored after the new scene is made and before Start, so that the scene
        // starts with it already in place.
        SafePlayerPrefs::SetString("Tutorial", step);
        Start();
        for (const auto& [handName, buttonName] : {std::pair{"AttackButtonHandObject", "AttackButton"},
                                                   {"ArcherButtonHandObject", "ArcherButton"},
                                                   {"WarriorButtonHandObject", "WarriorButton"}}) {
            Object* hand = Named(handName);
            // Hands that this step leaves inactive are passed over; the checks below are for the
            // hands the player sees.
            if (!hand->activeInHierarchy()) continue;
            SCOPED_TRACE(handName);
            auto* tap = hand->GetComponent<PointingHand>();
            Image* picture = Piece(hand, "IconHand");
            Image* ring = Piece(hand, "Circle");
            ASSERT_TRUE(tap && picture && ring);
            const CanvasRect button = Named(buttonName)->GetComponent<UIElement>()->rect();
            // The hand lies over the button, so neither its root nor its two images may be a
            // raycast target, or the press would stop at the hand.
            EXPECT_FALSE(picture->raycastTarget || ring->raycastTarget ||
                         hand->GetComponent<UIElement>()->raycastTarget);

            // Pose sets a moment of the tap directly, without running frames, so exact moments can
            // be compared.
            tap->Pose(0.35f);  // the finger on the button
            const Vector2 pressed = picture->rect().center();
            EXPECT_TRUE(button.Contains(ring->rect().center())) << "the fingertip's ring lies on the button";
            EXPECT_GT(ring->color.a, 0.0f);
            tap->Pose(0.9f);  // lifted off
            EXPECT_GT(glm::distance(picture->rect().center(), pressed), 20.0f);
            EXPECT_EQ(ring->color.a, 0.0f);
            tap->Pose(0.0f);
            const Vector2 start = picture->rect().center();
            tap->Pose(PointingHand::kPeriod - 0.01f);
            EXPECT_LT(glm::distance(picture->rect().center(), start), 1.0f) << "one tap ends where the next begins";
        }
    }
}

TEST_F(TutorialDesignTest, TheDraggingHandsPictureGoesFromTheFirstWarriorToTheSecond) {
    SafePlayerPrefs::SetString("Tutorial", "4");
    // The whole 3 by 5 board is emptied first and the two Warriors are written after it; the other
    // way round the loop would wipe them out.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            SafePlayerPrefs::SetString("Tile(" + std::to_string(r) + "," + std::to_string(c) + ")", "Null;0");
    SafePlayerPrefs::SetString("Tile(0,0)", "Warrior;1");
    SafePlayerPrefs::SetString("Tile(0,2)", "Warrior;1");
    Start();
    TileManager* tiles = scene->Find<TileManager>();
    Object* hand = Named("HandTransform");
    Image* picture = hand->transform().children().at(0)->gameObject().GetComponent<Image>();
    const Vector2 first = OnScreen(tiles->GetTile(0, 0)->transform().position());
    const Vector2 second = OnScreen(tiles->GetTile(0, 2)->transform().position());

    // Taking a frame as a sixtieth of a second, 15 frames are 0.25 s, inside the 0.4 s of rest.
    Frames(15);  // resting on the first Warrior, shown
    EXPECT_GT(picture->color.a, 0.9f);
    EXPECT_LT(glm::distance(picture->rect().center(), first), 200.0f);
    EXPECT_GT(glm::distance(picture->rect().center(), second), 250.0f);
    // 0.4 s of rest and 4 units at 5 a second: on the second Warrior, then faded out.
    Frames(55);
    // After 70 frames, about 1.17 s, the hand is at the end of its 0.4 + 4 / 5 = 1.2 s pass.
    EXPECT_LT(glm::distance(picture->rect().center(), second), 200.0f);
    Frames(25);
    EXPECT_LT(picture->color.a, 0.1f) << "hidden at the end of the pass";
    EXPECT_FALSE(picture->raycastTarget) << "the board's soldiers are picked up through it";
}
