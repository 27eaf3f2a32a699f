#pragma once
#include "platform/scene/Component.h"

class GameManager;
class Image;
class LevelCoinManager;

// The next level comes in through a fade rather than a cut: a moment before the next level is due
// (it follows the taken reward after a fixed pause) the screen dims to a deep blue, the level
// changes behind the shade, and the shade lifts off the new level. The first level of a run comes
// in without it. The shade takes no touch; it is only a picture.
class LevelTransition : public Component {
public:
    void Update() override;

    // How dark the shade is (0 to 1) this many seconds after the reward was taken, while the
    // next level has not come.
    static float Dimming(float sinceTaken);
    // And this many seconds after the next level came, from the darkness it had then.
    static float Lifting(float sinceLevel, float from);

    // Scene design.
    GameManager* gameManager = nullptr;
    LevelCoinManager* reward = nullptr;
    Image* shade = nullptr;

private:
    enum class Phase { None, Taken, Lifting };
    void Show(float darkness);

    Phase _phase = Phase::None;
    bool _offerWasOpen = false;
    bool _atResult = false;
    float _time = 0.0f;
    float _from = 0.0f;
};
