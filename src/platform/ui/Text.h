/*
 * A UI element that holds a string and the style it is drawn in.
 */
#pragma once
#include <string>

#include "platform/ui/UIElement.h"

// A label on the canvas.
class Text : public UIElement {
public:
    enum class Alignment { Left, Center, Right };

    // Lets a press pass through the label to the element behind it.
    Text() { raycastTarget = false; }

    const std::string& text() const { return _text; }
    void SetText(std::string t) { _text = std::move(t); }

    float fontSize = 48.0f;
    Color color{1.0f};
    Alignment alignment = Alignment::Center;
    bool bold = true;
    bool outline = false;

private:
    std::string _text;
};
