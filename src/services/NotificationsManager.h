#pragma once
#include <array>
#include <string>

#include "platform/scene/Component.h"

// Schedules, at every start of the game, the eleven reminders of the next thirty days, replacing
// the ones an earlier start left pending, so that they always count from the latest start.
class NotificationsManager : public Component {
public:
    struct Message {
        const char* title;
        const char* text;
    };
    static constexpr const char* kSmallIcon = "icon_0";
    static constexpr const char* kLargeIcon = "icon_1";

    void Start() override;

    // The seven reminders, each chosen at random for each delay.
    static const std::array<Message, 7>& Messages();
    // Seconds from the start of the game, in the order they are scheduled.
    static const std::array<double, 11>& Delays();

private:
    void SendNotifications();
    void SetNotifications(double delaySeconds);
    void Notification(const std::string& title, const std::string& text, double delaySeconds);
};
