#pragma once
#include <nlohmann/json.hpp>

class Scene;
struct GameSceneRefs;

// The tutorial's part of the game scene: the tutorial manager with the three buttons it shows,
// a tapping hand over each (AttackButtonHandObject, ArcherButtonHandObject,
// WarriorButtonHandObject), and the hand that drags one Warrior onto the other over the board
// (HandTransform, moved by the HandDragManager). Built after the buttons it points at.
class TutorialDesign {
public:
    TutorialDesign() = delete;

    // Fills refs.tutorialManager; its start must come right after the game manager's.
    static void Build(Scene& scene, GameSceneRefs& refs);
    // The state dump's "tutorial": the saved step in progress and whether a step is on screen.
    static void Dump(Scene& scene, nlohmann::ordered_json& state);
};
