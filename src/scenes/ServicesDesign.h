#pragma once
#include <nlohmann/json.hpp>

class Scene;
class ScenarioRunner;
struct GameSceneRefs;

// The outside services' part of the game scene: advertising with the house banner, the store
// review request, the reminders, analytics and the studio's page. Built last, so that the house
// banner and the review request lie above every other control.
class ServicesDesign {
public:
    ServicesDesign() = delete;

    static void Build(Scene& scene, GameSceneRefs& refs);
    // The test advertising network's full-screen adverts and banner strip, over everything else.
    static void BuildTestAdverts(Scene& scene, GameSceneRefs& refs);

    // The dump's "ads": what the adverts did since the start.
    static void Dump(Scene& scene, nlohmann::ordered_json& state);
    // "ads reward|close|none": how the test advertising network's viewer behaves from then on.
    static void RegisterCommands(ScenarioRunner& runner);
};
