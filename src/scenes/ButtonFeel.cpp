/*
 * Picks a scale and a shade for one UI element each frame and writes them to its draw values. The
 * button counts as held when the element the input system reports as pressed belongs to it while
 * the pointer is down. Two clocks, restarted at the press and at the release, say how far along
 * its curve the scale is, and a third drives the breath. On a switch, the marker's active state
 * also sets the colour and the icon.
 */
#include "scenes/ButtonFeel.h"

#include <cmath>

#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiInputSystem.h"

namespace {
constexpr float kPressedScale = 0.9f;
constexpr float kPressedShade = 0.78f;
// The press closes in about a tenth of a second; the release springs back with one overshoot.
constexpr float kPressRate = 30.0f;
constexpr float kSpringDamping = 9.0f;
constexpr float kSpringFrequency = 22.0f;
constexpr float kBreathDepth = 0.045f;
constexpr float kBreathPerSecond = 1.3f;
const Color kOffGrey{0.55f, 0.57f, 0.60f, 1.0f};
}  // namespace

// Update puts the colour kept here back while the marker is on, so a later change to the image's
// own colour does not last on a switch.
void ButtonFeel::Awake() {
    _button = gameObject().GetComponent<Button>();
    if (!face) face = gameObject().GetComponent<UIElement>();
    _image = dynamic_cast<Image*>(face);
    if (_image) _color = _image->color;
}

float ButtonFeel::PressScale(bool held, float time) {
    // After 0.1 seconds the exponential is about 0.05, so the scale is about 0.905, close to its
    // floor of 0.9.
    if (held) return 1.0f + (kPressedScale - 1.0f) * (1.0f - std::exp(-kPressRate * time));
    return Math::DampedSpring(kPressedScale, 1.0f, kSpringDamping, kSpringFrequency, time);
}

float ButtonFeel::BreathScale(float time) {
    return 1.0f + kBreathDepth * (0.5f + 0.5f * std::sin(Math::kTwoPi * kBreathPerSecond * time));
}

void ButtonFeel::Update() {
    // Only the picture changes, and a scene that no window draws has none to change.
    if (!face || !scene().drawn()) return;
    const float dt = scene().deltaTime();
    _time += dt;
    bool held = false;
    if (auto* input = scene().GetSystem<UiInputSystem>(); input && _button && scene().input().pointer().held)
        held = UiInputSystem::ButtonOf(input->pressedElement()) == _button;
    // Only the change restarts a clock; restarting it on each held frame would keep the scale near
    // 1.
    if (held && !_held) _sincePress = 0.0f;
    if (!held && _held) _sinceRelease = 0.0f;
    _held = held;
    _sincePress += dt;
    _sinceRelease += dt;

    float scale = held ? PressScale(true, _sincePress) : PressScale(false, _sinceRelease);
    if (breathes && !held && _sinceRelease > 0.5f) scale *= BreathScale(_time);
    face->drawScale = scale;
    face->drawShade = held ? kPressedShade : 1.0f;

    if (onMarker) {
        const bool off = !onMarker->activeSelf();
        if (_image) _image->color = off ? kOffGrey : _color;
        if (glyph && !offSprite.empty()) glyph->sprite = off ? offSprite : onSprite;
    }
}
