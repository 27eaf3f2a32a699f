#pragma once
#include <nlohmann/json.hpp>

class Scene;
struct GameSceneRefs;

// The boosters on screen: the shop (opened from the home screen, over the board, one row per
// booster), the battle bar of five buttons on the level screen, and the effect each booster shows
// on the battlefield. Built after the wallet, which every shop row listens to from its creation.
class BoosterDesign {
public:
    static void Build(Scene& scene, GameSceneRefs& refs);
    // The dump's "boosters" (five records of level, count, locked and price) and "boostersUsed".
    static void Dump(Scene& scene, nlohmann::ordered_json& state);

    // The battle bar, low on the level screen above the advert strip: the height of its centre
    // over the bottom of the screen's safe area, and its height. What shows over a fight's end
    // (the reward card) keeps above its top.
    static constexpr float kBarCentre = 300.0f;
    static constexpr float kBarHeight = 216.0f;
    static constexpr float kBarTop = kBarCentre + kBarHeight * 0.5f;
};
