#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Image;
class Text;

// The loading screen's words under the bar: how far the game has come, in whole percent. It follows
// the bar each frame after the loader has moved it, so it is made after the loader.
class LoadingPercent : public Component {
public:
    void Start() override;

    // Scene design.
    Image* bar = nullptr;   // the bar's fill
    Text* label = nullptr;  // "Loading... 46%"

private:
    Routine FollowIE();
    void Show();
};
