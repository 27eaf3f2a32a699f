#pragma once

class Scene;
struct GameSceneRefs;

// The recruit buttons of the home screen, either side of the attack button: the soldier, its price,
// a bar of how much of the price the player holds, and the advert badge.
class RecruitDesign {
public:
    // Creates the recruiting manager (before the board, so that it hears each level load first).
    static void Build(Scene& scene, GameSceneRefs& refs);
    // Hands it the board, once the board exists.
    static void Wire(GameSceneRefs& refs);
};
