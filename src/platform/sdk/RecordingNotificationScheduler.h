#pragma once
#include <vector>

#include "platform/sdk/NotificationScheduler.h"

// Keeps the pending list as a scheduler would, and every call it was given.
class RecordingNotificationScheduler : public NotificationScheduler {
public:
    void Initialize(bool cancelPending) override {
        initializations.push_back(cancelPending);
        if (cancelPending) pending.clear();
    }
    void Schedule(const LocalNotification& notification) override { pending.push_back(notification); }

    std::vector<bool> initializations;
    std::vector<LocalNotification> pending;
};
