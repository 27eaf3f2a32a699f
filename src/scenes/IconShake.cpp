/*
 * Drives the icon's offset and size from the animator's time in the state, and puts both back once
 * when the state ends.
 */
#include "scenes/IconShake.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/ui/UIElement.h"

void IconShake::Update() {
    if (!animator || !icon) return;
    if (!animator->IsInState(state)) {
        // _resting starts true, so restSize is not applied before the first shake.
        if (!_resting) {
            icon->offset = Vector2(0.0f);
            icon->size = restSize;
            _resting = true;
        }
        return;
    }
    _resting = false;
    const float t = animator->stateTime();
    const float fade = 1.0f - std::clamp(animator->normalizedTime(), 0.0f, 1.0f);
    icon->offset = Vector2(std::sin(t * 40.0f) * amplitude * fade, 0.0f);
    icon->size = restSize * (1.0f + 0.15f * fade);
}
