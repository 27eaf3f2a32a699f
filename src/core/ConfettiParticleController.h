#pragma once
#include "platform/scene/Component.h"

class Object;

// Confetti from the moment a level is won until the next level begins.
class ConfettiParticleController : public Component {
public:
    void Awake() override;

    // Scene design: the confetti, which plays while active.
    Object* confettiParticleObject = nullptr;
};
