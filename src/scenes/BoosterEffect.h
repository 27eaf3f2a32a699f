#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/graphics/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

class Object;
class MeshRenderer;
class Outline;
class ParticleEmitter;

// How one booster's strike looks on the battlefield: arrows raining, a fireball, lightning, meteors or
// an earthquake over the enemy formation, with every struck enemy flashing. It is only the look: the
// blow itself has already been dealt when the effect shows. Built when it is switched on, where a
// window draws the scene, and played over the 2.5 seconds the effect lives.
class BoosterEffect : public Component {
public:
    enum class Kind : std::int32_t { ArrowRain = 0, Fireball = 1, Lightning = 2, Meteors = 3, Earthquake = 4 };

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // Scene design.
    Kind kind = Kind::ArrowRain;

private:
    // A piece of the effect that travels from one point to another (falling, hopping), grows, and
    // fades out, all on the effect's own clock.
    struct Piece {
        Object* object = nullptr;
        MeshRenderer* renderer = nullptr;
        Vector3 from{0.0f}, to{0.0f};
        float start = 0.0f, end = 0.0f;  // the travel
        float hop = 0.0f;                // height of an arc over the travel
        float appear = 0.0f;             // hidden before
        float fadeStart = 2.0f, fadeEnd = 2.4f;
        Vector3 scaleFrom{1.0f}, scaleTo{1.0f};
        float growStart = 0.0f, growEnd = 0.0f;
        Color color{1.0f};
        bool flicker = false;
    };
    struct Burst {
        ParticleEmitter* emitter = nullptr;
        float start = 0.0f, stop = 0.0f;
        float rate = 0.0f;
    };
    struct Flash {
        Outline* outline = nullptr;
        float start = 0.0f;
    };

    void Build();
    void BuildArrowRain();
    void BuildFireball();
    void BuildLightning();
    void BuildMeteors();
    void BuildEarthquake();
    // A glow over every struck enemy and a bright rim around it, from `at` seconds on.
    void FlashTargets(float at, const Color& color, const std::vector<float>& perTarget = {});
    void Blast(const Vector3& at, float time, float radius, const Color& color, const Color& ring);
    void Scorch(const Vector3& at, float radius, const Color& color, float time);
    Piece& AddPiece(MeshRef mesh, const Color& color, bool unlit, Object* parent = nullptr);
    Burst& AddBurst(const Vector3& at, float start, float stop, float rate, const Color& color, float speed,
                    float size, float lifetime, float spread, const Vector3& gravity, Object* parent = nullptr);
    float Range(float a, float b);
    Vector3 InFormation();

    std::vector<Piece> _pieces;
    std::vector<Burst> _bursts;
    std::vector<Flash> _flashes;
    std::vector<Vector3> _targets;
    std::vector<Outline*> _targetOutlines;
    Vector3 _centre{0.0f};
    Vector2 _halfExtent{3.0f, 2.0f};
    float _time = 0.0f;
    bool _built = false;
    std::minstd_rand _random{1};
};
