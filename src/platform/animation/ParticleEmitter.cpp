/*
 * Each frame ages and moves the live particles, drops the expired ones, then emits new ones. A
 * fractional credit carries over between frames, so emission does not depend on frame length.
 */
#include "platform/animation/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

// An effect shown again starts afresh instead of resuming old particles.
void ParticleEmitter::OnEnable() { Clear(); }

void ParticleEmitter::Update() {
    const float dt = scene().deltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    _particles.erase(
        std::remove_if(_particles.begin(), _particles.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        _particles.end());

    // The negated comparisons turn away NaN as well as zero and negative values.
    if (!(rate > 0.0f) || !(lifetime > 0.0f)) return;
    _emitCredit += rate * dt;
    const auto capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    while (_emitCredit >= 1.0f) {
        _emitCredit -= 1.0f;
        // Credit is spent even at capacity, so no burst follows when places free up. At rate 20, a
        // 0.1 s frame adds 2 credits.
        if (_particles.size() < capacity) Emit();
    }
}

void ParticleEmitter::Clear() {
    _particles.clear();
    _emitCredit = 0.0f;
}

void ParticleEmitter::Emit() {
    Random& random = scene().lookRandom();
    // The clamp stops short of 90 degrees, where the tangent grows without bound.
    const float spread = std::tan(glm::radians(std::clamp(spreadAngle, 0.0f, 89.0f)));
    const Vector2 offset = random.InsideUnitCircle() * spread;
    const Vector3 direction = transform().rotation() * glm::normalize(Vector3(offset.x, 1.0f, offset.y));
    Particle p;
    p.position = transform().position();
    p.velocity = direction * speed;
    p.color =
        colors.empty() ? color : colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(colors.size())))];
    p.size = size;
    p.lifetime = lifetime;
    _particles.push_back(p);
}
