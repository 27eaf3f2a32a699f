#pragma once
#include "platform/scene/Component.h"

class Object;
class TileManager;

// The hint that stands where the recruit buttons were while the board is full: they hide because no
// tile is free, and without a word the player would not know why. It shows exactly while both
// buttons are hidden on the home screen with every tile taken, and goes as soon as a merge frees a
// tile (the buttons come back). It only shows: recruiting itself is untouched.
class BoardFullHint : public Component {
public:
    void Update() override;

    // Scene design: the two recruit buttons, the board, and the hint itself (a child of the home
    // screen, so that it goes with it).
    Object* warriorButton = nullptr;
    Object* archerButton = nullptr;
    TileManager* tileManager = nullptr;
    Object* hint = nullptr;
};
