#pragma once
#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/AppLifecycle.h"
#include "platform/app/ScenarioRunner.h"
#include "platform/app/WindowOptions.h"
#include "platform/app/WindowSettings.h"

struct SDL_Window;
union SDL_Event;
class AudioBackend;
class GlRenderer;
class SdlMixerAudioBackend;
class SdlVibrator;
class PlayerSave;

// The desktop game: an SDL window with an OpenGL 3.3 context, the frame loop over the scene manager,
// the pointer from the mouse and the first finger, sound and rumble. It is also the host of
// scenarios played in the window: each of their frames is a real frame of the window.
// As a desktop game it opens where it was closed, at the size it had, F11 takes it to the full
// screen and back, and Escape on the home screen or the close button ends it with the save
// committed; as a phone's app it pauses, falls silent and commits the save when the player
// leaves it (the focus goes elsewhere, it is minimised) and goes on when the player returns.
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
    void PressKey(Key key) override;
    void SendAppEvent(AppEvent event) override;
    bool ended() const override;
    bool away() const override { return _lifecycle.away(); }
    void RestartFrameStats() override;

private:
    int Fail(const std::string& message, int status = 2);
    bool OpenWindow(std::string& error);
    void PollEvents();
    void HandlePointer(const SDL_Event& e);
    void HandleWindowEvent(const SDL_Event& e);
    void ToggleFullScreen();
    // Keeps the window's size and place while it is an ordinary window, for the next run.
    void RememberGeometry();
    void SaveSettings();
    void Render();
    // The multisampled target the frame is drawn into before it reaches the window, kept at the
    // window's size; false when the frame goes straight to the window.
    bool PrepareTarget();
    bool WaitForPlayScene();
    bool WriteScreenshot();
    void PrintStats() const;

    WindowOptions _options;
    WindowGame _game;
    std::string _folder;
    WindowSettings _settings;
    AppLifecycle _lifecycle;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    std::unique_ptr<GlRenderer> _renderer;
    std::unique_ptr<SdlMixerAudioBackend> _audio;
    std::unique_ptr<SdlVibrator> _vibrator;
    std::unique_ptr<PlayerSave> _save;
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
    std::vector<int> _frameDraws;      // the renderer's draw calls, a frame
    std::vector<long> _frameVertices;  // and the vertices they handed to the driver
    // The process's processor time (every thread: the game's and the driver's rasterisers) when the
    // frames counted began: on a shared machine a steadier measure of a frame's work than its time.
    std::clock_t _statsCpuStart = 0, _statsCpuEnd = 0;
    // The start of the frame in which the loading scene's pause ended (the background load was let
    // go), and how long after that the play scene's first frame was shown.
    std::optional<std::chrono::steady_clock::time_point> _waitEnd;
    std::optional<double> _playSceneShownMs;
    // The scene built behind the loading bar whose pictures were prepared (compared, never used).
    const Scene* _prepared = nullptr;
};
