#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Button;
class Image;
class Object;
class UIElement;

// How a control answers the finger: pressed, it shrinks a little and darkens; let go, it springs
// back past its size and settles. The attack button also breathes while the home screen waits, and
// a switch (sound, vibration) turns grey and struck through while it is off. Only the picture
// changes: the control's rectangle, and so every press and click, stays as laid out.
class ButtonFeel : public Component {
public:
    void Awake() override;
    void Update() override;

    // The scale and brightness of a press that started this many seconds ago and is still held
    // (held) or ended `time` seconds ago (not held), and of the breath at a moment.
    static float PressScale(bool held, float time);
    static float BreathScale(float time);

    // Scene design: the picture that is drawn pressed (null takes the element on this object),
    // whether it breathes, and for a switch the marker that shows while it is on and its icon's
    // picture, which takes the struck-through sprite while it is off.
    UIElement* face = nullptr;
    bool breathes = false;
    Object* onMarker = nullptr;
    Image* glyph = nullptr;
    std::string onSprite;
    std::string offSprite;

private:
    Button* _button = nullptr;
    Image* _image = nullptr;
    Color _color{1.0f};
    bool _held = false;
    float _sincePress = 10.0f;
    float _sinceRelease = 10.0f;
    float _time = 0.0f;
};
