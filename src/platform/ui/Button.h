#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

// A control that is clicked when the pointer goes down and up on it (on the topmost raycast target
// under the pointer that belongs to this button). It needs a UI element on its object or below it.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // A click delivered by the input system (or by code, as a tap would).
    void Click();
};
