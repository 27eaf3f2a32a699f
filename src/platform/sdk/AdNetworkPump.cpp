/*
 * Passes the network the scene time elapsed since the last call, zero if the clock went back.
 */
#include "platform/sdk/AdNetworkPump.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/sdk/AdNetwork.h"

void AdNetworkPump::DeliverInput(Scene& scene) {
    const double elapsed = std::max(0.0, scene.time() - _lastTime);
    _lastTime = scene.time();
    if (_network) _network->Update(elapsed);
}
