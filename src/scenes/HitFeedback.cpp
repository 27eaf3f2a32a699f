/*
 * Compares the bar's current value with the one kept from the frame before and turns a drop into a
 * number and a spark. The labels are used as a ring, so when all are busy a new blow takes over
 * the one that started longest ago. Ages drive the pictures: one at or past its life means hidden,
 * and a blow starts a picture by setting its age to zero.
 */
#include "scenes/HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "battle/HealthBar.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/AbbreviatedNumber.h"

namespace {
// Canvas pixels of the numbers' canvas: they start just over the bar and rise a soldier's head.
constexpr float kRiseFrom = 20.0f, kRise = 90.0f;
}  // namespace

void HitFeedback::Update() {
    if (!bar) return;
    const float dt = scene().deltaTime();
    // Ages start at the full life, so no label shows before a blow.
    if (_ages.size() != numbers.size()) _ages.assign(numbers.size(), kNumberLife);
    const float health = bar->currentValue();
    // A drop is a blow; a rise is the soldier set to a level anew, which shows nothing.
    if (_lastHealth >= 0.0f && health < _lastHealth && !numbers.empty()) {
        // A drop under half a point would round to 0, so at least 1 is shown.
        const int damage = std::max(1, static_cast<int>(std::lround(_lastHealth - health)));
        Text* label = numbers[_next];
        label->SetText(AbbreviatedNumber::ToAbbreviation(damage));
        label->gameObject().SetActive(true);
        label->offset.x = _side * scene().lookRandom().Range(kScatterMin, kScatterMax);
        _side = -_side;
        _ages[_next] = 0.0f;
        _next = (_next + 1) % numbers.size();
        _sparkAge = 0.0f;
    }
    _lastHealth = health;

    for (std::size_t i = 0; i < numbers.size(); ++i) {
        Text* label = numbers[i];
        if (_ages[i] >= kNumberLife) {
            if (label->gameObject().activeSelf()) label->gameObject().SetActive(false);
            continue;
        }
        const float t = _ages[i] / kNumberLife;
        label->offset.y = kRiseFrom + kRise * (1.0f - (1.0f - t) * (1.0f - t));
        // Opaque until t = 0.65, then a straight fade: t = 0.825 gives 0.5.
        label->color.a = std::clamp((1.0f - t) / 0.35f, 0.0f, 1.0f);
        _ages[i] += dt;
    }
    if (spark) {
        const bool on = _sparkAge < kSparkLife;
        if (spark->gameObject().activeSelf() != on) spark->gameObject().SetActive(on);
        if (on) {
            const float t = _sparkAge / kSparkLife;
            spark->size = Vector2(50.0f + 60.0f * t);
            spark->color.a = 0.95f * (1.0f - t);
        }
        _sparkAge += dt;
    }
}
