#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"

class Card;

// The collection of soldier cards, one for every level of each kind the player recruits. A card
// unlocks once the board has held a soldier of its kind at its level or above.
class CardManager : public Component {
public:
    // Fills every card from its soldier's data.
    void Start() override;

    // Warrior card i (level i + 1) is locked exactly while lastLevelOfWarrior < i + 1; the Archer
    // cards follow lastLevelOfArcher the same way.
    void UpdateCards(std::int32_t lastLevelOfWarrior, std::int32_t lastLevelOfArcher);

    // Scene design. Entry i is the card of level i + 1.
    std::vector<Card*> WarriorCards;
    std::vector<Card*> ArcherCards;

private:
    void InitCards();
};
