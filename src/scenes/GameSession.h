#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/ScenarioRunner.h"
#include "platform/scene/SceneServices.h"

class Scene;

// A running game scene that a scenario, a pipe or the window drives: it steps frames and writes
// the state dump. The saved state comes from whatever store PlayerPrefs was given.
class GameSession : public ScenarioHost {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;

    GameSession(std::uint64_t seed, SceneServices services, double frameTime = kFrameTime);
    ~GameSession() override;

    Scene& scene() override { return *_scene; }
    void StepFrame() override;
    std::string Dump() override;
    nlohmann::ordered_json DumpJson();
    // The state of any game scene (headless or in the window), as JSON and as one line of text.
    static nlohmann::ordered_json StateOf(Scene& scene);
    static std::string DumpText(Scene& scene);

    // The game's own scenario commands.
    static void RegisterCommands(ScenarioRunner& runner);

private:
    std::unique_ptr<Scene> _scene;
    double _frameTime;
};
