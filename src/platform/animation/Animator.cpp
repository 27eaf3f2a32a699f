#include "platform/animation/Animator.h"

#include <algorithm>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void Animator::Awake() {
    if (_state.empty()) Enter(controller.entryState());
}

void Animator::Update() {
    if (_state.empty()) Enter(controller.entryState());

    _stateTime += scene().deltaTime() * speed;
    if (TakeTriggeredTransition()) return;
    const AnimatorController::State* state = CurrentState();
    if (state && state->length > 0.0f && !state->next.empty() && _stateTime >= state->length &&
        controller.FindState(state->next)) {
        Enter(state->next);
    }
}

void Animator::SetTrigger(const std::string& name) {
    if (!IsTriggerSet(name)) _triggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    _triggers.erase(std::remove(_triggers.begin(), _triggers.end(), name), _triggers.end());
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

bool Animator::Play(const std::string& stateName) {
    if (!controller.FindState(stateName)) return false;
    Enter(stateName);
    return true;
}

// A model shown again starts over in its entry state, as a soldier that fell stands up again.
void Animator::OnEnable() { Rebind(); }

void Animator::Rebind() {
    _triggers.clear();
    Enter(controller.entryState());
}

float Animator::normalizedTime() const {
    const AnimatorController::State* state = CurrentState();
    return state && state->length > 0.0f ? _stateTime / state->length : 0.0f;
}

void Animator::Enter(const std::string& stateName) {
    _state = stateName;
    _stateTime = 0.0f;
    const AnimatorController::State* state = controller.FindState(stateName);
    _stateIndex = state ? static_cast<std::size_t>(state - controller.states.data()) : controller.states.size();
}

const AnimatorController::State* Animator::CurrentState() const {
    // Every animator asks for its state every frame: it is found again by its place in the
    // controller, while that place still holds it (the controller is the scene design's to change).
    const std::vector<AnimatorController::State>& states = controller.states;
    if (_stateIndex < states.size() && states[_stateIndex].name == _state) return &states[_stateIndex];
    return controller.FindState(_state);
}

bool Animator::TakeTriggeredTransition() {
    if (_triggers.empty()) return false;  // most frames: nothing asked of the animator
    for (const AnimatorController::Transition& t : controller.transitions) {
        if ((!t.from.empty() && t.from != _state) || !IsTriggerSet(t.trigger) || !controller.FindState(t.to)) continue;
        ResetTrigger(t.trigger);
        Enter(t.to);
        return true;
    }
    return false;
}
