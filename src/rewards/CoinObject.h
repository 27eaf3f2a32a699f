#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Object;

// One flying coin of a burst: it pops up at a random spot near where the reward was won, shows
// itself after a moment, holds still briefly, then flies to its target and clinks on arrival.
// Its object carries a canvas element whose centre is the coin's position.
class CoinObject : public Component {
public:
    static constexpr float kScatterRadius = 150.0f;
    static constexpr float kArrivalDistance = 10.0f;

    void Start() override;
    void Update() override;

    // The coin's place in canvas pixels (z is always 0).
    Vector3 position() const;
    void SetPosition(Vector3 p);
    bool canMove() const { return _canMove; }

    // Scene design.
    Object* coinObject = nullptr;  // the visible coin, hidden until it is shown
    AudioClipRef coinSound;
    float coinSoundVolume = 1.0f;
    // Set by the manager that launches the coin.
    Object* targetPos = nullptr;

private:
    void ShowCoin();
    void CanMoveTrue();
    void Move();

    bool _canMove = false;
    float _Speed = 2000.0f;
};
