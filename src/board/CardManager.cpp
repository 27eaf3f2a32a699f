/*
 * Fills the cards once at Start and afterwards only switches their locks; both passes take a
 * card's level from its index.
 */
#include "board/CardManager.h"

#include "board/Card.h"
#include "core/ResourcesManager.h"

void CardManager::Start() { InitCards(); }

void CardManager::InitCards() {
    for (std::size_t i = 0; i < WarriorCards.size(); ++i) {
        const auto level = static_cast<std::int32_t>(i + 1);
        // An empty entry is skipped but still uses up its level: the card at index 2 shows level 3
        // even when index 1 is null.
        if (WarriorCards[i]) WarriorCards[i]->Init(ResourcesManager::GetSoldier(SoldierType::Warrior, level), level);
    }
    for (std::size_t i = 0; i < ArcherCards.size(); ++i) {
        const auto level = static_cast<std::int32_t>(i + 1);
        if (ArcherCards[i]) ArcherCards[i]->Init(ResourcesManager::GetSoldier(SoldierType::Archer, level), level);
    }
}

void CardManager::UpdateCards(std::int32_t lastLevelOfWarrior, std::int32_t lastLevelOfArcher) {
    // With lastLevelOfWarrior 3, indexes 0 to 2 open and index 3 stays locked, since 3 < 4.
    for (std::size_t i = 0; i < WarriorCards.size(); ++i)
        if (WarriorCards[i]) WarriorCards[i]->SetLock(lastLevelOfWarrior < static_cast<std::int32_t>(i + 1));
    for (std::size_t i = 0; i < ArcherCards.size(); ++i)
        if (ArcherCards[i]) ArcherCards[i]->SetLock(lastLevelOfArcher < static_cast<std::int32_t>(i + 1));
}
