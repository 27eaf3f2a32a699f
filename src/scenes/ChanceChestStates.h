#pragma once
#include "platform/animation/AnimatorController.h"

// The animation of a chance chest: closed, opening (the lid strains for as long as the prize takes
// to come), and open with its content out. "Open" and "Close" move it from any state.
struct ChanceChestStates {
    static constexpr const char* kClosed = "Closed";
    static constexpr const char* kOpening = "Opening";
    static constexpr const char* kOpened = "Opened";
    static constexpr float kOpeningTime = 0.5f;

    static AnimatorController Controller() {
        AnimatorController c;
        c.AddState(kClosed).AddState(kOpening, kOpeningTime, kOpened).AddState(kOpened);
        c.AddAnyStateTransition("Open", kOpening).AddAnyStateTransition("Close", kClosed);
        c.defaultState = kClosed;
        return c;
    }
};
