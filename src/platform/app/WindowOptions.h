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
    // True when the command line gave the size: it then stands over the size remembered from the
    // last run (the remembered place and full screen are kept).
    bool sizeGiven = false;
    // The bands at the top and bottom of the screen, in pixels, that the controls keep clear of.
    int safeTop = 0;
    int safeBottom = 0;
    // An OpenGL ES 3.0 context and the shaders in GLSL ES 3.00, as a phone draws.
    bool gles = false;
    // Ends the run after this many frames (after the script, when there is one).
    std::optional<long> frames;
    // A scenario file, or "-" for standard input; it begins once the play scene runs, and its end
    // ends the run.
    std::string script;
    // Prints the state as one line of JSON at the end.
    bool dump = false;
    // Prints the state as one line of JSON after every frame, from the very first one of the
    // loading scene: how the screens follow each other, frame by frame.
    bool dumpFrames = false;
    // Writes the last frame to this PNG file at the end.
    std::string screenshot;
    // Prints "frames N median X ms p95 Y ms max Z ms draws D vertices V" on standard error at the
    // end (D and V: the medians a frame), then, when the game scene was loaded behind the loading
    // scene's pause, "first game frame X ms after the loading wait" (from the start of the frame in
    // which the pause ended to the end of the game's first frame).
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
    // True where Escape (a phone's back key) ends the game: on the home screen with nothing over it.
    std::function<bool(Scene&)> atHome;
};
