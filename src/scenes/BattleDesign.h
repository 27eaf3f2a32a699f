#pragma once
#include <nlohmann/json.hpp>

#include "board/SoldierType.h"
#include "platform/scene/Math.h"

class Camera;
class Object;
class Scene;
class SoldierAttack;
struct GameSceneRefs;

// The battle's part of the game scene: the enemy formation's grid across the field from the
// player's board (a Warrior, an Archer and a Dragon with a model of every level on each enemy
// tile), the two army controllers with their army bars on the level screen, and the fighting of
// every soldier of both boards.
class BattleDesign {
public:
    BattleDesign() = delete;

    // Physics layers: the enemy tiles (never picked up) and every soldier's body.
    static constexpr int kEnemyTileLayer = 9;
    static constexpr int kSoldierLayer = 10;
    // The enemy formation stands across the field from the player's board (z 0 to 4): its rows at
    // z 10 to 14, row 0 in front, 6 units from the board's far row, and its column 0 on the
    // player's left, as a level's designer reads the formation. Each enemy tile is turned round,
    // so that its soldiers face the player's army.
    static inline const Vector3 kEnemyTileParentPosition{0.0f, 0.0f, 10.0f};
    static constexpr float kEnemyTileYaw = 180.0f;

    // Fills refs.enemyManager, refs.soldierAttackController and refs.enemySoldierAttackController.
    static void Build(Scene& scene, GameSceneRefs& refs);
    // After the board exists: every soldier of the player's tiles gets its fighting, and the board
    // hands its army to the player's controller.
    static void AttachCombat(Scene& scene, GameSceneRefs& refs);

    // One enemy tile: a Warrior, an Archer and a Dragon, each with a model of every level, a health
    // bar and its fighting. Made at run time, so its objects have no names.
    static Object* BuildEnemyTile(Scene& scene, Object* parent, Camera* mainCamera = nullptr);
    // A soldier's body (a rigid body and a capsule, pass-through until it fights) and its fighting,
    // on the soldier's own object.
    static SoldierAttack* GiveCombat(Object& soldierObject, SoldierType soldierType, Camera* mainCamera = nullptr);

    // The dump's "enemy" (3 rows of 5 "Kind;level" texts from the enemy tiles) and "armies" (for
    // "player" and "enemy": soldiers alive, their health and the army's maximum health).
    static void Dump(Scene& scene, nlohmann::ordered_json& state);
};
