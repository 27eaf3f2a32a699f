/*
 * Opens an SDL window with an OpenGL context, puts the renderer, sound, saved game and scene
 * manager on top of it, and runs the game frame by frame until it ends. Run builds the parts in
 * the order they need each other, and the destructor takes them down in reverse. StepFrame is the
 * one path a frame takes, for a player and for a script alike: measure the time, poll events, step
 * the scenes, draw, swap, count. Input events become calls on the active scene, while _scripted
 * shuts out keys, pointer and focus changes that a script must control itself.
 */
#include "platform/app/SdlWindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <type_traits>

#include "platform/app/DataFolder.h"
#include "platform/app/PlayerSave.h"
#include "platform/app/ScenarioSource.h"
#include "platform/app/WindowModule.h"
#include "platform/audio/SdlMixerAudioBackend.h"
#include "platform/device/SdlVibrator.h"
#include "platform/render/GlRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneServices.h"
#include "platform/ui/UIElement.h"

namespace {
// The longest time step a frame may take: a stall (a window dragged, a breakpoint) must not make
// soldiers jump across the battlefield.
constexpr double kMaxStep = 0.1;
// How long a script waits for the game scene to load before giving up.
constexpr long kMaxLoadFrames = 3000;
}  // namespace

// The app lives only for this call, so its destructor has saved the window's settings and shut SDL
// down before the caller sees the status.
int RunWindow(const WindowOptions& options, const WindowGame& game) {
    SdlWindowApp app(options, game);
    return app.Run();
}

// What the executable calls once it has opened the window's module.
extern "C" __attribute__((visibility("default"))) int WarmergeRunWindow(const WindowOptions* options,
                                                                        const WindowGame* game) {
    // If the function's signature and the type in WindowModule drift apart, the build fails here
    // instead of the call going wrong at run time.
    static_assert(std::is_same_v<decltype(&WarmergeRunWindow), WindowModule::EntryPoint>);
    return RunWindow(*options, *game);
}

// Nothing is opened here: Run does that, so that a failure can be told through its status.
SdlWindowApp::SdlWindowApp(const WindowOptions& options, const WindowGame& game) : _options(options), _game(game) {}

// This also cleans up after an early return from Run, at whatever point it came, which is why the
// parts are tested before they are used.
SdlWindowApp::~SdlWindowApp() {
    // A second copy of the game, refused the save, leaves the window's settings to the first.
    if (_window && _save) SaveSettings();
    // The scenes go first (they use the services), then the drawing, then the devices.
    _manager.reset();
    _save.reset();
    // The OpenGL objects, these and the renderer's, must be deleted while the context still
    // exists, so this stands before SDL_GL_DeleteContext.
    if (_targetFbo) {
        glDeleteFramebuffers(1, &_targetFbo);
        glDeleteRenderbuffers(1, &_targetColour);
        glDeleteRenderbuffers(1, &_targetDepth);
    }
    _renderer.reset();
    _vibrator.reset();
    _audio.reset();
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_Quit();
}

// Returns the status it is given, so that a caller can report and leave in one statement. Status 2
// is for a run that could not start as asked; the graphics driver's failure passes 1.
int SdlWindowApp::Fail(const std::string& message, int status) {
    std::cerr << "warmerge: " << message << '\n';
    return status;
}

// Needs _folder, since the saved window settings are read from it. On false, whatever was already
// opened stays in the members for the destructor to release.
bool SdlWindowApp::OpenWindow(std::string& error) {
    // The game's own handlers end the run on a signal; SDL's would only queue a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches arrive as fingers; the mouse events SDL would make from them are dropped below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    // A phone's OpenGL ES 3.0 on request (--gles), through EGL as a phone has it; else the desktop's
    // OpenGL 3.3 core.
    if (_options.gles) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    }
    // The attributes shape the window as well as the context, so they are all set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The window opens as it was closed: its size (unless the command line gives one), its place
    // when that still lies on a connected display, maximised or full screen.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (const auto saved = WindowSettings::Load(_folder)) {
        _settings = *saved;
        // A size from the command line replaces the saved one but leaves the saved place and full
        // screen in force.
        if (_options.sizeGiven) {
            _settings.width = _options.width;
            _settings.height = _options.height;
        }
        if (_settings.x && _settings.y) {
            const SDL_Rect wanted{*_settings.x, *_settings.y, _settings.width, _settings.height};
            for (int d = 0; d < SDL_GetNumVideoDisplays(); ++d) {
                SDL_Rect bounds, overlap;
                // At least 64 by 64 units must show on one display. A 540 wide window saved at x
                // 1900 on a lone 1920 wide display would show only 20, so it opens centred
                // instead.
                if (SDL_GetDisplayBounds(d, &bounds) == 0 && SDL_IntersectRect(&wanted, &bounds, &overlap) &&
                    overlap.w >= 64 && overlap.h >= 64) {
                    x = *_settings.x;
                    y = *_settings.y;
                    break;
                }
            }
        }
        // A size asked for on the command line would be lost in a maximised window, so it wins
        // over the saved state.
        if (_settings.maximised && !_options.sizeGiven) flags |= SDL_WINDOW_MAXIMIZED;
        if (_settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    } else {
        _settings.width = _options.width;
        _settings.height = _options.height;
    }
    _window = SDL_CreateWindow("Warmerge", x, y, _settings.width, _settings.height, flags);
    if (!_window) {
        error = SDL_GetError();
        return false;
    }
    // The window system may have given another size or place than was asked, so the real ones are
    // noted at once.
    RememberGeometry();
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        error = std::string(_options.gles ? "no OpenGL ES 3.0 context: " : "no OpenGL 3.3 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(_window, _context);
    if (SDL_GL_SetSwapInterval(_options.vsync ? 1 : 0) != 0 && _options.vsync)
        Log::Info("vsync is not available: {}", SDL_GetError());
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software") != std::string::npos;
    // A software rasteriser pays for each sample in processor time, so it gets none. Otherwise the
    // wish is cut to what the driver allows: 8 asked with a limit of 4 gives 4, and a result below
    // 2 turns multisampling off, since one sample smooths nothing.
    if (_options.multisample > 1 && !software) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        _samples = std::min(_options.multisample, static_cast<int>(most));
        if (_samples < 2) _samples = 0;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // At least one pixel a side, as a window can report a drawable size of zero and later sums
    // divide by or scale with it.
    _drawable = Vector2(static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
    Log::Info("window {}x{}, OpenGL {} on {}{}", w, h, reinterpret_cast<const char*>(glGetString(GL_VERSION)), renderer,
              _samples ? fmt::format(", {} samples a pixel", _samples) : std::string());
    return true;
}

// The order matters: the script is checked first, the folder is ready before the window reads its
// settings, the context exists before the renderer, and the services exist before the scene
// manager that is given them. Returns 0 for a good run, 2 for a refused start or a failed script,
// and 1 for a driver, screenshot or save failure.
int SdlWindowApp::Run() {
    // A bad script is refused before the window opens or the saved game is touched.
    std::string error;
    std::unique_ptr<ScenarioSource> script;
    _scripted = !_options.script.empty();
    if (_scripted) {
        // The game's commands are passed in already here, so that the check knows them; the runner
        // that plays the script gets them again below.
        script = ScenarioRunner::OpenScript(_options.script, _game.registerCommands, error);
        if (!script) return Fail(error);
    }

    _folder = _options.dataDir.empty() ? DataFolder::Default() : _options.dataDir;
    if (auto err = DataFolder::Prepare(_folder)) return Fail(*err);
    if (!OpenWindow(error))
        return Fail("no display to open a window on (" + error + "); run with --headless to play without one");

    _renderer = std::make_unique<GlRenderer>();
    if (!_renderer->ok()) return Fail("the graphics driver cannot draw the game (see the log above)", 1);

    const std::string& folder = _folder;
    // When the save is refused _save stays null, and the destructor takes that as the sign not to
    // write the window's settings.
    _save = PlayerSave::Open(folder, error);
    if (!_save) return Fail(error);

    _audio = std::make_unique<SdlMixerAudioBackend>();
    _lifecycle = AppLifecycle(_audio.get());
    _vibrator = std::make_unique<SdlVibrator>();
    SceneServices services;
    services.audio = _audio.get();
    services.vibrator = _vibrator.get();
    // The game's hook runs after the window's own sound and rumble are filled in, and before the
    // manager receives the services, so what it changes reaches the scenes.
    if (_game.services) _game.services(services, folder);
    _manager = std::make_unique<SceneManager>(_options.seed, services);
    _manager->drawScenes = true;
    if (_game.registerScenes) _game.registerScenes(*_manager);
    // The play scene is the fallback for a first scene that will not load; when both are the same
    // scene it is not tried twice.
    if (!_manager->LoadScene(_options.firstScene) &&
        (_options.firstScene == _options.playScene || !_manager->LoadScene(_options.playScene)))
        return Fail("the game has no scene to open");

    _last = std::chrono::steady_clock::now();
    _statsCpuStart = std::clock();
    int status = 0;
    if (_scripted) {
        ScenarioRunner runner(*this, std::cout);
        if (_game.registerCommands) _game.registerCommands(runner);
        runner.SetStop(_options.stop);
        bool ok = WaitForPlayScene();
        if (!ok) {
            error = "the scene \"" + _options.playScene + "\" never began";
        } else {
            // The script calls back into this object through ScenarioHost, so its frames run
            // through StepFrame just as a player's do.
            ok = runner.RunSource(*script, error);
        }
        if (!ok) {
            std::cerr << "warmerge: " << (_options.script == "-" ? std::string("script") : _options.script) << ": "
                      << error << '\n';
            status = 2;
        }
    }
    if (status == 0) {
        // A frame count applies with or without a script and is played after it. A script without
        // one ends the run as soon as its last line is done, and a player's game goes on until
        // ended().
        if (_options.frames) {
            for (long i = 0; i < *_options.frames && !ended(); ++i) StepFrame();
        } else if (!_scripted) {
            while (!ended()) StepFrame();
        }
        if (_options.dump) std::cout << Dump() << '\n' << std::flush;
    }
    // Even a failed script leaves its screenshot, which helps to show where it stopped, and its
    // status is kept. This must come before the manager is reset, because the picture is drawn
    // from the active scene.
    if (!_options.screenshot.empty() && !WriteScreenshot()) status = status ? status : 1;
    if (_options.stats) PrintStats();
    // The scenes end before the last commit, so that what they wrote on the way out lands too.
    _manager.reset();
    // A save that could not be written turns a good run into status 1 but does not hide an earlier
    // failure.
    if (std::string lost; !_save->Close(lost)) {
        std::cerr << "warmerge: " << lost << '\n';
        if (status == 0) status = 1;
    }
    return status;
}

// True once the player quits or the caller's stop flag is raised; the flag is optional, so its
// pointer may be null.
bool SdlWindowApp::ended() const { return _quit || (_options.stop && _options.stop->load()); }

// Steps real frames until the play scene is active and nothing is loading any more. At most
// kMaxLoadFrames frames are given to it, so a scene that never comes fails the script instead of
// hanging it.
bool SdlWindowApp::WaitForPlayScene() {
    for (long i = 0; i < kMaxLoadFrames && !ended(); ++i) {
        Scene* s = _manager->active();
        if (s && s->name() == _options.playScene && !_manager->loading()) return true;
        StepFrame();
    }
    Scene* s = _manager->active();
    return s && s->name() == _options.playScene;
}

Scene& SdlWindowApp::scene() { return *_manager->active(); }

// Empties the whole queue once a frame. A quit and the window's own geometry changes are taken
// even during a script; the rest of the player's input is not.
void SdlWindowApp::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_KEYDOWN:
                // A script presses its own keys, so that its run repeats whatever is typed.
                if (_scripted || e.key.repeat) break;
                // Key repeats were dropped above, so holding F11 down switches the screen once
                // instead of flickering back and forth.
                if (e.key.keysym.sym == SDLK_F11) PressKey(Key::FullScreen);
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) PressKey(Key::Escape);
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                if (!_scripted) SendAppEvent(AppEvent::Leave);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (!_scripted) SendAppEvent(AppEvent::Return);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                // A script drives the pointer alone, so that its run repeats whatever the mouse does.
                if (!_scripted) HandlePointer(e);
                break;
            default:
                break;
        }
    }
}

void SdlWindowApp::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            RememberGeometry();
            break;
        // A script leaves and returns by itself, so that its run does not hang on where the
        // desktop's focus goes.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!_scripted) SendAppEvent(AppEvent::Leave);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!_scripted) SendAppEvent(AppEvent::Return);
            break;
        default:
            break;
    }
}

// Any key but FullScreen is taken as Escape. It ends the game only when the game's atHome hook
// says that the active scene is home; with no hook, no scene or another scene it does nothing.
void SdlWindowApp::PressKey(Key key) {
    if (key == Key::FullScreen) {
        ToggleFullScreen();
        return;
    }
    Scene* s = _manager ? _manager->active() : nullptr;
    if (s && _game.atHome && _game.atHome(*s)) {
        Log::Info("the player ends the game from the home screen");
        _quit = true;
    }
}

void SdlWindowApp::SendAppEvent(AppEvent event) {
    switch (event) {
        case AppEvent::Leave:
            _lifecycle.Leave();
            break;
        case AppEvent::Return:
            // The time away is not a frame's step: the game goes on from where it stopped.
            if (_lifecycle.away()) _last = std::chrono::steady_clock::now();
            _lifecycle.Return();
            break;
        // Nothing ends here at once: the next PollEvents reads the event and sets _quit, the frame
        // that read it is still finished, and then ended() stops the loop.
        case AppEvent::Close: {
            // As the window's close button does: a quit event through the window system's queue.
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
            break;
        }
    }
}

// Switches between a window and the desktop's full screen. If SDL refuses, the window stays as it
// was and the remembered geometry is left alone.
void SdlWindowApp::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warn("the window cannot change to {}: {}", full ? "a window" : "the full screen", SDL_GetError());
        return;
    }
    // The size in _settings is still that of the plain window, because RememberGeometry ignores a
    // full screen one. A window that comes back maximised keeps the size the window system gives
    // it.
    if (full && !(SDL_GetWindowFlags(_window) & SDL_WINDOW_MAXIMIZED)) {
        // Back to the window it was, even where the window system forgets its size.
        SDL_SetWindowSize(_window, _settings.width, _settings.height);
        if (_settings.x && _settings.y) SDL_SetWindowPosition(_window, *_settings.x, *_settings.y);
    }
}

// A full screen, maximised or minimised window is skipped, so that its size never replaces the one
// to go back to.
void SdlWindowApp::RememberGeometry() {
    const Uint32 flags = SDL_GetWindowFlags(_window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int w = 0, h = 0, x = 0, y = 0;
    SDL_GetWindowSize(_window, &w, &h);
    SDL_GetWindowPosition(_window, &x, &y);
    // A size under kMinSize on either side is not kept, though the place still is, so the next run
    // does not open a window too small to use.
    if (w >= WindowSettings::kMinSize && h >= WindowSettings::kMinSize) {
        _settings.width = w;
        _settings.height = h;
    }
    _settings.x = x;
    _settings.y = y;
}

// The geometry and the two states are stored apart: a window closed while maximised saves that
// flag along with its last plain size.
void SdlWindowApp::SaveSettings() {
    RememberGeometry();
    const Uint32 flags = SDL_GetWindowFlags(_window);
    _settings.fullScreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    _settings.maximised = (flags & SDL_WINDOW_MAXIMIZED) != 0;
    _settings.Save(_folder);
}

// Turns mouse and finger events into one pointer for the active scene. _mouseDown and _finger
// exclude each other: whichever presses first owns the pointer until it lifts, so a scene does not
// get two presses mixed together.
void SdlWindowApp::HandlePointer(const SDL_Event& e) {
    Scene* s = _manager->active();
    if (!s) return;
    Input& input = s->input();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(_window, &ww, &wh);
    // Window points (y down) to drawable pixels with the origin at the bottom left, y up.
    auto fromWindow = [&](float x, float y) {
        // The drawable can have more pixels than the window has points. With a 540 by 960 window
        // and a 1080 by 1920 drawable, the point (100, 50) becomes (200, 1820).
        const float sx = _drawable.x / static_cast<float>(std::max(1, ww));
        const float sy = _drawable.y / static_cast<float>(std::max(1, wh));
        return Vector2(x * sx, _drawable.y - y * sy);
    };
    // SDL gives fingers as fractions of the window, so only the drawable size counts: (0.5, 0.25)
    // on 1080 by 1920 becomes (540, 1440).
    auto fromFinger = [&](float nx, float ny) { return Vector2(nx * _drawable.x, (1.0f - ny) * _drawable.y); };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || _finger >= 0) return;
            _mouseDown = true;
            input.PushPress(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press that was passed on, so a button pressed while a
            // finger held the pointer sends nothing when it lifts.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !_mouseDown) return;
            _mouseDown = false;
            input.PushRelease(fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || _finger >= 0) return;
            input.PushMove(fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            // The first finger is the pointer; others are ignored until it lifts.
            if (_finger >= 0 || _mouseDown) return;
            _finger = static_cast<long long>(e.tfinger.fingerId);
            input.PushPress(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) != _finger) return;
            input.PushMove(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != _finger) return;
            _finger = -1;
            input.PushRelease(fromFinger(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

// Makes the target on first use and gives it new storage when the drawable size changes; otherwise
// it costs only a comparison. The caller binds the framebuffer it wants afterwards, since this may
// leave the window's one bound.
bool SdlWindowApp::PrepareTarget() {
    if (!_samples) return false;
    if (_targetFbo && _targetSize == _drawable) return true;
    if (!_targetFbo) {
        glGenFramebuffers(1, &_targetFbo);
        glGenRenderbuffers(1, &_targetColour);
        glGenRenderbuffers(1, &_targetDepth);
    }
    const int w = static_cast<int>(_drawable.x), h = static_cast<int>(_drawable.y);
    glBindRenderbuffer(GL_RENDERBUFFER, _targetColour);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, _targetDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, _targetFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _targetColour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _targetDepth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With _samples at 0 the first test in this method turns away each later call, so a driver
    // that refuses is asked once and frames go straight to the window from then on.
    if (!complete) {
        Log::Info("smooth edges are not available on this graphics driver");
        _samples = 0;
        return false;
    }
    _targetSize = _drawable;
    return true;
}

void SdlWindowApp::Render() {
    Scene* s = _manager->active();
    if (!s) return;
    // Set again although StepFrame has done so, because the step in between may have made another
    // scene active.
    s->SetScreenSize(_drawable);
    s->SetSafeArea(Vector2(static_cast<float>(_options.safeTop), static_cast<float>(_options.safeBottom)));
    const bool target = PrepareTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, target ? _targetFbo : 0);
    _renderer->Render(*s, _drawable);
    if (target) {
        // The samples are resolved into the window's own back buffer.
        const int w = static_cast<int>(_drawable.x), h = static_cast<int>(_drawable.y);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _targetFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Both rectangles are the same size because resolving samples may not scale. Only colour
        // is copied; the depth has done its work by then.
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

// Plays one frame from event polling to swap, or nothing once the run has ended. The drawable size
// is read first, so that pointer events of this frame are scaled to the window as it is now.
void SdlWindowApp::StepFrame() {
    if (ended()) return;
    const auto start = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(start - _last).count();
    // The first frame has no earlier one to measure from, so it counts as a sixtieth of a second.
    // Later steps are real time up to kMaxStep: a stall of 2 s moves the game by 0.1 s.
    if (_frames == 0 || dt <= 0.0) dt = 1.0 / 60.0;
    dt = std::min(dt, kMaxStep);
    _last = start;

    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    _drawable = Vector2(static_cast<float>(std::max(1, w)), static_cast<float>(std::max(1, h)));
    PollEvents();
    if (Scene* s = _manager->active()) {
        s->SetScreenSize(_drawable);
        s->SetSafeArea(Vector2(static_cast<float>(_options.safeTop), static_cast<float>(_options.safeBottom)));
    }
    // Away, the frame is drawn (the window system may ask for it) but no game time passes; a
    // player's game waits for the next event instead of spinning.
    const bool wasHolding = _manager->holding();
    if (_lifecycle.away()) {
        // With a null event SDL leaves what arrived in the queue, so the next frame's PollEvents
        // still sees it. The wait ends after 100 ms at the latest, which keeps the stop flag
        // looked at.
        if (!_scripted) SDL_WaitEventTimeout(nullptr, 100);
    } else {
        _manager->Step(dt);
    }
    // The hold was read before the step, since it is the step that may end it; comparing the two
    // finds the very frame in which it ended.
    if (wasHolding && !_manager->holding()) _waitEnd = start;
    bool shown = false;
    if (Scene* s = _manager->active(); s != _lastScene) {
        _lastScene = s;
        if (s) Log::Info("scene \"{}\" is running", s->name());
        shown = s && s->name() == _options.playScene && _waitEnd;
    }
    // The scene built behind the loading bar is drawn once unseen while the bar still shows, so
    // that its first frame has nothing left to paint or upload.
    if (Scene* next = _manager->ready(); next && next != _prepared) {
        // Remembering the scene makes this happen once for it, not in each frame that the bar
        // still shows.
        _prepared = next;
        next->SetScreenSize(_drawable);
        next->SetSafeArea(Vector2(static_cast<float>(_options.safeTop), static_cast<float>(_options.safeBottom)));
        const bool target = PrepareTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, target ? _targetFbo : 0);
        // What is drawn here does not reach the window: Render draws the active scene after it,
        // before the swap.
        _renderer->Prepare(*next, _drawable);
    }
    Render();
    SDL_GL_SwapWindow(_window);
    ++_frames;
    if (_options.dumpFrames) std::cout << Dump() << '\n';
    // Taken after the swap, so with vsync on a frame's time includes the wait for the display, and
    // when away the wait for an event.
    const auto end = std::chrono::steady_clock::now();
    _frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    _frameDraws.push_back(_renderer->stats().drawCalls);
    _frameVertices.push_back(_renderer->stats().vertices);
    _statsCpuEnd = std::clock();
    // The figure is taken once for each wait, after the swap; clearing _waitEnd keeps a later
    // change of scene from overwriting it unless another wait came before.
    if (shown) {
        _playSceneShownMs = std::chrono::duration<double, std::milli>(end - *_waitEnd).count();
        _waitEnd.reset();
    }
}

// Without a scene or a dump hook the answer is an empty object, so a reader still gets one for
// each frame.
std::string SdlWindowApp::Dump() {
    Scene* s = _manager ? _manager->active() : nullptr;
    if (!s || !_game.dump) return "{}";
    return _game.dump(*s);
}

Vector2 SdlWindowApp::ScriptToScreen(Vector2 p) {
    // Scenario points are canvas points: both scale with the canvas.
    return UIElement::CanvasToScreen(
        p, _drawable, Vector2(static_cast<float>(_options.safeTop), static_cast<float>(_options.safeBottom)));
}

std::optional<Vector2> SdlWindowApp::ScreenPointOf(Object& o) {
    Scene* s = _manager->active();
    return s ? CentreOnScreen(*s, o) : std::nullopt;
}

// The frame is drawn again because a swap leaves the back buffer's content undefined. Render ends
// with the window's framebuffer bound, so it is the resolved picture that is read.
bool SdlWindowApp::WriteScreenshot() {
    // The last frame drawn again into the back buffer, read before anything replaces it.
    Render();
    const int w = static_cast<int>(_drawable.x), h = static_cast<int>(_drawable.y);
    std::vector<std::uint8_t> px = GlRenderer::ReadPixels(w, h);
    // A screenshot is opaque, whatever the window's alpha holds.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    if (!stbi_write_png(_options.screenshot.c_str(), w, h, 4, px.data(), w * 4)) {
        std::cerr << "warmerge: cannot write the screenshot \"" << _options.screenshot << "\"\n";
        return false;
    }
    return true;
}

namespace {
// The value at quantile q of some figures of the frames.
template <typename T>
T Quantile(std::vector<T> figures, double q) {
    // The figures come by value, so sorting leaves the caller's in frame order. With no frames the
    // answer is zero.
    if (figures.empty()) return T{};
    std::sort(figures.begin(), figures.end());
    // Picks the nearest real figure and does not interpolate. Of 5 figures, 0.95 gives 3.8 + 0.5 =
    // 4.3, so index 4, the largest; of 4 figures, 0.5 gives index 2, the upper of the middle two.
    const auto i = static_cast<std::size_t>(q * static_cast<double>(figures.size() - 1) + 0.5);
    return figures[std::min(i, figures.size() - 1)];
}
}  // namespace

// Lets a script measure one stretch of its run. _frames is left alone, so the next step is still
// measured from real time and not taken for a first frame.
void SdlWindowApp::RestartFrameStats() {
    _frameMs.clear();
    _frameDraws.clear();
    _frameVertices.clear();
    _statsCpuStart = _statsCpuEnd = std::clock();
}

void SdlWindowApp::PrintStats() const {
    char line[256];
    // The mean over the counted frames: 1.2 s of processor time over 300 frames is 4 ms each. As
    // all threads add up, it can be more than the time a frame took.
    const double cpuMs = _frameMs.empty() ? 0.0
                                          : 1000.0 * static_cast<double>(_statsCpuEnd - _statsCpuStart) /
                                                CLOCKS_PER_SEC / static_cast<double>(_frameMs.size());
    std::snprintf(line, sizeof(line),
                  "frames %zu median %.2f ms p95 %.2f ms max %.2f ms draws %d vertices %ld cpu %.2f ms",
                  _frameMs.size(), Quantile(_frameMs, 0.5), Quantile(_frameMs, 0.95), Quantile(_frameMs, 1.0),
                  Quantile(_frameDraws, 0.5), Quantile(_frameVertices, 0.5), cpuMs);
    // The figures go to standard error, so that they do not mix with the dumps on standard output.
    std::cerr << line << '\n';
    if (_playSceneShownMs) {
        std::snprintf(line, sizeof(line), "first game frame %.1f ms after the loading wait", *_playSceneShownMs);
        std::cerr << line << '\n';
    }
}
