#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdk/NotificationScheduler.h"

// The desktop shows no notifications; it keeps the pending list as a phone would, in
// notifications.json in the data folder (replaced whole on every change, so that a crash leaves the
// old list or the new one, never half of one), and logs every change. Without a data folder (runs
// that must leave no trace) the list lives in memory only.
class DesktopNotificationScheduler : public NotificationScheduler {
public:
    static constexpr const char* kFileName = "notifications.json";
    // A longer file is not a list the game wrote.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    // Seconds since the Unix epoch.
    using Clock = std::function<std::int64_t()>;

    struct Pending {
        LocalNotification notification;
        std::int64_t fireAt = 0;  // seconds since the Unix epoch
    };

    explicit DesktopNotificationScheduler(std::string dataFolder, Clock clock = {});

    void Initialize(bool cancelPending) override;
    void Schedule(const LocalNotification& notification) override;
    // The file is replaced once, at the end, for all the changes in between.
    void BeginChanges() override;
    void EndChanges() override;

    const std::vector<Pending>& pending() const { return _pending; }
    // The file's path, or empty when the list lives in memory.
    std::string path() const;

private:
    void Load();
    void Save();
    std::int64_t Now() const;

    std::string _folder;
    // A file that cannot be read or replaced is logged once, not at every change of the list.
    bool _reported = false;
    Clock _clock;
    std::vector<Pending> _pending;
    // Changes held for one replacement of the file, and whether the list changed meanwhile.
    int _holding = 0;
    bool _changed = false;
};
