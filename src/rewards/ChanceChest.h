#pragma once
#include <string>

#include "platform/scene/Action.h"
#include "platform/scene/Component.h"

class Animator;
class Image;
class Object;
class Text;

// One chest of the chance-chest panel. It holds no rules: the panel's manager tells it what it
// holds (coins, or the best prize with its picture) and what opening it does, once per showing.
class ChanceChest : public Component {
public:
    static constexpr const char* kOpenTrigger = "Open";
    static constexpr const char* kCloseTrigger = "Close";

    // A chest of coins: the amount is drawn when it is opened.
    void Init(const Action<>& reward);
    // The chest that holds the best prize, with its picture.
    void Init(const Action<>& reward, const std::string& bestPrize);
    // The chest's button: runs its reward, unless it was already opened in this showing.
    void OpenChest();
    // The lid opens and the content shows.
    void Open();
    // After a refill of the keys only the chests still closed keep their button.
    void HideOpenChestButton();

    bool chestHasOpened() const { return _chestHasOpened; }
    Text* CoinText() const { return coinText; }
    Object* CinTransform() const { return coinTransform; }

    // Scene design.
    Animator* animator = nullptr;
    Object* ButtonObject = nullptr;
    Object* coinObject = nullptr;
    Object* bestPrizeObject = nullptr;
    Image* bestPrizeImage = nullptr;
    Text* coinText = nullptr;
    Object* coinTransform = nullptr;

private:
    void Reset();

    bool _chestHasOpened = false;
    Action<> _reward;
};
