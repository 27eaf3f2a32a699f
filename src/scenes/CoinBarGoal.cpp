/*
 * Picks the bar's colour each frame from its fill amount alone.
 */
#include "scenes/CoinBarGoal.h"

#include "platform/ui/Image.h"

void CoinBarGoal::Update() {
    if (fill) fill->color = fill->fillAmount() >= 1.0f ? reached : filling;
}
