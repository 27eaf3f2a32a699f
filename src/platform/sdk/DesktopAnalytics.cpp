/*
 * Logs the first initialisation only; a flag makes later calls do nothing.
 */
#include "platform/sdk/DesktopAnalytics.h"

#include "platform/scene/Log.h"

void DesktopAnalytics::Initialize() {
    if (_initialized) return;
    _initialized = true;
    Log::Info("analytics: initialised (the desktop sends nothing)");
}
