/*
 * Rebuilds the list of pending reminders at each start of the game. Start opens a change on the
 * scheduler, clears the old list, schedules one reminder for each entry of Delays() with a
 * randomly drawn message, and closes the change. Without a scheduler nothing happens.
 */
#include "services/NotificationsManager.h"

#include "platform/scene/Scene.h"
#include "platform/sdk/NotificationScheduler.h"

namespace {
// Delays are in seconds: 2.5 * kHour is 9000 and 30 * kDay is 2,592,000.
constexpr double kHour = 3600.0;
constexpr double kDay = 24.0 * kHour;
}  // namespace

const std::array<NotificationsManager::Message, 7>& NotificationsManager::Messages() {
    // Each emoji is a single character, without a variation selector.
    static const std::array<Message, 7> messages{{
        {"Let's have some fun \U0001F601\U0001F970", "Come into the game \U0001F3AE"},
        {"Game time \U0001F60D\U0001F3AE", "Come and destroy the enemies \u2694\U0001F4A5"},
        {"We can't defeat the enemy \U0001F62D", "Please help us \U0001F97A\U0001F64F"},
        {"The number of enemies is so high \U0001F628", "We need your help \U0001F97A\U0001F64F"},
        {"We got so tired \U0001F975", "We need new soldiers \u2694"},
        {"Can you defeat all enemies? \U0001F914", "Com to the game to find out \U0001F632\U0001F929"},
        {"the enemy has been so strong \U0001F630", "Merge soldiers together to defeat it \U0001F608"},
    }};
    return messages;
}

const std::array<double, 11>& NotificationsManager::Delays() {
    static const std::array<double, 11> delays{1 * kHour, 2.5 * kHour, 5 * kHour, 12 * kHour, 1 * kDay, 2 * kDay,
                                               4 * kDay,  7 * kDay,    14 * kDay, 21 * kDay,  30 * kDay};
    return delays;
}

void NotificationsManager::Start() {
    NotificationScheduler* scheduler = scene().services().notifications;
    if (!scheduler) return;
    // Cancelled and rebuilt as one change: a game ended on the way keeps the old list or the new one.
    scheduler->BeginChanges();
    // The old reminders go before the new ones are scheduled; in the other order the new ones
    // would be cancelled too.
    scheduler->Initialize(true);
    SendNotifications();
    scheduler->EndChanges();
}

void NotificationsManager::SendNotifications() {
    for (double delay : Delays()) SetNotifications(delay);
}

void NotificationsManager::SetNotifications(double delaySeconds) {
    // Draws 0 to 6, so the bound 7 must follow the size of Messages(). The draws are independent,
    // and one message can come up for several delays.
    const Message& m = Messages()[static_cast<std::size_t>(scene().random().Range(0, 7))];
    Notification(m.title, m.text, delaySeconds);
}

void NotificationsManager::Notification(const std::string& title, const std::string& text, double delaySeconds) {
    LocalNotification n;
    n.title = title;
    n.text = text;
    n.delaySeconds = delaySeconds;
    n.smallIcon = kSmallIcon;
    n.largeIcon = kLargeIcon;
    // The scheduler is used without a null check, because Start has already returned when there is
    // none.
    scene().services().notifications->Schedule(n);
}
