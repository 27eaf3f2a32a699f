/*
 * Rewrites the label only while the offer is open and the base amount differs from the one last
 * written; the initial -1 lets a first amount of 0 through.
 */
#include "scenes/CollectLabel.h"

#include <string>

#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"
#include "rewards/LevelCoinManager.h"

std::string CollectLabel::Words(std::int32_t baseAmount) {
    return "Collect " + AbbreviatedNumber::ToAbbreviation(baseAmount);
}

// Writes the words on enabling, without waiting for the next Update.
void CollectLabel::OnEnable() { Update(); }

void CollectLabel::Update() {
    if (!reward || !label || !reward->offerOpen() || reward->coinCount() == _shown) return;
    _shown = reward->coinCount();
    label->SetText(Words(_shown));
}
