#pragma once

// Whether the device can reach a network at all (mobile data or a local network).
class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    virtual bool IsReachable() const = 0;
};
