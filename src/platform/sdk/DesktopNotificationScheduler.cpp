/*
 * Keeps pending reminders in memory and mirrors them to a JSON file when there is a data folder.
 * Initialize loads that file, leaving out reminders already due, and writes the result back;
 * Schedule appends one and saves. Loading clears the list in memory, so Initialize belongs before
 * the first Schedule. Between BeginChanges and EndChanges a save is only noted, and the outermost
 * EndChanges carries it out. File errors are logged, and the list in memory stays in use.
 */
#include "platform/sdk/DesktopNotificationScheduler.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "platform/scene/Log.h"

namespace {
// Missing is separate from Unreadable because having no file yet is normal and goes unlogged.
enum class FileRead { Read, Missing, Unreadable };

// The whole of a small file, without exceptions: a folder, a device or a file too long in its place
// is unreadable, with the reason.
FileRead ReadSmallFile(const std::string& file, std::size_t maxBytes, std::string& content, std::string& reason) {
    // O_NONBLOCK keeps the open from waiting on a named pipe that has no writer, which would hang
    // before the file type could be checked.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return FileRead::Missing;
        reason = std::strerror(errno);
        return FileRead::Unreadable;
    }
    struct stat info {};
    FileRead result = FileRead::Read;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = "it is not a plain file";
        result = FileRead::Unreadable;
    }
    char chunk[8192];
    // Bytes are counted as they arrive, and tested before the append, so content never outgrows
    // maxBytes. With a limit of 10000 and 8192 bytes held, a chunk of 1808 is taken and one of
    // 1809 is refused.
    while (result == FileRead::Read) {
        const ssize_t n = ::read(fd, chunk, sizeof(chunk));
        // A signal arrived before any data did; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            result = FileRead::Unreadable;
        } else if (n == 0) {
            break;
        } else if (content.size() + static_cast<std::size_t>(n) > maxBytes) {
            reason = "it is longer than any list the game writes";
            result = FileRead::Unreadable;
        } else {
            content.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

// One write may take only part of the data, so the loop goes on from what was accepted. Empty data
// succeeds without a write.
bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

DesktopNotificationScheduler::DesktopNotificationScheduler(std::string dataFolder, Clock clock)
    : _folder(std::move(dataFolder)), _clock(std::move(clock)) {}

std::string DesktopNotificationScheduler::path() const {
    return _folder.empty() ? std::string() : _folder + "/" + kFileName;
}

std::int64_t DesktopNotificationScheduler::Now() const {
    if (_clock) return _clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void DesktopNotificationScheduler::Initialize(bool cancelPending) {
    Load();
    if (cancelPending) {
        if (!_pending.empty()) Log::Info("notifications: {} pending reminders cancelled", _pending.size());
        _pending.clear();
    }
    // Saved even when nothing was cancelled, so that entries Load left out disappear from the file
    // too.
    Save();
}

void DesktopNotificationScheduler::Schedule(const LocalNotification& notification) {
    // A negative, infinite or NaN delay becomes 0, since rounding a non-finite value to an integer
    // has no defined result.
    const double delay = std::isfinite(notification.delaySeconds) ? std::max(0.0, notification.delaySeconds) : 0.0;
    // Rounded to whole seconds, halves upward: at time 1000 a delay of 2.5 gives 1003.
    const std::int64_t fireAt = Now() + static_cast<std::int64_t>(std::llround(delay));
    _pending.push_back(Pending{notification, fireAt});
    Log::Info("notifications: \"{}\" / \"{}\" in {} s", notification.title, notification.text,
              static_cast<long long>(std::llround(delay)));
    Save();
}

void DesktopNotificationScheduler::BeginChanges() { ++_holding; }

void DesktopNotificationScheduler::EndChanges() {
    // An unmatched call is ignored, keeping the count from going negative. After two BeginChanges
    // and three Schedules, the first EndChanges lowers the count to 1 and returns; the second
    // reaches 0, clears the flag and saves once.
    if (_holding == 0 || --_holding > 0 || !std::exchange(_changed, false)) return;
    Save();
}

void DesktopNotificationScheduler::Load() {
    _pending.clear();
    const std::string file = path();
    if (file.empty()) return;
    std::string content;
    std::string reason;
    switch (ReadSmallFile(file, kMaxFileBytes, content, reason)) {
        case FileRead::Missing:
            return;  // nothing pending yet
        case FileRead::Unreadable:
            Log::Warn("notifications: {} cannot be read ({}); the pending list starts empty", file, reason);
            // Save shares this flag, so a later failure to write is not logged again.
            _reported = true;
            return;
        case FileRead::Read:
            break;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json j = nlohmann::json::parse(content, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("pending") || !j["pending"].is_array()) {
        Log::Warn("notifications: {} is damaged; the pending list starts empty", file);
        return;
    }
    const std::int64_t now = Now();
    int damaged = 0;
    for (const auto& e : j["pending"]) {
        const auto isText = [&](const char* key) { return e.is_object() && e.contains(key) && e[key].is_string(); };
        // isText also proves that the entry is an object, so the fireAt lookups after it are
        // valid. The icons and custom data are optional and stay at their defaults when absent.
        if (!isText("title") || !isText("text") || !e.contains("fireAt") || !e["fireAt"].is_number_integer()) {
            ++damaged;
            continue;
        }
        Pending p;
        p.notification.title = e["title"].get<std::string>();
        p.notification.text = e["text"].get<std::string>();
        if (isText("smallIcon")) p.notification.smallIcon = e["smallIcon"].get<std::string>();
        if (isText("largeIcon")) p.notification.largeIcon = e["largeIcon"].get<std::string>();
        if (isText("customData")) p.notification.customData = e["customData"].get<std::string>();
        p.fireAt = e["fireAt"].get<std::int64_t>();
        // A reminder whose time has passed has been shown already.
        if (p.fireAt > now) _pending.push_back(std::move(p));
    }
    if (damaged > 0) Log::Warn("notifications: {} damaged entries of {} were dropped", damaged, file);
}

void DesktopNotificationScheduler::Save() {
    const std::string file = path();
    if (file.empty()) return;
    if (_holding > 0) {
        _changed = true;
        return;
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Pending& p : _pending) {
        list.push_back({{"title", p.notification.title},
                        {"text", p.notification.text},
                        {"fireAt", p.fireAt},
                        {"smallIcon", p.notification.smallIcon},
                        {"largeIcon", p.notification.largeIcon},
                        {"customData", p.notification.customData}});
    }
    // Invalid UTF-8 in a text is replaced; the default error handler would throw.
    const std::string data =
        nlohmann::json{{"pending", list}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    // The new list goes into a file of its own, then takes the old one's place in one step, so that
    // a reader never sees half a list.
    const std::string temp = file + ".tmp";
    // A leftover temporary file is truncated and reused. It sits in the same folder as the list
    // because rename cannot cross file systems.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (!std::exchange(_reported, true)) Log::Error("notifications: cannot write {}: {}", temp, std::strerror(errno));
        return;
    }
    // No fsync: a power cut costs at most this list, which the next start rebuilds, while a sync
    // would hold up the game's first frame. (Replacing a file costs the system a flush of its own:
    // the game's start rebuilds its eleven reminders as one change.)
    const bool written = WriteAll(fd, data);
    // Kept now because close may overwrite errno.
    const int writeErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        // A complete write means that rename failed, so errno is its own; otherwise the saved
        // value tells why.
        const int reason = written ? errno : writeErrno;
        if (!std::exchange(_reported, true))
            Log::Error("notifications: cannot save {}: {}; the list is kept in memory", file, std::strerror(reason));
        ::unlink(temp.c_str());
        return;
    }
}
