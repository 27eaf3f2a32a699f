#pragma once
#include "platform/sdk/LocalNotification.h"

// The device's local notification scheduler.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // Once a run, before scheduling; cancelPending drops what earlier runs left pending.
    virtual void Initialize(bool cancelPending) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    // The changes made between the two calls reach the device as one: it keeps the old list or the
    // whole new one, never part of a rebuild.
    virtual void BeginChanges() {}
    virtual void EndChanges() {}
};
