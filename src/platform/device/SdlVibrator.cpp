/*
 * Sends vibrations to one game controller through SDL, starting SDL's controller support on first
 * use and looking for a controller again at each vibration.
 */
#include "platform/device/SdlVibrator.h"

#include <SDL.h>

#include <algorithm>

#include "platform/scene/Log.h"

// The controller is closed while its subsystem still runs; the quit pairs with the one successful
// start in Init.
SdlVibrator::~SdlVibrator() {
    if (_controller) SDL_GameControllerClose(_controller);
    if (_ready) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlVibrator::Init() {
    if (_ready) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("game controllers are not available: {}; vibrations are not felt", SDL_GetError());
        return;
    }
    _ready = true;
    FindController();
}

bool SdlVibrator::FindController() {
    if (_controller && SDL_GameControllerGetAttached(_controller)) return true;
    // An unplugged controller's handle is closed before another is looked for.
    if (_controller) {
        SDL_GameControllerClose(_controller);
        _controller = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        if ((_controller = SDL_GameControllerOpen(i))) {
            Log::Info("vibrations go to the game controller \"{}\"", SDL_GameControllerName(_controller));
            return true;
        }
    }
    return false;
}

void SdlVibrator::Vibrate(long milliseconds) {
    if (!_ready) Init();
    if (!_ready || milliseconds <= 0 || !FindController()) return;
    // Longer requests are cut to ten seconds, so 15000 becomes 10000.
    const auto ms = static_cast<Uint32>(std::min<long>(milliseconds, 10000));
    SDL_GameControllerRumble(_controller, 0x7FFF, 0xFFFF, ms);
}
