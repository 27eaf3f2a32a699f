#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/Routine.h"

class Component;
class Scheduler;

// One started timed sequence or delayed call, owned by the component that started it.
struct RoutineEntry {
    Scheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    Routine::Handle root;               // the outermost sequence (owns the nested ones' frames)
    std::coroutine_handle<> leaf;       // the step to resume next
    std::function<void()> call;         // a delayed call instead of a sequence
    double wakeTime = 0.0;
    std::int64_t suspendFrame = 0;
    bool waitsForTime = false;
    bool done = false;

    void SuspendFor(std::coroutine_handle<> h, double seconds);
    void SuspendOneFrame(std::coroutine_handle<> h);
};

// Runs timed sequences and delayed calls whose time has come, in the order in which they were
// started. A step never resumes in the frame in which it began waiting. Nothing is ever cancelled;
// a sequence ends with its owner's object.
class Scheduler {
public:
    Scheduler(const double* clock, const std::int64_t* frame) : _clock(clock), _frame(frame) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Start(const Component* owner, Routine routine);
    void Invoke(const Component* owner, std::function<void()> call, double seconds);
    // Resumes every due step; called once a frame.
    void Run();
    // Drops (and destroys) everything the component started.
    void RemoveOwner(const Component* owner);
    std::size_t Pending() const;

    double now() const { return *_clock; }
    std::int64_t frame() const { return *_frame; }

private:
    void Collect();

    const double* _clock;
    const std::int64_t* _frame;
    std::vector<std::unique_ptr<RoutineEntry>> _entries;
    std::vector<std::unique_ptr<RoutineEntry>> _finished;  // Collect's, kept to reuse its memory
    int _running = 0;
    bool _collecting = false;
};
