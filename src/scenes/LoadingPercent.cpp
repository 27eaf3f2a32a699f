/*
 * Copies the bar's fill into the label once a frame from an endless routine, rounding to the
 * nearest whole percent: 0.456 gives 46.
 */
#include "scenes/LoadingPercent.h"

#include <cmath>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LoadingPercent::Start() { StartRoutine(FollowIE()); }

Routine LoadingPercent::FollowIE() {
    for (;;) {
        Show();
        co_await NextFrame();
    }
}

void LoadingPercent::Show() {
    if (!bar || !label) return;
    const int percent = static_cast<int>(std::floor(bar->fillAmount() * 100.0f + 0.5f));
    label->SetText("Loading... " + std::to_string(percent) + "%");
}
