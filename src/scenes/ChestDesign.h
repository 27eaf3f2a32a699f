#pragma once
#include <nlohmann/json.hpp>

class Scene;
struct GameSceneRefs;

// The two chests of the game: the chest keys with the chance-chest panel, and the coin chest that
// drifts over the field when the player runs short of coins.
class ChestDesign {
public:
    // The keys, the chance chests' manager, the coin chest in the world, and their screens: the key
    // count on the home screen, the coin chest's message and the chance-chest panel. Built where
    // their level-event callbacks belong: after the level's formation, before the recruit prices
    // are checked; their screens lie over the home screen and under the coin counter.
    static void Build(Scene& scene, GameSceneRefs& refs);
    // Hands the coin chest to the recruit buttons, and the drag switch to the chest's taps.
    static void Wire(Scene& scene, GameSceneRefs& refs);
    // "keys": the saved key count as a number.
    static void Dump(Scene& scene, nlohmann::ordered_json& state);
};
