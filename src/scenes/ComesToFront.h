#pragma once
#include "platform/scene/Component.h"

// A pop-up that opens over the others of its kind: each time its object shows, it moves to the last
// place among its siblings, so it is drawn on top and takes the finger first. The ones it covers
// stay open beneath it and come back into view as it closes.
class ComesToFront : public Component {
public:
    void OnEnable() override;
};
