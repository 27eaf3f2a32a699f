#pragma once
#include "platform/device/NetworkReachability.h"

// A network whose reachability the test sets.
class RecordingNetworkReachability : public NetworkReachability {
public:
    bool IsReachable() const override {
        ++asked;
        return reachable;
    }
    bool reachable = true;
    mutable int asked = 0;
};
