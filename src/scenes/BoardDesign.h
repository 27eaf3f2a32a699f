#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Math.h"
#include "scenes/UiFactory.h"

class Card;
class Object;
class Scene;
class Tile;
class Soldier;
class SoldierObject;
class ScenarioRunner;
struct GameSceneRefs;

// The board's part of the game scene: the main camera over the battlefield, the player's board of
// 15 tiles with a Warrior and an Archer model of every level on each, the soldier cards, and the
// dragging of soldiers, switched on from the start.
class BoardDesign {
public:
    BoardDesign() = delete;

    // The physics layer of the board's tiles: the only one the pick-up ray tests.
    static constexpr int kTileLayer = 8;

    // Fills refs.camera, refs.tileManager, refs.soldierManager, refs.cardManager and refs.soldierDrag.
    static void Build(Scene& scene, GameSceneRefs& refs);

    // One tile with its highlight and, hidden, a Warrior and an Archer, each with a health bar of
    // the given colour and a model of every level, made when that level first shows on the tile.
    // Made at run time, so its objects have no names.
    static Object* BuildTile(Scene& scene, Object* parent, int layer, Color healthFill);
    // One soldier card on the canvas: picture, level, health and power, and its locked look. Its
    // parts are named after the card ("WarriorCard0.LevelNumberText"). The layout is that of a card
    // of 180 x 250, drawn `scale` times as large.
    static Card* BuildCard(Scene& scene, Object* parent, const std::string& name, const UiFactory::Placement& at,
                           float scale = 1.0f);
    // How every soldier model moves between its states on the game's animation requests.
    static const AnimatorController& SoldierAnimatorController();

    // A hidden model of one level under a soldier, its object the soldier's last child. Its
    // animator, its outline, its look (what `look` adds, in a drawn scene only, with the chip of its
    // level at `chipHeight`, beside where the health bar floats), the health bar's anchor at
    // `healthBarHeight` and the shooting point are made when the level is first shown; the caller
    // gives it its projectile and sounds.
    static SoldierObject* AddSoldierModel(Soldier& soldier, int level, std::function<void(Scene&, Object*)> look,
                                          float healthBarHeight, float chipHeight, Vector3 shootPoint);
    // How high a soldier's bar and chip float over a Warrior's or an Archer's head at a level: the
    // chips of a row of the board stand in one line at this height.
    static float SoldierBarHeight(int level);
    // The dump's "board": 3 rows of 5 "Kind;level" texts read from the live tiles.
    static void Dump(Scene& scene, nlohmann::ordered_json& state);
    // A grid of tiles as rows of "Kind;level" texts (the player's board, the enemy formation).
    static nlohmann::ordered_json GridJson(int rows, int columns, const std::function<const Tile*(int, int)>& tileAt);
    // "drag R1 C1 R2 C2": a finger drags from the centre of the player's tile (R1, C1) to that of
    // (R2, C2) through the real pointer path; "hold R1 C1 R2 C2" the same without letting go.
    // "add-soldier KIND": a level-1 Warrior or Archer on the first free tile, as a recruit lands.
    static void RegisterCommands(ScenarioRunner& runner);
};
