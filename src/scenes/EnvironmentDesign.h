#pragma once
#include <nlohmann/json.hpp>
#include <string>

class Scene;
struct GameSceneRefs;

// The environments' part of the game scene: one battlefield for every group of ten levels
// ("EnvironmentObject0" ..., each with its own ground, sky, scenery, light and flowing stream, only
// the current one active), a picture of each, and the row of ten level indicators at the top of
// the home screen between the current environment's picture and the next one's.
class EnvironmentDesign {
public:
    EnvironmentDesign() = delete;

    static constexpr int kIndicatorCount = 10;

    // Needs refs.world and refs.homePanel.
    static void Build(Scene& scene, GameSceneRefs& refs);
    // The picture of environment i: "Environment0" ...
    static std::string PictureName(int environment);
    // The dump's "environment": the index of the active environment object, -1 when none is.
    static void Dump(Scene& scene, nlohmann::ordered_json& state);
};
