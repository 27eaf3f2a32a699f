/*
 * Ties nested coroutines to one scheduler entry: awaiting a sequence passes down the parent's
 * entry and handle, waits park the innermost handle in that entry, and the end resumes the parent
 * or marks the entry done.
 */
#include "platform/scene/Routine.h"

#include <exception>

#include "platform/scene/Log.h"
#include "platform/scene/Scheduler.h"

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // An entry already done, for instance after an exception, must not resume its parent, so
    // control goes back to whoever resumed the step.
    if (p.continuation && !(p.entry && p.entry->done)) return p.continuation;
    if (p.entry) p.entry->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing step ends its whole sequence; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("a timed sequence failed: {}", e.what());
    } catch (...) {
        Log::Error("a timed sequence failed");
    }
    if (entry) entry->done = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    _h.promise().entry = parent.promise().entry;
    _h.promise().continuation = parent;
    return _h;
}

void Wait::await_suspend(Routine::Handle h) const noexcept {
    if (h.promise().entry) h.promise().entry->SuspendFor(h, seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    if (h.promise().entry) h.promise().entry->SuspendOneFrame(h);
}
