#pragma once
#include "platform/scene/SceneSystem.h"

class AdNetwork;

// Gives the advertising network its share of every frame of the scene, before the components
// update, so that the network's callbacks reach the game on the main thread between its own
// operations. The network's clock follows the scene's time exactly.
class AdNetworkPump : public SceneSystem {
public:
    explicit AdNetworkPump(AdNetwork* network) : _network(network) {}
    void DeliverInput(Scene& scene) override;

private:
    AdNetwork* _network;
    double _lastTime = 0.0;  // a scene's clock starts at 0
};
