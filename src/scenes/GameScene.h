#pragma once

class Scene;

// The scene design of the game scene: every object and component of the game, its wiring, names
// and layout. The game manager is created first, so that its creation comes before every other;
// its start (which loads the first level) comes after all others.
class GameScene {
public:
    static constexpr const char* kName = "Game";
    static void Build(Scene& scene);
};
