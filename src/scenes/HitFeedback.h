#pragma once
#include <vector>

#include "platform/scene/Component.h"

class HealthBar;
class Image;
class Text;

// What a blow shows over the soldier it lands on: a white spark at its chest for a moment, and
// the damage (abbreviated like every number of the game) rising from its health bar and fading.
// It reads the bar's health from frame to frame and changes nothing of the fight. Blows that land
// in quick succession put their numbers to either side in turn, a little apart, so that each reads;
// how far is drawn from the scene's look generator, never from the fight's.
class HitFeedback : public Component {
public:
    static constexpr float kNumberLife = 0.7f;
    static constexpr float kSparkLife = 0.15f;
    // Canvas pixels of the numbers' canvas: each number stands this far beside the bar's middle.
    static constexpr float kScatterMin = 24.0f, kScatterMax = 56.0f;

    void Update() override;

    // Scene design: the bar it watches, the spark, and the labels the numbers take turns on.
    HealthBar* bar = nullptr;
    Image* spark = nullptr;
    std::vector<Text*> numbers;

private:
    float _lastHealth = -1.0f;
    std::vector<float> _ages;
    std::size_t _next = 0;
    // The side of the next number: +1 right, -1 left.
    float _side = 1.0f;
    float _sparkAge = kSparkLife;
};
