#pragma once

class Scene;
struct GameSceneRefs;

// The reward panel's contents: the amount, the swinging multiplier gauge and its two buttons.
class RewardDesign {
public:
    static void Build(Scene& scene, GameSceneRefs& refs);
};
