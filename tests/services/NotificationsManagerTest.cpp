/*
 * Checks the reminders a starting game schedules: their texts, their delays, and that a new start
 * replaces what an earlier one left pending. Each test builds a scene around a scheduler of its
 * own, lets Begin do the scheduling, then reads the scheduler's pending list. The recording
 * scheduler shows the delays as requested; the desktop one, compiled only with desktop services,
 * keeps absolute times and carries its list from run to run through a folder.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BuildSettings.h"
#if WARMERGE_DESKTOP_SERVICES
#include "platform/sdk/DesktopNotificationScheduler.h"
#endif
#include "platform/sdk/RecordingNotificationScheduler.h"
#include "services/NotificationsManager.h"
#include "support/GameFixture.h"

namespace {
class NotificationsManagerTest : public GameFixture {
protected:
    void Start(NotificationScheduler* scheduler, std::uint64_t seed = 7) {
        scene.reset();
        // Only the scheduler is handed over, in place of the fixture's own recorder, so the test
        // reads the very object the manager wrote to.
        SceneServices services;
        services.notifications = scheduler;
        scene = std::make_unique<Scene>("Test", seed, services);
        AddGameManager();
        scene->CreateObject("NotificationsManager")->AddComponent<NotificationsManager>();
        scene->Begin();
    }
};

// The seven reminders as UTF-8 bytes: every emoji a single character, none with a variation selector.
const std::vector<std::pair<std::string, std::string>> kReminders{
    {"Let's have some fun \xF0\x9F\x98\x81\xF0\x9F\xA5\xB0", "Come into the game \xF0\x9F\x8E\xAE"},
    {"Game time \xF0\x9F\x98\x8D\xF0\x9F\x8E\xAE", "Come and destroy the enemies \xE2\x9A\x94\xF0\x9F\x92\xA5"},
    {"We can't defeat the enemy \xF0\x9F\x98\xAD", "Please help us \xF0\x9F\xA5\xBA\xF0\x9F\x99\x8F"},
    {"The number of enemies is so high \xF0\x9F\x98\xA8", "We need your help \xF0\x9F\xA5\xBA\xF0\x9F\x99\x8F"},
    {"We got so tired \xF0\x9F\xA5\xB5", "We need new soldiers \xE2\x9A\x94"},
    {"Can you defeat all enemies? \xF0\x9F\xA4\x94", "Com to the game to find out \xF0\x9F\x98\xB2\xF0\x9F\xA4\xA9"},
    {"the enemy has been so strong \xF0\x9F\x98\xB0", "Merge soldiers together to defeat it \xF0\x9F\x98\x88"},
};
// Seconds from the start: 1, 2.5, 5 and 12 hours, then 1, 2, 4, 7, 14, 21 and 30 days. The tests
// compare by index, so the order counts.
const std::vector<double> kDelays{3600, 9000, 18000, 43200, 86400, 172800, 345600, 604800, 1209600, 1814400, 2592000};
}  // namespace

TEST_F(NotificationsManagerTest, EveryStartReplacesThePendingRemindersWithElevenNewOnes) {
    RecordingNotificationScheduler scheduler;
    // If this entry survived, the list would hold twelve and each delay would sit one place too
    // late.
    scheduler.pending.push_back(LocalNotification{"left over", "from the last run", 60, "", "", ""});
    Start(&scheduler);
    EXPECT_EQ(scheduler.initializations, std::vector<bool>{true});
    ASSERT_EQ(scheduler.pending.size(), 11u);
    std::set<std::size_t> pairsSeen;
    for (std::size_t i = 0; i < 11; ++i) {
        const LocalNotification& n = scheduler.pending[i];
        EXPECT_DOUBLE_EQ(n.delaySeconds, kDelays[i]) << i;
        EXPECT_EQ(n.smallIcon, "icon_0");
        EXPECT_EQ(n.largeIcon, "icon_1");
        EXPECT_EQ(n.customData, "");
        // One past the last index means no match. Title and text are compared together, so two
        // right halves from different reminders still fail.
        std::size_t pair = kReminders.size();
        for (std::size_t k = 0; k < kReminders.size(); ++k)
            if (kReminders[k] == std::make_pair(n.title, n.text)) pair = k;
        ASSERT_LT(pair, kReminders.size())
            << "not one of the seven reminders, or a title with another's text: " << n.title << " / " << n.text;
        pairsSeen.insert(pair);
    }
    // Eleven draws from seven pairs must repeat some, so only a second distinct pair is asked for.
    EXPECT_GT(pairsSeen.size(), 1u) << "each reminder draws its own pair";
}

TEST_F(NotificationsManagerTest, TheSevenRemindersReadExactly) {
    ASSERT_EQ(NotificationsManager::Messages().size(), kReminders.size());
    for (std::size_t k = 0; k < kReminders.size(); ++k) {
        EXPECT_EQ(NotificationsManager::Messages()[k].title, kReminders[k].first) << k;
        EXPECT_EQ(NotificationsManager::Messages()[k].text, kReminders[k].second) << k;
    }
}

#if WARMERGE_DESKTOP_SERVICES
TEST_F(NotificationsManagerTest, TwoStartsWithinAnHourLeaveOneSetTimedFromTheSecond) {
    std::int64_t now = 1'700'000'000;
    DesktopNotificationScheduler scheduler(dir.path(), [&] { return now; });
    Start(&scheduler, 1);
    // Both clocks read this variable. Half an hour is less than the shortest delay, so the whole
    // first set is still pending: its first reminder was due at 1,700,003,600, the new one at
    // 1,700,005,400.
    now += 1800;
    // A new run of the game reads the list its last run saved.
    DesktopNotificationScheduler restarted(dir.path(), [&] { return now; });
    Start(&restarted, 2);
    ASSERT_EQ(restarted.pending().size(), 11u);
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_EQ(restarted.pending()[i].fireAt, now + static_cast<std::int64_t>(kDelays[i])) << i;
}
#endif
