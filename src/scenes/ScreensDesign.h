#pragma once

class Scene;
struct GameSceneRefs;

// The screens' part of the game scene: the home screen with the attack control, the level screen,
// the two result screens, the reward panel, the panel manager that switches them, and the confetti.
class ScreensDesign {
public:
    ScreensDesign() = delete;

    // Fills refs.homePanel and refs.levelPanel. The reward panel is the object "RewardPanel".
    static void Build(Scene& scene, GameSceneRefs& refs);

    // Where the attack control sits, in canvas pixels from the bottom left (kept clear of the
    // advert banner strip along the bottom).
    static constexpr float kAttackButtonWidth = 400.0f;
    static constexpr float kAttackButtonHeight = 170.0f;
    static constexpr float kAttackButtonCentreY = 300.0f;
};
