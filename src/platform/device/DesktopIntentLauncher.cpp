/*
 * Logs the action, data and package of an intent, then reports that no app took it.
 */
#include "platform/device/DesktopIntentLauncher.h"

#include "platform/scene/Log.h"

bool DesktopIntentLauncher::StartActivity(const Intent& intent) {
    Log::Info("store intent: action {}, data {}, package {}: no app on this desktop takes it", intent.action,
              intent.data, intent.package);
    return false;
}
