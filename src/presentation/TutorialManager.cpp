#include "presentation/TutorialManager.h"

#include <vector>

#include "board/SoldierValue.h"
#include "board/TileManager.h"
#include "core/SafePlayerPrefs.h"
#include "platform/scene/Action.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "presentation/HandDragManager.h"

namespace {
std::vector<Transform*> LevelOneWarriors(const TileManager* tiles) {
    if (!tiles) return {};
    return tiles->GetTransformsOfSoldiers(SoldierValue(SoldierType::Warrior, 1));
}
}  // namespace

void TutorialManager::Start() {
    if (!SafePlayerPrefs::HasKey(_tutorialKey)) SafePlayerPrefs::SetString(_tutorialKey, "0");
    _handDragManager = scene().Find<HandDragManager>();
    _tileManager = scene().Find<TileManager>();
    if (_tileManager) _tileManager->SubscribeBoardChangedEvent(Action<>::Bind(this, &TutorialManager::FollowBoard));
    StartTutorial();
}

void TutorialManager::StartTutorial() {
    if (_isInTutorial) return;
    // A damaged step is put right (with one warning) rather than showing no step or an unknown one:
    // below the first it starts over, above the last it stays finished.
    _tutorialNumber = SafePlayerPrefs::GetIntClamping(_tutorialKey, 0, 0, _maxTutorialNumber);
    if (_tutorialNumber < _maxTutorialNumber) {
        ShowTutorial();
        return;
    }
    SetActive(AttackButtonObject, true);
    SetActive(AttackButtonHandObject, false);
    SetActive(ArcherButtonHandObject, false);
    SetActive(warriorButtonHandObject, false);
}

void TutorialManager::NextTutorial() {
    if (_tutorialNumber >= _maxTutorialNumber) return;
    ++_tutorialNumber;
    SafePlayerPrefs::SetString(_tutorialKey, std::to_string(_tutorialNumber));
    ShowTutorial();
}

void TutorialManager::DisableAllObjects() {
    for (Object* o : {AttackButtonObject, ArcherButtonObject, warriorButtonObject, AttackButtonHandObject,
                      ArcherButtonHandObject, warriorButtonHandObject})
        SetActive(o, false);
}

void TutorialManager::ShowTutorial() {
    DisableAllObjects();
    _isInTutorial = true;
    switch (_tutorialNumber) {
        case 0:
        case 2:
            SetActive(AttackButtonObject, true);
            SetActive(AttackButtonHandObject, true);
            break;
        case 1:
            SetActive(ArcherButtonObject, true);
            SetActive(ArcherButtonHandObject, true);
            break;
        case 3:
            SetActive(warriorButtonObject, true);
            SetActive(warriorButtonHandObject, true);
            break;
        case kMergeStep:
            // No button: the board is the only thing to act on.
            ShowMerge();
            break;
        case 5:
            if (_handDragManager) _handDragManager->StopDragging();
            SetActive(AttackButtonObject, true);
            SetActive(AttackButtonHandObject, true);
            break;
        default:
            SetActive(AttackButtonObject, true);
            SetActive(ArcherButtonObject, true);
            SetActive(warriorButtonObject, true);
            _isInTutorial = false;
            break;
    }
}

void TutorialManager::ShowMerge() {
    const std::vector<Transform*> warriors = LevelOneWarriors(_tileManager);
    if (warriors.size() < 2) {
        // A player who merged or moved the Warriors some other way cannot be asked for this merge;
        // the tutorial goes on to the next fight rather than wait for one that cannot come.
        NextTutorial();
        return;
    }
    if (_handDragManager) _handDragManager->StartDragging(warriors[0], warriors[1]);
}

void TutorialManager::FollowBoard() {
    if (!_isInTutorial || _tutorialNumber != kMergeStep) return;
    const std::vector<Transform*> warriors = LevelOneWarriors(_tileManager);
    if (warriors.size() < 2) {
        ShowMerge();
        return;
    }
    // The same two tiles keep the pass that is running; any other pair starts a new one on them.
    if (_handDragManager && (_handDragManager->startTransform() != warriors[0] ||
                             _handDragManager->endTransform() != warriors[1] || !_handDragManager->isDragging()))
        _handDragManager->StartDragging(warriors[0], warriors[1]);
}

void TutorialManager::SetActive(Object* object, bool active) {
    if (object) object->SetActive(active);
}
