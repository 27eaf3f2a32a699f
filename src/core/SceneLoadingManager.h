#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Image;

// The loading scene's one job: build the game scene in the background while the title shows for a
// short pause, and show how far it has come on a bar. The game scene is built during the pause
// and replaces the loading scene as soon as the pause is over, so that the game's first frame
// follows at once.
class SceneLoadingManager : public Component {
public:
    void Start() override;

    // Scene design.
    std::string sceneName;
    float delayTimeToStart = 1.0f;
    Image* loadingBarValue = nullptr;

private:
    Routine LoadSceneIE();
    void SetBar(float fill);
};
