#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/Math.h"

class Scene;
class ScenarioSource;

// What a scenario drives: a running game, headless or in the window.
class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;
    virtual Scene& scene() = 0;
    // Advances the game by one frame.
    virtual void StepFrame() = 0;
    // The state as one line of JSON.
    virtual std::string Dump() = 0;
    // Scenario coordinates are those of the 1080 x 1920 reference screen; the window scales them.
    virtual Vector2 ScriptToScreen(Vector2 p) { return p; }
    // Where a world object (not a UI element) shows on screen, in screen pixels; nothing when it
    // does not show (no camera, or behind it).
    virtual std::optional<Vector2> ScreenPointOf(class Object& o) { return CentreOnScreen(scene(), o); }
    // Where the main camera shows a world object's centre: the centre of its collider when it has
    // one (what a finger must touch), else its position. Nothing without a camera or behind it.
    static std::optional<Vector2> CentreOnScreen(Scene& scene, class Object& o);

    // The keys a player may press and the app's comings and goings, as the window system (or a
    // phone) would deliver them.
    enum class Key { Escape, FullScreen };
    enum class AppEvent { Leave, Return, Close };
    virtual void PressKey(Key) {}
    virtual void SendAppEvent(AppEvent) {}
    // True once the game has ended (Escape on the home screen, the close button): the rest of a
    // scenario runs nothing.
    virtual bool ended() const { return false; }
    // True while the player is away: frames go by, game time does not.
    virtual bool away() const { return false; }
    // The window's frame figures (--stats) count from the next frame on, so that a run can measure
    // one stretch of play (a fight) without the loading screen and the wait before it.
    virtual void RestartFrameStats() {}
};

// Plays a scenario: one command a line, '#' starts a comment. The built-in commands are
// frames N, seconds S, press X Y, move X Y, release, click NAME, dump, key escape|f11,
// app leave|return|close and measure; the game adds its own.
class ScenarioRunner {
public:
    using Args = std::vector<std::string>;
    // Checks a command's arguments before anything runs; returns an error text, or nothing.
    using Validator = std::function<std::optional<std::string>(const Args&)>;
    // Runs a checked command; returns an error text when the game's state refuses it.
    using Handler = std::function<std::optional<std::string>(ScenarioRunner&, const Args&)>;

    ScenarioRunner(ScenarioHost& host, std::ostream& out);

    void AddCommand(const std::string& name, Validator validate, Handler run);

    // Parses the whole text first: a bad line anywhere runs nothing. Returns false with error set.
    bool ValidateAll(const std::vector<std::string>& lines, std::string& error) const;
    bool CheckLine(const std::string& line, int lineNumber, std::string& error) const;
    // Reads a whole scenario before any game exists and checks every line, with the commands that
    // addCommands gives a runner; the source is left at its end.
    static bool CheckSource(ScenarioSource& source, const std::function<void(ScenarioRunner&)>& addCommands,
                            std::string& error);
    // Opens a scenario for a run ("-" is standard input): a plain file is checked whole first, so
    // that a bad line anywhere plays nothing; a pipe or a device is checked line by line as it plays.
    // Nothing, with the reason in error, for a file that cannot be read or holds a bad line.
    static std::unique_ptr<ScenarioSource> OpenScript(const std::string& path,
                                                      const std::function<void(ScenarioRunner&)>& addCommands,
                                                      std::string& error);
    // Runs the lines of a source as they arrive (a file, or a pipe), flushing every dump at once;
    // true at the end of the input or when the run is stopped.
    bool RunSource(ScenarioSource& source, std::string& error);
    bool RunLines(const std::vector<std::string>& lines, std::string& error);
    bool RunLine(const std::string& line, int lineNumber, std::string& error);

    // A flag that a signal raises to end the run at the end of the frame in progress, within a long
    // frames or seconds line and while waiting for input too.
    void SetStop(const std::atomic<bool>* stop) { _stop = stop; }
    // Stopped from outside, or the game ended (Escape at home, the close button).
    bool stopped() const { return (_stop && _stop->load()) || _host.ended(); }

    // Helpers for commands.
    ScenarioHost& host() { return _host; }
    void Frames(long n);
    void Seconds(double s);
    void Press(Vector2 referencePoint);
    void Move(Vector2 referencePoint);
    void Release();
    // The reference-screen point at the centre of a named object, or an error.
    std::optional<std::string> CentreOf(const std::string& name, Vector2& referencePoint);
    void WriteDump();

    static std::vector<std::string> Split(const std::string& line);
    static bool ParseLong(const std::string& s, long& out);
    static bool ParseDouble(const std::string& s, double& out);

private:
    struct Command {
        Validator validate;
        Handler run;
    };
    std::optional<std::string> Check(const Args& words) const;

    ScenarioHost& _host;
    std::ostream& _out;
    std::map<std::string, Command> _commands;
    const std::atomic<bool>* _stop = nullptr;
};
