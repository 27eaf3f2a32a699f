#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/scene/Action.h"

// An ordered list of callbacks, run synchronously in subscription order, each to completion.
// A callback subscribed during an invocation takes effect from the next invocation; one removed
// during an invocation does not run if it has not run yet.
template <typename... Args>
class Event {
public:
    void Subscribe(const Action<Args...>& action) { _entries.push_back({action, false}); }

    // Removes the first subscription equal to action; unknown actions are ignored.
    void Unsubscribe(const Action<Args...>& action) {
        for (auto& e : _entries) {
            if (!e.removed && e.action == action) {
                e.removed = true;
                break;
            }
        }
        if (_depth == 0) Compact();
    }

    void Invoke(Args... args) {
        const std::size_t count = _entries.size();
        ++_depth;
        for (std::size_t i = 0; i < count && i < _entries.size(); ++i) {
            if (_entries[i].removed) continue;
            Action<Args...> action = _entries[i].action;  // the list may grow during the call
            action(args...);
        }
        --_depth;
        if (_depth == 0) Compact();
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(
            std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; }));
    }
    void Clear() {
        for (auto& e : _entries) e.removed = true;
        if (_depth == 0) Compact();
    }

private:
    struct Entry {
        Action<Args...> action;
        bool removed;
    };
    void Compact() {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.removed; }),
                       _entries.end());
    }

    std::vector<Entry> _entries;
    int _depth = 0;
};
