#pragma once

class Button;
class Object;
class Text;

// One recruit button of the board screen, as the scene design fills it.
struct SoldierButton {
    Button* button = nullptr;
    Text* priceText = nullptr;
    // Shown on the button while its price cannot be paid: a click then plays an advert.
    Object* adObject = nullptr;
};
