/*
 * Turns a zero-based level index into an environment number and a place in the indicator row, then
 * updates the scene from both. SetLevelEnvironment does the arithmetic and starts the
 * announcement, SetEnvironment switches the objects and pictures, and SetInjector gives each
 * indicator its status and Dragon marker. _previousEnvironmentNumber is the only state kept
 * between calls, and it decides whether an announcement is due.
 */
#include "presentation/LevelEnvironmentManager.h"

#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/ResourcesManager.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "presentation/LevelIndicator.h"
#include "presentation/MessageManager.h"

void LevelEnvironmentManager::SetLevelEnvironment(std::int32_t levelNumber) {
    const auto L = static_cast<std::int32_t>(levelIndicators.size());
    const auto E = static_cast<std::int32_t>(environmentObjects.size());
    if (levelNumber < 0) levelNumber = 0;
    std::int32_t e = 0;
    std::int32_t k = levelNumber;
    // Indexes below L keep the defaults, environment 0 and their own place. With 10 indicators and
    // 3 environments, index 27 gives environment 2 and place 7, while index 34 wraps to 4 and
    // gives environment 0 and place 4. The test on L also keeps the divisions away from zero.
    if (L > 0 && levelNumber >= L) {
        e = E > 0 ? (levelNumber % (E * L)) / L : 0;
        k = levelNumber % L;
    }
    // The first level of a run shows its environment quietly; entering another one later is news.
    if (_previousEnvironmentNumber != -1 && _previousEnvironmentNumber != e) {
        if (MessageManager* messages = MessageManager::Instance())
            messages->StartRoutine(messages->ShowNewEnvironmentMessageIE(SpriteOf(e)));
    }
    // Stored only after the comparison above, which needs the number from the earlier call.
    _previousEnvironmentNumber = e;
    SetEnvironment(e);
    SetInjector(k);
}

void LevelEnvironmentManager::SetEnvironment(std::int32_t environmentNumber) {
    // Everything is switched off first, so at most one environment stays on, and none when the
    // number is out of range.
    for (Object* o : environmentObjects)
        if (o) o->SetActive(false);
    if (environmentNumber >= 0 && static_cast<std::size_t>(environmentNumber) < environmentObjects.size() &&
        environmentObjects[static_cast<std::size_t>(environmentNumber)])
        environmentObjects[static_cast<std::size_t>(environmentNumber)]->SetActive(true);
    if (currentLevelEnvironmentImage) currentLevelEnvironmentImage->sprite = SpriteOf(environmentNumber);
    const auto pictures = static_cast<std::int32_t>(environmentSprites.size());
    // The wrap follows the count of pictures: with 3 of them, environment 2 previews picture 0.
    if (nextLevelEnvironmentImage)
        nextLevelEnvironmentImage->sprite = SpriteOf(environmentNumber + 1 < pictures ? environmentNumber + 1 : 0);
}

void LevelEnvironmentManager::SetInjector(std::int32_t place) {
    GameManager* gm = GameManager::Instance();
    // Without a game manager the row is drawn as for level 1.
    const std::int32_t m = gm ? gm->mainLevelNumber() : 1;
    const std::int32_t last = gm ? gm->maxLevelNumber() : LevelManager::kLevelCount;
    for (std::size_t index = 0; index < levelIndicators.size(); ++index) {
        LevelIndicator* indicator = levelIndicators[index];
        if (!indicator) continue;
        const auto i = static_cast<std::int32_t>(index);
        // Counts outward from the current level, which sits at place. With main level 24 and place
        // 3, indicator 0 stands for level 21 and indicator 9 for level 30.
        const std::int32_t level = m - place + i;
        LevelIndicatorStatus status = LevelIndicatorStatus::LockedLevel;
        DragonMarkerStatus marker = DragonMarkerStatus::None;
        if (i < place) {
            status = LevelIndicatorStatus::CompletedLevel;
            marker = GetDragonMarkerStatus(level, true);
        } else if (i == place) {
            status = LevelIndicatorStatus::CurrentLevel;
            marker = GetDragonMarkerStatus(m, false);
        } else {
            marker = GetDragonMarkerStatus(level, false);
        }
        // Winning the last designed level adds no chest key, so its indicator promises none.
        indicator->SetStatue(status, marker, level != last);
    }
}

DragonMarkerStatus LevelEnvironmentManager::GetDragonMarkerStatus(std::int32_t levelNumber,
                                                                  bool isPreviousLevel) const {
    const GameManager* gm = GameManager::Instance();
    const std::int32_t last = gm ? gm->maxLevelNumber() : LevelManager::kLevelCount;
    // Only designed levels can hold a Dragon; a row longer than the levels left shows none.
    if (levelNumber < 1 || levelNumber > last || !ResourcesManager::CheckLevelHasDragon(levelNumber))
        return DragonMarkerStatus::None;
    return isPreviousLevel ? DragonMarkerStatus::Previous : DragonMarkerStatus::Next;
}

std::string LevelEnvironmentManager::SpriteOf(std::int32_t environmentNumber) const {
    // An out-of-range number gives an empty string, so callers need no check of their own.
    if (environmentNumber < 0 || static_cast<std::size_t>(environmentNumber) >= environmentSprites.size()) return {};
    return environmentSprites[static_cast<std::size_t>(environmentNumber)];
}
