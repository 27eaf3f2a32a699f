#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Image;

// The loading scene's one job: after a short pause, build the game scene in the background and
// show how far it has come on a bar.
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
