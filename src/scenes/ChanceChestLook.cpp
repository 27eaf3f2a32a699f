/*
 * Drives the pictures of one chance chest from its animator's current state and the time spent in
 * it, keeping no state of its own beyond the laid-out sizes. Start records those sizes and Update
 * scales from them, so the pop lists must be filled before Start and must not grow afterwards.
 */
#include "scenes/ChanceChestLook.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/scene/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ChanceChestStates.h"

void ChanceChestLook::Start() {
    // A null entry still gets a placeholder, which keeps the indices of the two lists in step.
    for (Image* i : popImages) _imageSizes.push_back(i ? i->size : Vector2(0.0f));
    for (Text* t : popTexts) _fontSizes.push_back(t ? t->fontSize : 0.0f);
    if (chestImage) _chestOffset = chestImage->offset;
}

void ChanceChestLook::Update() {
    if (!animator) return;
    const std::string& state = animator->currentState();
    const bool opened = state == ChanceChestStates::kOpened;
    const bool opening = state == ChanceChestStates::kOpening;
    if (chestImage) {
        chestImage->sprite = opened ? "IconChestOpen" : "IconChest";
        // The lid strains while the chest opens.
        const float shake = opening ? shakePixels * std::sin(animator->stateTime() * 70.0f) : 0.0f;
        chestImage->offset = _chestOffset + Vector2(shake, 0.0f);
    }
    if (content && content->activeSelf() != opened) content->SetActive(opened);
    if (!opened) return;
    // Out it springs, a little past its size and back.
    const float t = std::clamp(animator->stateTime() / popTime, 0.0f, 1.0f) - 1.0f;
    constexpr float kBack = 1.70158f;
    // Here t runs from -1 to 0: k is 0 at the start, about 1.09 halfway and exactly 1 at the end.
    const float k = std::max(0.0f, 1.0f + (kBack + 1.0f) * t * t * t + kBack * t * t);
    for (std::size_t i = 0; i < popImages.size(); ++i)
        if (popImages[i]) popImages[i]->size = _imageSizes[i] * k;
    for (std::size_t i = 0; i < popTexts.size(); ++i)
        if (popTexts[i]) popTexts[i]->fontSize = std::max(1.0f, _fontSizes[i] * k);
}
