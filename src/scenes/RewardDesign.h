#pragma once

class Scene;
struct GameSceneRefs;

// The reward panel's contents: the amount, the swinging multiplier gauge and its two buttons.
class RewardDesign {
public:
    static void Build(Scene& scene, GameSceneRefs& refs);
    // The shade through which the next level comes in after the reward: over the screens and
    // messages, under the adverts and the notices built after it.
    static void BuildLevelTransition(Scene& scene, GameSceneRefs& refs);
};
