/*
 * Initialises the analytics service at start; without one it does nothing.
 */
#include "services/AnalyticsManager.h"

#include "platform/scene/Scene.h"
#include "platform/sdk/Analytics.h"

void AnalyticsManager::Start() {
    if (Analytics* analytics = scene().services().analytics) analytics->Initialize();
}
