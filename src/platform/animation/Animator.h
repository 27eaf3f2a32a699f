#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

// The animation state machine of a model. Game code sets named triggers and plays named states;
// the renderer reads the current state and the time spent in it to pose the model's parts.
// A trigger stays set until a transition takes it or it is reset; the transitions are tried in
// the animator's own update, so a trigger set this frame may move the state only in the next one.
// A model switched off and on again starts over in its entry state, so a soldier that fell in the
// last fight stands up when it is shown again.
class Animator : public Component {
public:
    void Awake() override;
    void Update() override;
    void OnEnable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    // Enters the named state now, from its start; false (and nothing changes) when there is none.
    bool Play(const std::string& stateName);
    // Back to the entry state with no trigger set.
    void Rebind();

    const std::string& currentState() const { return _state; }
    bool IsInState(const std::string& stateName) const { return _state == stateName; }
    // Seconds since the current state was entered.
    float stateTime() const { return _stateTime; }
    // How far through its length the current state is (0 for a state without a length).
    float normalizedTime() const;

    AnimatorController controller;
    float speed = 1.0f;

private:
    void Enter(const std::string& stateName);
    // The controller's entry for the current state, or nullptr when it has none.
    const AnimatorController::State* CurrentState() const;
    // Takes the first transition whose trigger is set and that leaves the current state.
    bool TakeTriggeredTransition();

    std::string _state;
    // Where the current state was found in the controller when it was entered.
    std::size_t _stateIndex = 0;
    float _stateTime = 0.0f;
    std::vector<std::string> _triggers;
};
