/*
 * Drives dragging with pointer events and checks which tile ends up with the soldier. SetUp saves
 * a known board and builds the scene on it; Press, MoveTo and Release queue pointer events and run
 * frames, since input takes effect when a frame runs. A press picks up, moves shift the
 * highlighted tile, and a release, a starting fight or the drag switch drops the soldier there.
 * Results are read from the saved tiles, the live tiles and the highlights.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BoardFixture.h"
#include "board/SoldierAnimationController.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// The player's finger on the board through the real path: the frame's pointer state, the camera's
// ray through the press and the physics ray cast onto the tiles.
class SoldierDragTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Saved before Build, which loads it. The layout offers an equal pair at (0,0) and (0,1),
        // single soldiers to move and empty tiles to drop on.
        SaveBoard({{{"Warrior;2", "Warrior;2", "Archer;1", "Null;0", "Null;0"},
                    {"Null;0", "Null;0", "Warrior;1", "Null;0", "Null;0"},
                    {"Null;0", "Null;0", "Null;0", "Null;0", "Archer;3"}}});
        Build();
        Frames(1);
    }
    void Press(int r, int c) {
        scene->input().PushPress(ScreenOf(r, c));
        Frames(1);
    }
    // Moves the finger in steps to the centre of a tile, as a drag does.
    void MoveTo(int r, int c) {
        // The start is read once, so the six steps are even; the last has factor 6/6 and lands
        // exactly on the tile's centre.
        const Vector2 from = scene->input().mousePosition();
        const Vector2 to = ScreenOf(r, c);
        for (int i = 1; i <= 6; ++i) {
            scene->input().PushMove(glm::mix(from, to, static_cast<float>(i) / 6.0f));
            Frames(1);
        }
    }
    void Release() {
        scene->input().PushRelease();
        Frames(1);
    }
    SoldierDrag* drag() const { return refs.soldierDrag; }
};
}  // namespace

TEST_F(SoldierDragTest, ADragMovesTheSoldierUnderTheFingerAndDropsItOnTheNearestTile) {
    Press(1, 2);
    ASSERT_TRUE(drag()->isHolding());
    // Kept from before the drop: the soldier's value moves to the other tile, while this model
    // returns to its own tile's origin.
    Transform* held = TileAt(1, 2)->currentSoldierTransform();
    EXPECT_EQ(TileAt(1, 2)->currentSoldierAnimationController()->currentSoldierAnimationType(),
              SoldierAnimationType::Suspended);
    EXPECT_EQ(Highlighted(), std::vector<Tile*>{TileAt(1, 2)}) << "the target is chosen in the frame of the press";

    MoveTo(1, 4);
    EXPECT_NEAR(held->position().x, TileAt(1, 4)->transform().position().x, 0.6f);
    EXPECT_EQ(held->position().y, 0.0f) << "a held soldier slides on the board's plane";
    EXPECT_EQ(Highlighted(), std::vector<Tile*>{TileAt(1, 4)});
    Release();
    EXPECT_FALSE(drag()->isHolding());
    // An emptied tile is saved with level 1, unlike the "Null;0" of one that was never filled.
    EXPECT_EQ(Saved(1, 2), "Null;1");
    EXPECT_EQ(Saved(1, 4), "Warrior;1");
    EXPECT_EQ(held->localPosition(), Vector3(0.0f)) << "the dragged model goes back to its tile's origin";
    EXPECT_TRUE(Highlighted().empty());
}

TEST_F(SoldierDragTest, ADragOntoAnEqualSoldierMergesIt) {
    Press(0, 0);
    MoveTo(0, 1);
    Release();
    // Equal kind and level merge into one soldier a level higher, here 2 to 3, and the source tile
    // is emptied.
    EXPECT_EQ(Saved(0, 0), "Null;1");
    EXPECT_EQ(Saved(0, 1), "Warrior;3");
}

TEST_F(SoldierDragTest, AQuickTapPutsTheSoldierBackOnItsOwnTileInTheSameFrame) {
    // Drag something elsewhere first, so that the last drop target is another tile.
    Press(2, 4);
    MoveTo(2, 3);
    Release();
    ASSERT_EQ(Saved(2, 3), "Archer;3");

    vibrator.vibrations.clear();
    // Both events are queued before a single frame, so press and release are handled together. The
    // tap has to choose its own tile afresh: with the earlier target (2,3) still in force, the
    // Archer would be dropped there.
    scene->input().PushPress(ScreenOf(0, 2));
    scene->input().PushRelease();
    Frames(1);
    EXPECT_FALSE(drag()->isHolding()) << "the soldier is not left hanging on a finger that is up";
    EXPECT_EQ(Saved(0, 2), "Archer;1");
    EXPECT_EQ(LiveBoard()[2], "Archer;1");
    EXPECT_EQ(TileAt(0, 2)->currentSoldierAnimationController()->currentSoldierAnimationType(),
              SoldierAnimationType::Fall);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(vibrator.vibrations.back(), 40);
    Frames(3);
    EXPECT_EQ(TileAt(0, 2)->currentSoldierTransform()->localPosition(), Vector3(0.0f));
}

TEST_F(SoldierDragTest, PressesPickUpNothingOnAnEmptyTileOffTheBoardOrOutOfReach) {
    const std::vector<std::string> before = SavedBoard();
    Press(1, 0);  // an empty tile
    EXPECT_FALSE(drag()->isHolding());
    EXPECT_TRUE(Highlighted().empty());
    Release();

    scene->input().PushPress(Vector2(540.0f, 1800.0f));  // the sky above the board
    Frames(1);
    EXPECT_FALSE(drag()->isHolding());
    Release();

    // From farther than the ray reaches, the board cannot be picked up.
    const Vector3 eye = refs.camera->transform().position();
    const Vector3 target = TileAt(1, 2)->transform().position();
    // The camera moves along its line to the tile, so only the distance changes. 101 units is too
    // far and 99 is near enough, which puts the limit between them.
    refs.camera->transform().SetPosition(target + glm::normalize(eye - target) * 101.0f);
    Press(1, 2);
    EXPECT_FALSE(drag()->isHolding());
    Release();
    refs.camera->transform().SetPosition(target + glm::normalize(eye - target) * 99.0f);
    Press(1, 2);
    EXPECT_TRUE(drag()->isHolding());
    Release();
    // The last press did pick up a soldier, but its release without a move puts it back, so the
    // saved board is unchanged.
    EXPECT_EQ(SavedBoard(), before);
}

TEST_F(SoldierDragTest, DraggingIsOffWhileSwitchedOffOrDuringAFight) {
    drag()->SetCanDrag(false);
    Press(1, 2);
    EXPECT_FALSE(drag()->isHolding());
    Release();

    // Switched on again first, so that the fight alone is what blocks the next press.
    drag()->SetCanDrag(true);
    gameManager->PlayLevel();
    Press(1, 2);
    EXPECT_FALSE(drag()->isHolding());
    Release();
}

TEST_F(SoldierDragTest, AFightOrTheSwitchDropsTheHeldSoldierOnTheHighlightedTile) {
    Press(0, 0);
    MoveTo(0, 1);
    gameManager->PlayLevel();
    // The finger is still down in this frame, so the drop comes from the fight; the later Release
    // merely lifts the finger for the next press.
    Frames(1);
    EXPECT_FALSE(drag()->isHolding());
    EXPECT_EQ(Saved(0, 1), "Warrior;3") << "a soldier held when the fight starts merges where it hangs";
    Release();

    // Ends the fight, without which the next press would pick up nothing.
    gameManager->GameOver();
    Press(2, 4);
    MoveTo(1, 4);
    drag()->SetCanDrag(false);
    Frames(1);
    EXPECT_FALSE(drag()->isHolding());
    EXPECT_EQ(Saved(1, 4), "Archer;3");
    Release();
}
