#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

class Object;

// Switches the game's screens with the level events: the home screen between fights, the level
// screen during a fight, and, a moment after a fight ends, the result and reward screens.
class PanelManager : public Component {
public:
    static constexpr double kResultPanelDelay = 2.5;

    void Awake() override;

    // Scene design.
    Object* gameOverPanel = nullptr;
    Object* levelWinPanel = nullptr;
    Object* homePanel = nullptr;
    Object* levelPanel = nullptr;
    Object* rewardPanel = nullptr;
    Object* coinPanel = nullptr;
    AudioClipRef gameOverSound;
    AudioClipRef levelWinSound;

private:
    void ResetUI();
    void ShowLevelPanel();
    // The result sound and a vibration at once; the panels once the battlefield has been seen.
    Routine ShowGameOverPanelIE();
    Routine ShowLevelWinPanelIE();
    Routine ShowResultIE(AudioClipRef sound, Object* resultPanel);
};
