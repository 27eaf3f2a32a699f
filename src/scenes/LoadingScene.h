#pragma once
#include "platform/scene/SceneManager.h"

class Scene;

// The scene design of the loading scene: the game's title and a bar that fills as the game scene
// is built in the background.
class LoadingScene {
public:
    static constexpr const char* kName = "Loading";

    LoadingScene() = delete;

    static void Build(Scene& scene);
    // For SceneManager::Register: the loading scene is built in one step.
    static SceneManager::Definition Definition();
};
