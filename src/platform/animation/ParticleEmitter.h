#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

// A stream of small particles (the confetti of a won level) that plays while its object is active:
// it emits `rate` particles a second from its object's position, in a cone around the object's up
// direction, each living `lifetime` seconds. The live particles are kept here, in world space, for
// the renderer to draw. Directions and colours come from the scene's random generator, so a seeded
// run repeats exactly. Switched off, the stream stops and its particles vanish; switched on again,
// it starts afresh.
class ParticleEmitter : public Component {
public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        Color color{1.0f};
        float size = 0.0f;
        float age = 0.0f;
        float lifetime = 0.0f;
    };

    void Update() override;
    void OnEnable() override;

    void Clear();
    const std::vector<Particle>& particles() const { return _particles; }

    float rate = 20.0f;     // particles a second
    float lifetime = 2.0f;  // seconds
    float speed = 3.0f;     // units a second at emission
    float size = 0.1f;
    float spreadAngle = 30.0f;  // half angle of the emission cone, degrees
    Vector3 gravity{0.0f};      // units a second squared, pulling every particle
    Color color{1.0f};
    std::vector<Color> colors;  // when given, each particle takes one of these at random instead
    int maxParticles = 64;

private:
    void Emit();

    std::vector<Particle> _particles;
    float _emitCredit = 0.0f;
};
