/*
 * Turns lines of text into calls on a ScenarioHost: a line is split into words, the first picks a
 * command from a map, its validator checks the rest and its handler runs. Checking needs no
 * running game, so a whole script can be checked on a host that does nothing. The input commands
 * queue an event on the scene and then step a frame for it to take effect before the next line.
 * Errors travel up as optional text and get their line number where the line is known.
 */
#include "platform/app/ScenarioRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/app/ScenarioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIElement.h"

namespace {
// The validator keeps usage as a bare pointer, so the text must outlive the runner, as a literal
// does.
ScenarioRunner::Validator ArgCount(std::size_t n, const char* usage) {
    return [n, usage](const ScenarioRunner::Args& a) -> std::optional<std::string> {
        if (a.size() != n) return std::string("usage: ") + usage;
        return std::nullopt;
    };
}
// Accepts exactly n numbers, each at least minValue: "frames 2.5" fails as not a number, "frames
// -1" as out of range. The handlers parse the same words again without looking at the result, so
// they depend on this check.
ScenarioRunner::Validator Numbers(std::size_t n, const char* usage, bool integers, double minValue) {
    return [=](const ScenarioRunner::Args& a) -> std::optional<std::string> {
        if (a.size() != n) return std::string("usage: ") + usage;
        for (const auto& s : a) {
            long l = 0;
            double d = 0.0;
            if (integers ? !ScenarioRunner::ParseLong(s, l) : !ScenarioRunner::ParseDouble(s, d))
                return "not a number: \"" + s + "\" (usage: " + usage + ")";
            const double v = integers ? static_cast<double>(l) : d;
            if (v < minValue) return "out of range: \"" + s + "\" (usage: " + usage + ")";
        }
        return std::nullopt;
    };
}
template <typename T>
ScenarioRunner::Validator OneOf(const std::map<std::string, T>& names, const char* usage) {
    // The map is captured by reference and must live as long as the command.
    return [&names, usage](const ScenarioRunner::Args& a) -> std::optional<std::string> {
        if (a.size() != 1 || !names.count(a[0])) return std::string("usage: ") + usage;
        return std::nullopt;
    };
}
// Expects two words that Numbers has already passed; a word that did not parse would count as 0.
Vector2 PointOf(const ScenarioRunner::Args& a) {
    double x = 0, y = 0;
    ScenarioRunner::ParseDouble(a[0], x);
    ScenarioRunner::ParseDouble(a[1], y);
    return Vector2(static_cast<float>(x), static_cast<float>(y));
}
}  // namespace

std::optional<Vector2> ScenarioHost::CentreOnScreen(Scene& scene, Object& o) {
    Camera* camera = Camera::main(scene);
    if (!camera) return std::nullopt;
    const auto* collider = o.GetComponent<Collider>();
    // The collider's centre is given in the object's own space, so it goes through the transform
    // to reach world space.
    const Vector3 centre = collider ? o.transform().TransformPoint(collider->center) : o.transform().position();
    const Vector3 p = camera->WorldToScreenPoint(centre);
    // A depth of zero or less lies at or behind the camera, where the projected x and y mark no
    // visible place.
    if (p.z <= 0.0f) return std::nullopt;
    return Vector2(p.x, p.y);
}

ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out) : _host(host), _out(out) {
    // Zero is allowed for frames and for seconds, and runs nothing.
    AddCommand("frames", Numbers(1, "frames N", true, 0),
               [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
                   long n = 0;
                   ParseLong(a[0], n);
                   r.Frames(n);
                   return std::nullopt;
               });
    AddCommand("seconds", Numbers(1, "seconds S", false, 0),
               [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
                   double s = 0;
                   ParseDouble(a[0], s);
                   r.Seconds(s);
                   return std::nullopt;
               });
    // The low bound lets a script press outside the screen, negative coordinates included.
    AddCommand("press", Numbers(2, "press X Y", false, -1e9),
               [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
                   r.Press(PointOf(a));
                   r.Frames(1);
                   return std::nullopt;
               });
    AddCommand("move", Numbers(2, "move X Y", false, -1e9),
               [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
                   r.Move(PointOf(a));
                   r.Frames(1);
                   return std::nullopt;
               });
    AddCommand("release", ArgCount(0, "release"), [](ScenarioRunner& r, const Args&) -> std::optional<std::string> {
        r.Release();
        r.Frames(1);
        return std::nullopt;
    });
    AddCommand("click", ArgCount(1, "click NAME"), [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
        Vector2 p;
        // The object is looked up when the line runs, not when it is checked, since it may not
        // exist before the game has played up to here.
        if (auto err = r.CentreOf(a[0], p)) return err;
        r.Press(p);
        // A frame passes between press and release, so that the game meets them in separate
        // frames.
        r.Frames(1);
        r.Release();
        r.Frames(1);
        return std::nullopt;
    });
    AddCommand("dump", ArgCount(0, "dump"), [](ScenarioRunner& r, const Args&) -> std::optional<std::string> {
        r.WriteDump();
        return std::nullopt;
    });
    // Static because the validator keeps a reference to it. The handler reads the same map, so a
    // name that passed the check is sure to be found by at().
    static const std::map<std::string, ScenarioHost::Key> keys{{"escape", ScenarioHost::Key::Escape},
                                                               {"f11", ScenarioHost::Key::FullScreen}};
    AddCommand("key", OneOf(keys, "key escape|f11"),
               [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
                   r.host().PressKey(keys.at(a[0]));
                   r.Frames(1);
                   return std::nullopt;
               });
    static const std::map<std::string, ScenarioHost::AppEvent> events{{"leave", ScenarioHost::AppEvent::Leave},
                                                                      {"return", ScenarioHost::AppEvent::Return},
                                                                      {"close", ScenarioHost::AppEvent::Close}};
    AddCommand("app", OneOf(events, "app leave|return|close"),
               [](ScenarioRunner& r, const Args& a) -> std::optional<std::string> {
                   r.host().SendAppEvent(events.at(a[0]));
                   r.Frames(1);
                   return std::nullopt;
               });
    AddCommand("measure", ArgCount(0, "measure"), [](ScenarioRunner& r, const Args&) -> std::optional<std::string> {
        r.host().RestartFrameStats();
        return std::nullopt;
    });
}

void ScenarioRunner::AddCommand(const std::string& name, Validator validate, Handler run) {
    // A name added twice keeps the later command, so the game can replace a built-in one.
    _commands[name] = Command{std::move(validate), std::move(run)};
}

std::vector<std::string> ScenarioRunner::Split(const std::string& line) {
    // Without a '#', find gives npos and substr keeps the whole line. "frames 5 # wait" becomes
    // "frames" and "5"; a blank or comment line gives no words at all.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ScenarioRunner::ParseLong(const std::string& s, long& out) {
    if (s.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a bad number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // The end pointer must reach the end of the word, so "12a" is refused. On failure out keeps
    // its old value.
    if (errno != 0 || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

bool ScenarioRunner::ParseDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod also reads "inf" and "nan". A NaN would slip through the range check in Numbers,
    // because comparing it with the minimum is false.
    if (errno != 0 || end != s.c_str() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Needs at least one word; both callers up the chain drop empty lines first. A command without a
// validator takes any arguments.
std::optional<std::string> ScenarioRunner::Check(const Args& words) const {
    auto it = _commands.find(words[0]);
    if (it == _commands.end()) return "unknown command \"" + words[0] + "\"";
    const Args args(words.begin() + 1, words.end());
    return it->second.validate ? it->second.validate(args) : std::nullopt;
}

bool ScenarioRunner::CheckLine(const std::string& line, int lineNumber, std::string& error) const {
    const Args words = Split(line);
    if (words.empty()) return true;
    if (auto err = Check(words)) {
        error = "line " + std::to_string(lineNumber) + ": " + *err;
        return false;
    }
    return true;
}

bool ScenarioRunner::ValidateAll(const std::vector<std::string>& lines, std::string& error) const {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!CheckLine(lines[i], static_cast<int>(i + 1), error)) return false;
    return true;
}

namespace {
// A host for checking lines only: nothing runs on it.
class CheckingHost : public ScenarioHost {
public:
    Scene& scene() override { return _scene; }
    void StepFrame() override {}
    std::string Dump() override { return {}; }

private:
    Scene _scene;
};
}  // namespace

bool ScenarioRunner::CheckSource(ScenarioSource& source, const std::function<void(ScenarioRunner&)>& addCommands,
                                 std::string& error) {
    CheckingHost host;
    std::ostringstream nowhere;
    // Built by the same constructor and given the same extra commands as the real runner, so that
    // both accept the same lines. Only validators are called on it.
    ScenarioRunner checker(host, nowhere);
    if (addCommands) addCommands(checker);
    std::string line;
    for (;;) {
        switch (source.Next(line, error)) {
            case ScenarioSource::Read::Line:
                if (!checker.CheckLine(line, source.lineNumber(), error)) return false;
                break;
            case ScenarioSource::Read::Bad:
                return false;
            case ScenarioSource::Read::End:
            // Does not come up here, since Next is given no stop flag.
            case ScenarioSource::Read::Stopped:
                return true;
        }
    }
}

bool ScenarioRunner::RunLine(const std::string& line, int lineNumber, std::string& error) {
    const Args words = Split(line);
    // A stopped run counts as a success: the lines left over are skipped unchecked.
    if (words.empty() || stopped()) return true;
    // Checked here even if the whole script was checked before, because a line from a pipe arrives
    // unchecked and the handlers rely on it.
    if (!CheckLine(line, lineNumber, error)) return false;
    const Args args(words.begin() + 1, words.end());
    if (auto err = _commands.at(words[0]).run(*this, args)) {
        error = "line " + std::to_string(lineNumber) + ": " + *err;
        return false;
    }
    return true;
}

bool ScenarioRunner::RunLines(const std::vector<std::string>& lines, std::string& error) {
    // A bad last line is found before the first line has touched the game.
    if (!ValidateAll(lines, error)) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!RunLine(lines[i], static_cast<int>(i + 1), error)) return false;
    return true;
}

std::unique_ptr<ScenarioSource> ScenarioRunner::OpenScript(const std::string& path,
                                                           const std::function<void(ScenarioRunner&)>& addCommands,
                                                           std::string& error) {
    auto source = ScenarioSource::Open(path, error);
    // On a failed open the error is already set. A pipe is handed back unread, since checking it
    // here would use up lines that could not be read again.
    if (!source || !source->rereadable()) return source;
    if (!CheckSource(*source, addCommands, error)) {
        error = path + ": " + error;
        return nullptr;
    }
    // The check has read the source to its end; without going back, the run would find no lines.
    if (!source->Rewind()) {
        error = "cannot read the script \"" + path + "\" again from its start";
        return nullptr;
    }
    return source;
}

bool ScenarioRunner::RunSource(ScenarioSource& source, std::string& error) {
    std::string line;
    // The next line is read only after the last one has run, so a program feeding a pipe can
    // choose it by the dump it got.
    while (!stopped()) {
        switch (source.Next(line, error, _stop)) {
            case ScenarioSource::Read::Line:
                if (!RunLine(line, source.lineNumber(), error)) return false;
                break;
            case ScenarioSource::Read::Bad:
                return false;
            case ScenarioSource::Read::End:
            case ScenarioSource::Read::Stopped:
                return true;
        }
    }
    return true;
}

void ScenarioRunner::Frames(long n) {
    for (long i = 0; i < n && !stopped(); ++i) _host.StepFrame();
}

void ScenarioRunner::Seconds(double s) {
    // While the player is away no game time passes: the seconds are counted in frames of 1/60 s.
    if (_host.away()) {
        // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and runs 31. The tiny
        // subtraction keeps rounding noise from adding one, so a product of 6.0000000001 still
        // gives 6.
        Frames(static_cast<long>(std::ceil(s * 60.0 - 1e-9)));
        return;
    }
    // The end is measured on the scene's clock, so the number of steps follows from the frame
    // length. The margin of 1e-7 in the loop keeps summed rounding errors from costing an extra
    // frame. If the player leaves midway the loop ends, as a clock that stands still would never
    // reach the end.
    const double end = _host.scene().time() + s;
    while (_host.scene().time() + 1e-7 < end && !stopped() && !_host.away()) _host.StepFrame();
}

// Callers pass reference-screen points; the host converts them to its own screen before they are
// queued.
void ScenarioRunner::Press(Vector2 p) { _host.scene().input().PushPress(_host.ScriptToScreen(p)); }
void ScenarioRunner::Move(Vector2 p) { _host.scene().input().PushMove(_host.ScriptToScreen(p)); }
void ScenarioRunner::Release() { _host.scene().input().PushRelease(); }

std::optional<std::string> ScenarioRunner::CentreOf(const std::string& name, Vector2& referencePoint) {
    Scene& scene = _host.scene();
    Object* o = scene.FindObject(name);
    if (!o) return "no object named \"" + name + "\"";
    if (!o->activeInHierarchy()) return "object \"" + name + "\" is not active";
    // Scenario points are reference-screen points, which the canvas shares.
    if (auto* e = o->GetComponent<UIElement>()) {
        referencePoint = e->rect().center();
        return std::nullopt;
    }
    if (auto s = _host.ScreenPointOf(*o)) {
        // A world object's place comes in screen pixels, so it is turned into reference units
        // here; Press and Move convert it back for the host.
        referencePoint = UIElement::ScreenToCanvas(*s, scene.screenSize(), scene.safeArea());
        return std::nullopt;
    }
    return "object \"" + name + "\" has no place on screen";
}

void ScenarioRunner::WriteDump() {
    _out << _host.Dump() << '\n';
    // Flushed at once, so that a reader on a pipe has the dump before the next command is awaited.
    _out.flush();
}
