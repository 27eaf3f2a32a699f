#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class Scene;
class SceneManager;
class ScenarioRunner;
struct SceneServices;

// How the window runs: its size, how long, what drives it and what it leaves behind.
struct WindowOptions {
    int width = 540;
    int height = 960;
    // Ends the run after this many frames (after the script, when there is one).
    std::optional<long> frames;
    // A scenario file, or "-" for standard input; it begins once the play scene runs, and its end
    // ends the run.
    std::string script;
    // Prints the state as one line of JSON at the end.
    bool dump = false;
    // Writes the last frame to this PNG file at the end.
    std::string screenshot;
    // Prints "frames N median X ms p95 Y ms max Z ms" on standard error at the end.
    bool stats = false;
    bool vsync = true;
    // Smooth edges (multisampling) of the world's meshes on a graphics card: 0 or 1 turns it off.
    // Mesa's software renderer always draws without, as it would cost more than the whole frame.
    int multisample = 4;
    // The folder of the saved game; empty takes the default one.
    std::string dataDir;
    std::uint64_t seed = 1;
    // The scene the window opens on, and the one in which the game is played (scripts wait for it).
    std::string firstScene = "Loading";
    std::string playScene = "Game";
    // Raised by a signal handler to end the run as the window's close button does.
    const std::atomic<bool>* stop = nullptr;
};

// What the game gives the window: its scenes, its own scenario commands, its state dump, and the
// outside services beyond sound and vibration: the window fills in its own sound and rumble, then
// hands the services and the save folder to `services` once, before the first scene is built.
struct WindowGame {
    std::function<void(SceneManager&)> registerScenes;
    std::function<void(ScenarioRunner&)> registerCommands;
    std::function<std::string(Scene&)> dump;
    std::function<void(SceneServices&, const std::string& dataFolder)> services;
};

// Plays the game in a window until it is closed, the frames are done or the script ends. Returns
// the exit status: 0, 2 for a bad script or no display (the saved game untouched), 1 when the
// screenshot cannot be written.
int RunWindow(const WindowOptions& options, const WindowGame& game);

#include <chrono>
#include <memory>
#include <vector>

#include "platform/app/ScenarioRunner.h"

struct SDL_Window;
union SDL_Event;
class AudioBackend;
class GlRenderer;
class SdlMixerAudioBackend;
class SdlVibrator;
class SqlitePrefsBackend;

// The desktop game: an SDL window with an OpenGL 3.3 context, the frame loop over the scene manager,
// the pointer from the mouse and the first finger, sound and rumble. It is also the host of
// scenarios played in the window: each of their frames is a real frame of the window.
class SdlWindowApp : public ScenarioHost {
public:
    SdlWindowApp(const WindowOptions& options, const WindowGame& game);
    ~SdlWindowApp() override;
    SdlWindowApp(const SdlWindowApp&) = delete;
    SdlWindowApp& operator=(const SdlWindowApp&) = delete;

    int Run();

    // ScenarioHost.
    Scene& scene() override;
    void StepFrame() override;
    std::string Dump() override;
    Vector2 ScriptToScreen(Vector2 p) override;
    std::optional<Vector2> ScreenPointOf(Object& o) override;

private:
    int Fail(const std::string& message, int status = 2);
    bool OpenWindow(std::string& error);
    void PollEvents();
    void HandlePointer(const SDL_Event& e);
    void Render();
    // The multisampled target the frame is drawn into before it reaches the window, kept at the
    // window's size; false when the frame goes straight to the window.
    bool PrepareTarget();
    bool ended() const;
    bool WaitForPlayScene();
    bool WriteScreenshot();
    void PrintStats() const;

    WindowOptions _options;
    WindowGame _game;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<SdlMixerAudioBackend> _audio;
    std::unique_ptr<SdlVibrator> _vibrator;
    std::unique_ptr<SqlitePrefsBackend> _store;
    std::unique_ptr<SceneManager> _manager;
    Scene* _lastScene = nullptr;
    Vector2 _drawable{540.0f, 960.0f};
    int _samples = 0;
    unsigned _targetFbo = 0, _targetColour = 0, _targetDepth = 0;
    Vector2 _targetSize{0.0f};
    bool _quit = false;
    bool _scripted = false;
    bool _mouseDown = false;
    long long _finger = -1;
    long _frames = 0;
    std::chrono::steady_clock::time_point _last;
    std::vector<double> _frameMs;
};
