#pragma once
#include <cstdint>
#include <string>

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

class Image;
class Object;
class Text;

// One button of the battle bar: the booster's icon with either the count owned or, when none is
// left, the advert badge (never both), and the lock while the booster is not yet available.
class BoosterButton : public Component {
public:
    void Init(const std::string& boosterSprite, const Action<>& useBooster);
    void SetValues(std::int32_t boosterCount, bool isLock);
    // The button's press.
    void UseBooster();

    // Scene design.
    Image* iconImage = nullptr;
    Text* countText = nullptr;
    Object* adPriceObject = nullptr;
    Object* lockObject = nullptr;

private:
    Action<> _useBooster;
};
