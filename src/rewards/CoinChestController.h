#pragma once
#include "platform/input/PointerHandler.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Object;
class Text;

// The coin chest: when the player can afford no recruit, a chest drifts across the battlefield
// offering a gift of coins. Tapping it opens a message; watching a rewarded advert from there pays
// the gift with flying coins. It goes home when it reaches the end of its path, when it is tapped
// and when the fight starts.
class CoinChestController : public Component, public PointerHandler {
public:
    static constexpr int kMinChestCoin = 10;
    static constexpr float kSpeed = 1.0f;  // world units a second

    void Awake() override;
    void Update() override;
    void OnPointerDown() override { _onMouseDown = true; }
    void OnPointerUp() override { _onMouseDown = false; }

    // Sends the chest (or keeps it going from where it is) with a gift of at least 10 coins.
    void ActivateChest(int chestCoinCount);
    // The message's advert button.
    void GiveChestCoin();
    // Whether taps on the chest count; none do until the first call with true.
    void SetCanSelect(bool value) { _canSelect = value; }

    bool chestIsActive() const { return _chestIsActive; }
    int chestCoinCount() const { return _chestCoinCount; }
    bool canSelect() const { return _canSelect; }

    // Scene design.
    Object* chestObject = nullptr;
    Object* startPoint = nullptr;
    Object* endPoint = nullptr;
    Object* chestCoinTransform = nullptr;
    Object* chestMessage = nullptr;
    Text* chestCoinText = nullptr;

private:
    void MoveChest();
    void InactivateChest();

    Vector3 _startPosition{0.0f};
    Vector3 _endPosition{0.0f};
    bool _chestIsActive = false;
    int _chestCoinCount = 0;
    bool _canSelect = false;
    bool _onMouseDown = false;
};
