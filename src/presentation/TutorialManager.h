#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

class HandDragManager;
class Object;
class TileManager;

// Leads a first-time player through the game's three actions in six steps: start a fight, recruit
// an Archer, fight again, recruit a Warrior, merge the two Warriors, fight again. Each step shows
// only the one control to use, with a hand pointing at it, or for the merge a hand that drags one
// Warrior onto the other. The step is saved before it is shown, so a restart resumes it; once
// finished the tutorial never shows again.
class TutorialManager : public Component {
public:
    static constexpr std::int32_t kMergeStep = 4;

    // Writes the first step when the entry is absent, finds the hand and the board, and shows the
    // saved step. Its start comes after the game manager's, so that the first board is laid out.
    void Start() override;

    // Whether a step is on screen: the recruit buttons then leave their visibility to it.
    bool isInTutorial() const { return _isInTutorial; }
    std::int32_t tutorialNumber() const { return _tutorialNumber; }
    // The player did what the step asked (started a fight, recruited for coins, merged): the next
    // step is saved, then shown. Nothing once the tutorial is finished.
    void NextTutorial();

    // Scene design.
    Object* AttackButtonObject = nullptr;
    Object* ArcherButtonObject = nullptr;
    Object* warriorButtonObject = nullptr;
    Object* AttackButtonHandObject = nullptr;
    Object* ArcherButtonHandObject = nullptr;
    Object* warriorButtonHandObject = nullptr;

private:
    void StartTutorial();
    void ShowTutorial();
    void DisableAllObjects();
    // The merge step: the dragging hand from the first to the second tile holding a level-1
    // Warrior, or straight on to the next step when there are no longer two.
    void ShowMerge();
    // While the merge step is on screen, the hand follows the Warriors wherever the board puts them.
    void FollowBoard();
    static void SetActive(Object* object, bool active);

    HandDragManager* _handDragManager = nullptr;
    TileManager* _tileManager = nullptr;
    bool _isInTutorial = false;
    std::int32_t _tutorialNumber = 0;
    const std::int32_t _maxTutorialNumber = 6;
    const std::string _tutorialKey = "Tutorial";
};
