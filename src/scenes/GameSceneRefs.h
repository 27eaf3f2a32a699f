#pragma once

class Object;
class Camera;
class GameManager;
class TileManager;
class SoldierManager;
class CardManager;
class SoldierDrag;
class CoinManager;
class CoinObjectManager;
class CameraShakeManager;
class EnemyManager;
class SoldierAttackController;
class ManagerAddingSoldier;
class LevelCoinManager;
class TutorialManager;
class ChanceChestManager;
class CoinChestController;

// What one part of the game scene's design hands to the parts built after it. Each part fills its
// own fields as it builds; later parts read them.
struct GameSceneRefs {
    GameManager* gameManager = nullptr;
    Object* canvas = nullptr;     // the UI canvas root (no rectangle of its own: the whole screen)
    Object* world = nullptr;      // the root of the 3D world (battlefield, boards, camera)
    Camera* camera = nullptr;     // the main camera
    Object* homePanel = nullptr;  // the home screen, shown between fights
    Object* levelPanel = nullptr; // the level screen, shown during a fight
    Object* coinPanel = nullptr;  // the coin counter's panel
    CoinManager* coinManager = nullptr;              // the wallet
    CoinObjectManager* coinObjectManager = nullptr;  // launches flying coins to the counter
    CameraShakeManager* cameraShakeManager = nullptr;
    TileManager* tileManager = nullptr;        // the player's board and its drop rules
    SoldierManager* soldierManager = nullptr;  // saves the board and unlocks the cards
    CardManager* cardManager = nullptr;        // the soldier cards
    SoldierDrag* soldierDrag = nullptr;        // dragging: switch it off while a screen covers the board
    EnemyManager* enemyManager = nullptr;                          // the enemy formation; boosters strike through it
    SoldierAttackController* soldierAttackController = nullptr;       // the player's army in a fight
    SoldierAttackController* enemySoldierAttackController = nullptr;  // the enemy's army in a fight
    ManagerAddingSoldier* managerAddingSoldier = nullptr;  // the recruit buttons
    LevelCoinManager* levelCoinManager = nullptr;          // the reward after a fight
    TutorialManager* tutorialManager = nullptr;            // starts right after the game manager
    ChanceChestManager* chanceChestManager = nullptr;      // the chest keys and the chance-chest panel
    CoinChestController* coinChestController = nullptr;    // the coin chest that drifts over the field
};
