#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

class Image;
class Object;
class SoldierScriptableObject;
class Text;

// A soldier card: the picture, level, health and power of one level of one kind, locked until the
// board has held a soldier that strong. It only shows what it is given.
class Card : public Component {
public:
    // Shows one soldier level; soldier data that could not be read leaves the card as it was.
    void Init(const SoldierScriptableObject* soldierScriptableObject, std::int32_t levelNumber);
    // Shows or hides the locked look.
    void SetLock(bool isLocked);
    bool isLocked() const;

    // Scene design.
    Image* iconImage = nullptr;
    Image* lockedImage = nullptr;
    Text* levelNumberText = nullptr;
    Text* healthText = nullptr;
    Text* powerText = nullptr;
    Object* lockedObject = nullptr;
};
