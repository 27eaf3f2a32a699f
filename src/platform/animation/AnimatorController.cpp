/*
 * Builds a table of states and transitions through chained calls and finds states by name with a
 * linear scan.
 */
#include "platform/animation/AnimatorController.h"

AnimatorController& AnimatorController::AddState(std::string name, float length, std::string next) {
    states.push_back({std::move(name), length, std::move(next)});
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
    return *this;
}

AnimatorController& AnimatorController::AddAnyStateTransition(std::string trigger, std::string to) {
    return AddTransition({}, std::move(trigger), std::move(to));
}

// The first of several equal names wins. The pointer leads into the states vector, so adding a
// state can invalidate it.
const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
    for (const State& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

const std::string& AnimatorController::entryState() const {
    // The result is a reference, so the empty name must outlive the call.
    static const std::string none;
    if (!defaultState.empty() && FindState(defaultState)) return defaultState;
    return states.empty() ? none : states.front().name;
}
