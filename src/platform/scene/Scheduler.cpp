#include "platform/scene/Scheduler.h"

#include <algorithm>

namespace {
// Scene time is a sum of frame steps; a wait of 0.05 s at 60 frames a second must end on its
// third frame, not a fourth because of rounding.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

void RoutineEntry::SuspendFor(std::coroutine_handle<> h, double seconds) {
    leaf = h;
    waitsForTime = true;
    wakeTime = scheduler->now() + seconds;
    suspendFrame = scheduler->frame();
}

void RoutineEntry::SuspendOneFrame(std::coroutine_handle<> h) {
    leaf = h;
    waitsForTime = false;
    suspendFrame = scheduler->frame();
}

Scheduler::~Scheduler() {
    for (auto& e : _entries)
        if (e->root) e->root.destroy();
}

void Scheduler::Start(const Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    auto entry = std::make_unique<RoutineEntry>();
    entry->scheduler = this;
    entry->owner = owner;
    entry->root = h;
    h.promise().entry = entry.get();
    RoutineEntry* raw = entry.get();
    _entries.push_back(std::move(entry));
    ++_running;
    h.resume();  // the first step runs inside the starting call
    --_running;
    if (!raw->done || _running != 0) return;
    if (_entries.back().get() == raw && !_collecting) {
        // A sequence that ended in its first step (a walker's stride) leaves at once.
        std::unique_ptr<RoutineEntry> finished = std::move(_entries.back());
        _entries.pop_back();
        finished->root.destroy();
        return;
    }
    Collect();
}

void Scheduler::Invoke(const Component* owner, std::function<void()> call, double seconds) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->scheduler = this;
    entry->owner = owner;
    entry->call = std::move(call);
    entry->waitsForTime = true;
    entry->wakeTime = now() + seconds;
    entry->suspendFrame = frame();
    _entries.push_back(std::move(entry));
}

void Scheduler::Run() {
    ++_running;
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* e = _entries[i].get();
        if (e->done || e->suspendFrame >= frame()) continue;
        if (e->waitsForTime && now() + kTimeEpsilon < e->wakeTime) continue;
        if (e->call) {
            e->done = true;
            auto call = std::move(e->call);
            call();
        } else if (e->leaf) {
            auto leaf = std::exchange(e->leaf, {});
            leaf.resume();
        }
    }
    --_running;
    if (_running == 0) Collect();
}

void Scheduler::RemoveOwner(const Component* owner) {
    bool removed = false;
    for (auto& e : _entries)
        if (e->owner == owner && !e->done) removed = e->done = true;
    if (removed && _running == 0) Collect();
}

std::size_t Scheduler::Pending() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->done; }));
}

void Scheduler::Collect() {
    // Most calls find nothing finished, or only the sequence just started: both cost next to
    // nothing. The rest closes up in place, keeping the order of what is left.
    if (_collecting) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i]->done) {
            _finished.push_back(std::move(_entries[i]));
        } else {
            if (kept != i) _entries[kept] = std::move(_entries[i]);
            ++kept;
        }
    }
    _entries.resize(kept);
    // A finished sequence's frames go last: their locals may hold anything.
    _collecting = true;
    for (auto& e : _finished)
        if (e->root) e->root.destroy();
    _finished.clear();
    _collecting = false;
}
