#pragma once
#include "platform/device/NetworkReachability.h"

// Reachable when any interface other than the loopback is up and has an address.
class DesktopNetworkReachability : public NetworkReachability {
public:
    bool IsReachable() const override;
};
