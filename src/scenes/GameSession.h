#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/app/AppLifecycle.h"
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
    // A frame while the player is away passes no game time.
    void StepFrame() override;
    // Escape on the home screen and the close button end the game; leaving and coming back pause
    // and resume it.
    void PressKey(Key key) override;
    void SendAppEvent(AppEvent event) override;
    bool ended() const override { return _ended; }
    bool away() const override { return _lifecycle.away(); }
    std::string Dump() override;
    nlohmann::ordered_json DumpJson();
    // The state of any game scene (headless or in the window), as JSON and as one line of text.
    static nlohmann::ordered_json StateOf(Scene& scene);
    static std::string DumpText(Scene& scene);
    // True on the home screen with nothing over it, where Escape (a phone's back key) ends the game.
    static bool AtHome(Scene& scene);

    // The game's own scenario commands.
    static void RegisterCommands(ScenarioRunner& runner);

private:
    std::unique_ptr<Scene> _scene;
    double _frameTime;
    AppLifecycle _lifecycle;
    bool _ended = false;
};
