#pragma once
#include <string>
#include <vector>

// How a model's animation moves between named states, written by the scene design for each model:
// the states (one-shot ones with a length and the state they return to), and the transitions that
// named triggers fire, from one state or from any state.
class AnimatorController {
public:
    struct State {
        std::string name;
        float length = 0.0f;  // seconds; a state with a length and a next state leaves for it on its own
        std::string next;     // where a one-shot state (an attack swing, a fall) returns; empty: stays
    };
    struct Transition {
        std::string from;  // empty: from any state, itself included (a swing restarts a swing)
        std::string trigger;
        std::string to;
    };

    // Builders for the scene design; each returns the controller for chaining.
    AnimatorController& AddState(std::string name, float length = 0.0f, std::string next = {});
    AnimatorController& AddTransition(std::string from, std::string trigger, std::string to);
    AnimatorController& AddAnyStateTransition(std::string trigger, std::string to);

    const State* FindState(const std::string& name) const;
    // The state a model starts in: `defaultState`, or else the first state.
    const std::string& entryState() const;

    std::vector<State> states;
    std::vector<Transition> transitions;  // tried in this order
    std::string defaultState;
};
