#pragma once

class Object;
class Camera;
class GameManager;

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
};
