#pragma once
#include <vector>

#include "platform/scene/SceneManager.h"

class Scene;
struct GameSceneRefs;

// The scene design of the game scene: every object and component of the game, its wiring, names
// and layout. The game manager is created first, so that its creation comes before every other;
// its start (which loads the first level) comes after all others but the tutorial's, which
// follows it and so finds the first board laid out.
//
// The design is built part by part (the board, the battle, the screens, the sounds …), in the
// order of the parts' callbacks on each level event. In the window each part is one step of the
// background load, so that the loading bar follows the real work; headless runs build them all at
// once.
class GameScene {
public:
    static constexpr const char* kName = "Game";

    // One part of the design: what it is called (in the log of a slow load) and what it builds.
    struct Part {
        const char* name;
        void (*build)(Scene& scene, GameSceneRefs& refs);
    };

    GameScene() = delete;

    // Every part in order, each building on what the parts before it handed over.
    static const std::vector<Part>& Parts();
    // For SceneManager::Register: one build step a part, sharing what the parts hand over.
    static SceneManager::Definition Definition();
    // The whole design at once.
    static void Build(Scene& scene);
};
