/*
 * Plays a booster's strike on the battlefield: arrows, a fireball, lightning, meteors or an
 * earthquake over the enemy formation. When enabled in a drawn scene, it reads the enemy tiles and
 * soldiers once and lays the whole show out ahead as three timed lists: mesh pieces, particle
 * bursts and outline flashes. Update then advances one clock in seconds and works out each entry's
 * state from it, so builders only write times and end states. Positions are taken at build time,
 * and enemies that move later are not followed. Destroying the effect puts out the enemy outlines
 * it lit.
 */
#include "scenes/BoosterEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/CameraShakeManager.h"
#include "battle/EnemyManager.h"
#include "board/Soldier.h"
#include "board/SoldierObject.h"
#include "board/Tile.h"
#include "platform/animation/Outline.h"
#include "platform/animation/ParticleEmitter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/Palette.h"
#include "scenes/SoundBank.h"
#include "services/SoundsManager.h"

namespace {
const Color kWood{0.55f, 0.38f, 0.22f, 1.0f};
const Color kIron{0.78f, 0.80f, 0.86f, 1.0f};
const Color kFeather{0.95f, 0.95f, 0.92f, 1.0f};
const Color kFlame{1.0f, 0.55f, 0.12f, 1.0f};
const Color kFlameCore{1.0f, 0.92f, 0.45f, 1.0f};
const Color kEmber{0.92f, 0.22f, 0.08f, 1.0f};
const Color kSmoke{0.25f, 0.23f, 0.22f, 0.9f};
const Color kBolt{0.85f, 0.95f, 1.0f, 1.0f};
// The alpha of 0.45 lets this wide outer layer of a bolt show as a halo round the opaque core.
const Color kBoltGlow{0.45f, 0.70f, 1.0f, 0.45f};
const Color kRock{0.30f, 0.22f, 0.18f, 1.0f};
const Color kEarth{0.45f, 0.33f, 0.22f, 1.0f};
const Color kCrack{0.09f, 0.06f, 0.05f, 1.0f};
const Color kLava{1.0f, 0.42f, 0.08f, 1.0f};

// Builds each shape at first use and hands the same mesh to every later caller, so dozens of
// arrows share one. The list is static and outlives the effect. A key with no branch below yields
// an empty mesh, which is cached as well.
MeshRef Shared(const char* key) {
    static std::vector<std::pair<std::string, MeshRef>> meshes;
    for (auto& [k, m] : meshes)
        if (k == key) return m;
    Mesh m;
    const std::string k = key;
    if (k == "arrow") {
        // The shaft runs along Z, with the head at the positive end and the feathers at the
        // negative one, because BuildArrowRain turns arrows with LookRotation. Another axis here
        // would make them fly sideways.
        m.Append(Mesh::Box(Vector3(0.07f, 0.07f, 1.5f), kWood));
        m.Append(Mesh::Cone(0.12f, 0.3f, 4, kIron), Vector3(0.0f, 0.0f, 0.75f), Math::Euler(Vector3(90.0f, 0.0f, 0.0f)));
        for (float a : {0.0f, 90.0f})
            m.Append(Mesh::Wedge(Vector3(0.03f, 0.24f, 0.34f), kFeather), Vector3(0.0f, 0.0f, -0.62f),
                     Math::Euler(Vector3(0.0f, 0.0f, a)));
    } else if (k == "ball") {
        m = Mesh::Sphere(1.0f, 6, 12);
    } else if (k == "rock") {
        // Half the ball's segment counts, so the stone looks rough and faceted.
        m = Mesh::Sphere(1.0f, 3, 6);
    } else if (k == "disc") {
        // Thin in Y; users scale X and Z and keep Y at 1, so a ring or mark widens without growing
        // thicker.
        m = Mesh::Cylinder(1.0f, 0.04f, 24);
    } else if (k == "beam") {
        // A cube of side 1, so a piece's scale is its size in world units: width, height and
        // length along Z.
        m = Mesh::Box(Vector3(1.0f));
    }
    MeshRef ref = MakeMesh(std::move(m));
    meshes.emplace_back(k, ref);
    return ref;
}

// An enemy shows no rim outside a flash; the gold is the board's rim of a soldier picked up.
void Unlit(Outline& rim) {
    // The new width and colour are followed by Refresh, as wherever this code changes a rim.
    rim.width = 0.0f;
    rim.color = Palette::kGold;
    rim.Refresh();
}

// Eases in and out for u from 0 to 1: 0.25 gives about 0.16, 0.5 gives 0.5. Callers clamp first,
// since the curve turns back outside that range.
float Smooth(float u) { return u * u * (3.0f - 2.0f * u); }
float Clamp01(float u) { return std::clamp(u, 0.0f, 1.0f); }
}  // namespace

// Builds once: enabling the effect again neither rebuilds nor restarts it. In a scene that is not
// drawn nothing is made and Update stays idle. _built is set before Build because Build ends with
// a call to Update, which returns at once without it.
void BoosterEffect::OnEnable() {
    if (_built || !scene().drawn()) return;
    _built = true;
    Build();
    // The strike is heard as it begins, with the shake and the vibration the booster gives.
    if (SoundsManager* sounds = SoundsManager::Instance()) sounds->PlaySound(SoundBank::Get().hit);
}

// An enemy can be destroyed before the effect is, so each outline is checked before it is touched.
void BoosterEffect::OnDestroy() {
    // A rim left on would keep an enemy glowing into the next fight.
    for (const Flash& f : _flashes)
        if (f.outline && !f.outline->isDestroyed()) Unlit(*f.outline);
}

// Draws from _random, which Build seeds before any builder runs.
float BoosterEffect::Range(float a, float b) { return std::uniform_real_distribution<float>(a, b)(_random); }

// A random point on the ground rectangle of the formation; the y of _halfExtent is the reach along
// world Z.
Vector3 BoosterEffect::InFormation() {
    return _centre + Vector3(Range(-_halfExtent.x, _halfExtent.x), 0.0f, Range(-_halfExtent.y, _halfExtent.y));
}

// Gathers targets and the formation's bounds, runs the builder for the kind, then applies the
// first frame. The builders rely on _targets, _centre and _halfExtent, so the gathering has to
// come first.
void BoosterEffect::Build() {
    // The same kind on the same frame number gives the same layout; frame 100 with kind 2 seeds
    // 3103.
    _random.seed(static_cast<unsigned>(scene().frameCount() * 31 + static_cast<int>(kind) + 1));
    EnemyManager* enemies = scene().Find<EnemyManager>();
    // Inverted bounds: the first tile replaces both, and with no tile lo stays above hi, which the
    // test further down uses to keep the existing centre and extent.
    Vector3 lo(1e9f), hi(-1e9f);
    if (enemies) {
        for (Tile* tile : enemies->tiles()) {
            if (!tile) continue;
            const Vector3 p = tile->transform().position();
            // Every tile counts towards the bounds, even an empty one, so the area covered does
            // not shrink as enemies fall.
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            for (Soldier* soldier : tile->soldiers) {
                if (!soldier || !soldier->gameObject().activeInHierarchy()) continue;
                _targets.push_back(soldier->transform().position());
                Outline* rim = nullptr;
                // With several active models the last one that has an outline wins; with none rim
                // stays null.
                for (SoldierObject* model : soldier->soldierObjects)
                    if (model && model->gameObject().activeInHierarchy() && model->outline) rim = model->outline;
                // Pushed even when null, so that _targetOutlines keeps the same indices as
                // _targets, which FlashTargets relies on.
                _targetOutlines.push_back(rim);
            }
        }
    }
    if (lo.x <= hi.x) {
        _centre = Vector3((lo.x + hi.x) * 0.5f, 0.0f, (lo.z + hi.z) * 0.5f);
        // Half the span plus a margin of 0.6, with a floor for small formations. Tiles from x -2
        // to 2 give 2.6; a single tile would give 0.6 and is raised to 1.5 across and 1.0 in
        // depth.
        _halfExtent = Vector2(std::max(1.5f, (hi.x - lo.x) * 0.5f + 0.6f), std::max(1.0f, (hi.z - lo.z) * 0.5f + 0.6f));
    }
    switch (kind) {
        case Kind::ArrowRain: BuildArrowRain(); break;
        case Kind::Fireball: BuildFireball(); break;
        case Kind::Lightning: BuildLightning(); break;
        case Kind::Meteors: BuildMeteors(); break;
        case Kind::Earthquake: BuildEarthquake(); break;
    }
    // Places the pieces and hides those not yet due right away, so none is seen at its creation
    // pose before the next update.
    Update();
}

// Makes a mesh object under the given parent, or under the effect itself, and records it. The
// reference returned points into _pieces and dies when another piece is added, so callers finish
// one piece before asking for the next.
BoosterEffect::Piece& BoosterEffect::AddPiece(MeshRef mesh, const Color& color, bool unlit, Object* parent) {
    Object* o = scene().CreateObject("", parent ? parent : &gameObject());
    auto* r = o->AddComponent<MeshRenderer>(std::move(mesh));
    r->material().color = color;
    r->material().unlit = unlit;
    r->castShadows = false;
    Piece p;
    p.object = o;
    p.renderer = r;
    p.color = color;
    _pieces.push_back(p);
    return _pieces.back();
}

// Under a parent the position is local, so the emitter rides along; otherwise it is a world
// position. The object starts inactive and Update wakes it at its start time.
BoosterEffect::Burst& BoosterEffect::AddBurst(const Vector3& at, float start, float stop, float rate, const Color& color,
                                              float speed, float size, float lifetime, float spread,
                                              const Vector3& gravity, Object* parent) {
    Object* o = scene().CreateObject("", parent ? parent : &gameObject());
    if (parent) {
        o->transform().SetLocalPosition(at);
    } else {
        o->transform().SetPosition(at);
    }
    auto* e = o->AddComponent<ParticleEmitter>();
    e->rate = rate;
    e->color = color;
    e->speed = speed;
    e->size = size;
    e->lifetime = lifetime;
    e->spreadAngle = spread;
    e->gravity = gravity;
    e->maxParticles = 160;
    o->SetActive(false);
    _bursts.push_back(Burst{e, start, stop, rate});
    return _bursts.back();
}

// Gives every target a swelling glow and, where it has an outline, a rim flash. A time in
// perTarget wins over at for the same index; missing entries fall back to at and surplus ones are
// ignored.
void BoosterEffect::FlashTargets(float at, const Color& color, const std::vector<float>& perTarget) {
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        const float when = i < perTarget.size() ? perTarget[i] : at;
        Piece& glow = AddPiece(Shared("ball"), Color(color.r, color.g, color.b, 0.55f), true);
        glow.from = glow.to = _targets[i] + Vector3(0.0f, 1.1f, 0.0f);
        glow.appear = when;
        glow.growStart = when;
        glow.growEnd = when + 0.35f;
        glow.scaleFrom = Vector3(0.4f);
        glow.scaleTo = Vector3(1.5f);
        glow.fadeStart = when + 0.05f;
        glow.fadeEnd = when + 0.45f;
        if (Outline* rim = _targetOutlines[i]) _flashes.push_back(Flash{rim, when});
    }
}

// A ball swelling to radius and a flat ring running out to 1.8 times that along the ground; a
// radius of 2.2 sends the ring to 3.96. The ball's settings are complete before the ring is added,
// which may move the list.
void BoosterEffect::Blast(const Vector3& at, float time, float radius, const Color& color, const Color& ring) {
    Piece& ball = AddPiece(Shared("ball"), Color(color.r, color.g, color.b, 0.75f), true);
    ball.from = ball.to = at + Vector3(0.0f, 0.3f, 0.0f);
    ball.appear = ball.growStart = time;
    ball.growEnd = time + 0.45f;
    ball.scaleFrom = Vector3(radius * 0.2f);
    ball.scaleTo = Vector3(radius);
    ball.fadeStart = time + 0.1f;
    ball.fadeEnd = time + 0.6f;
    Piece& wave = AddPiece(Shared("disc"), Color(ring.r, ring.g, ring.b, 0.6f), true);
    wave.from = wave.to = at + Vector3(0.0f, 0.06f, 0.0f);
    wave.appear = wave.growStart = time;
    wave.growEnd = time + 0.55f;
    wave.scaleFrom = Vector3(radius * 0.3f, 1.0f, radius * 0.3f);
    wave.scaleTo = Vector3(radius * 1.8f, 1.0f, radius * 1.8f);
    wave.fadeStart = time;
    wave.fadeEnd = time + 0.6f;
}

void BoosterEffect::Scorch(const Vector3& at, float radius, const Color& color, float time) {
    // A burnt patch on the ground where a strike landed, fading with the effect.
    Piece& mark = AddPiece(Shared("disc"), color, true);
    // Raised slightly so that it does not flicker against the ground, and kept just under the
    // blast ring at 0.06.
    mark.from = mark.to = at + Vector3(0.0f, 0.05f, 0.0f);
    mark.scaleFrom = mark.scaleTo = Vector3(radius, 1.0f, radius);
    mark.appear = time;
    // Counted from the start of the effect, not from the strike, so all marks fade together. The
    // latest strike, the seventh meteor, lands at 1.34, well before this.
    mark.fadeStart = 1.9f;
    mark.fadeEnd = 2.45f;
}

void BoosterEffect::BuildArrowRain() {
    // A volley from behind the player's army: steep, fast, and thick over every enemy.
    const int count = 54;
    std::vector<float> hits;
    for (int i = 0; i < count; ++i) {
        // The first arrows go two to an enemy, cycling through the targets, and the rest scatter
        // over the formation. Nine enemies take 18 arrows and leave 36 to scatter; from 27 enemies
        // on, every arrow is aimed.
        Vector3 to = i < static_cast<int>(_targets.size()) * 2 && !_targets.empty()
                         ? _targets[static_cast<std::size_t>(i) % _targets.size()] +
                               Vector3(Range(-0.5f, 0.5f), Range(0.5f, 1.4f), Range(-0.5f, 0.5f))
                         : InFormation() + Vector3(0.0f, 0.35f, 0.0f);
        const Vector3 from = to + Vector3(Range(-1.0f, 1.0f), 11.0f, -4.5f);
        Piece& arrow = AddPiece(Shared("arrow"), Color(1.0f), false);
        arrow.from = from;
        arrow.to = to;
        // Launches spread over 0.55 seconds with a flight of 0.32, so arrows land between 0.32 and
        // 0.87 and stay stuck until their own fade.
        arrow.start = arrow.appear = Range(0.0f, 0.55f);
        arrow.end = arrow.start + 0.32f;
        arrow.fadeStart = 1.7f + Range(0.0f, 0.3f);
        arrow.fadeEnd = arrow.fadeStart + 0.4f;
        // Set once, since the path is straight and Update changes only position and scale.
        arrow.object->transform().SetLocalRotation(Math::LookRotation(to - from));
        arrow.object->transform().SetLocalScale(Vector3(1.3f));
    }
    // Staggers the flashes by 0.02 in groups of five, so the enemies do not blink as one: target 7
    // flashes at 0.34.
    for (std::size_t i = 0; i < _targets.size(); ++i) hits.push_back(0.3f + 0.02f * static_cast<float>(i % 5));
    FlashTargets(0.3f, Color(1.0f, 0.95f, 0.8f, 1.0f), hits);
    for (int i = 0; i < 4; ++i)
        AddBurst(InFormation() + Vector3(0.0f, 0.1f, 0.0f), 0.3f + 0.1f * static_cast<float>(i), 0.7f, 50.0f, kEarth,
                 2.2f, 0.18f, 0.7f, 70.0f, Vector3(0.0f, -4.0f, 0.0f));
}

void BoosterEffect::BuildFireball() {
    // One great ball of fire out of the sky onto the middle of the formation.
    const Vector3 impact = _centre + Vector3(0.0f, 0.6f, 0.0f);
    const Vector3 from = impact + Vector3(-5.0f, 13.0f, -6.0f);
    const float land = 0.5f;
    Object* ballRoot = scene().CreateObject("", &gameObject());
    // Added directly because the carrier has no mesh; Update moves it and skips its colour.
    // ballRoot is kept separately, since this reference is no longer valid once AddPiece grows the
    // list.
    Piece& carrier = _pieces.emplace_back();
    carrier.object = ballRoot;
    carrier.from = from;
    carrier.to = impact;
    carrier.start = 0.0f;
    carrier.end = land;
    carrier.fadeStart = land;
    // Ends just after landing. The carrier is then switched off, and everything parented to it
    // goes too, leaving the blast to take over.
    carrier.fadeEnd = land + 0.01f;
    // A hot core in layers of flame, with fire and smoke streaming behind.
    const struct {
        Color color;
        float scale;
        bool flicker;
    } layers[] = {{Color(1.0f, 0.50f, 0.08f, 0.35f), 2.5f, true},
                  {Color(1.0f, 0.32f, 0.05f, 0.65f), 1.8f, true},
                  {Color(1.0f, 0.78f, 0.30f, 1.0f), 1.15f, false}};
    for (const auto& layer : layers) {
        Piece& p = AddPiece(Shared("ball"), layer.color, true, ballRoot);
        p.scaleFrom = p.scaleTo = Vector3(layer.scale);
        p.flicker = layer.flicker;
        p.fadeStart = land;
        p.fadeEnd = land + 0.01f;
    }
    AddBurst(Vector3(0.0f), 0.0f, land, 160.0f, kFlame, 2.0f, 0.75f, 0.45f, 50.0f, Vector3(0.0f, 3.0f, 0.0f), ballRoot);
    AddBurst(Vector3(0.0f), 0.0f, land, 90.0f, kEmber, 2.5f, 0.5f, 0.4f, 70.0f, Vector3(0.0f, 2.0f, 0.0f), ballRoot);
    AddBurst(Vector3(0.0f), 0.0f, land, 50.0f, kSmoke, 1.0f, 0.6f, 0.8f, 60.0f, Vector3(0.0f, 1.5f, 0.0f), ballRoot);

    // The larger half extent sets the size, so the blast covers the formation: extents of 2.6 and
    // 1.6 give a radius of 3.12.
    Blast(_centre, land, std::max(_halfExtent.x, _halfExtent.y) * 1.2f, kFlame, kFlameCore);
    AddBurst(_centre, land, land + 0.25f, 500.0f, kFlame, 8.0f, 0.4f, 0.9f, 80.0f, Vector3(0.0f, -5.0f, 0.0f));
    AddBurst(_centre, land, land + 0.25f, 300.0f, kEmber, 6.0f, 0.3f, 1.1f, 85.0f, Vector3(0.0f, -6.0f, 0.0f));
    AddBurst(_centre, land + 0.1f, land + 0.6f, 120.0f, kSmoke, 2.5f, 0.7f, 1.4f, 60.0f, Vector3(0.0f, 1.0f, 0.0f));
    // Flames licking round every enemy the blast reached.
    for (const Vector3& t : _targets)
        AddBurst(t + Vector3(0.0f, 0.2f, 0.0f), land + 0.05f, land + 0.9f, 40.0f, kFlame, 1.8f, 0.3f, 0.5f, 25.0f,
                 Vector3(0.0f, 2.0f, 0.0f));
    FlashTargets(land, Color(1.0f, 0.7f, 0.3f, 1.0f));
}

void BoosterEffect::BuildLightning() {
    // A bolt out of the sky onto every enemy, one after the other.
    std::vector<float> hits;
    // A copy, so the random points used when there are no enemies give the bolts somewhere to
    // strike without becoming targets that flash.
    std::vector<Vector3> points = _targets;
    if (points.empty())
        for (int i = 0; i < 5; ++i) points.push_back(InFormation());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Strikes follow one another by 0.06, starting over after eight, so a large army does not
        // prolong the effect: every bolt falls between 0.05 and 0.52.
        const float when = 0.05f + 0.06f * static_cast<float>(i % 8) + Range(0.0f, 0.05f);
        hits.push_back(when);
        const Vector3 ground = points[i] + Vector3(0.0f, 0.8f, 0.0f);
        Vector3 prev = ground + Vector3(Range(-1.5f, 1.5f), 12.0f, Range(-1.0f, 1.0f));
        const int segments = 8;
        const Vector3 top = prev;
        for (int s = 1; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            // Each joint is offset from the straight line, not from the previous joint, so the
            // zigzag never drifts away. The last joint gets no offset and the bolt ends exactly
            // over its target.
            Vector3 next = glm::mix(top, ground, u);
            if (s < segments) next += Vector3(Range(-0.7f, 0.7f), 0.0f, Range(-0.5f, 0.5f));
            const Vector3 mid = (prev + next) * 0.5f;
            const float length = glm::length(next - prev);
            for (int layer = 0; layer < 2; ++layer) {
                Piece& seg = AddPiece(Shared("beam"), layer == 0 ? kBoltGlow : kBolt, true);
                seg.from = seg.to = mid;
                const float thick = layer == 0 ? 0.42f : 0.13f;
                // Length goes on Z, which the rotation below points along the segment; centred on
                // mid, the beams meet end to end.
                seg.scaleFrom = seg.scaleTo = Vector3(thick, thick, length);
                seg.appear = when;
                seg.fadeStart = when + 0.25f;
                seg.fadeEnd = when + 0.5f;
                seg.flicker = true;
                seg.object->transform().SetLocalRotation(Math::LookRotation(next - prev));
            }
            prev = next;
        }
        AddBurst(ground, when, when + 0.12f, 260.0f, kBolt, 5.0f, 0.14f, 0.45f, 80.0f, Vector3(0.0f, -8.0f, 0.0f));
        Scorch(points[i], 0.8f, Color(0.1f, 0.1f, 0.14f, 0.7f), when);
    }
    FlashTargets(0.05f, Color(0.75f, 0.9f, 1.0f, 1.0f), hits);
}

void BoosterEffect::BuildMeteors() {
    // Burning rocks slanting down across the formation, each bursting where it lands.
    std::vector<Vector3> impacts;
    // Takes every second enemy, at most six, then fills up to seven with random points. Nine
    // enemies give targets 0, 2, 4, 6 and 8 plus two random impacts; no enemies give seven random
    // ones.
    for (std::size_t i = 0; i < _targets.size() && impacts.size() < 6; i += 2) impacts.push_back(_targets[i]);
    while (impacts.size() < 7) impacts.push_back(InFormation());
    std::vector<float> hits(_targets.size(), 1.0f);
    for (std::size_t i = 0; i < impacts.size(); ++i) {
        // A rock leaves every 0.14 seconds and flies for 0.5, so impacts run from 0.5 to 1.34.
        const float start = 0.14f * static_cast<float>(i);
        const float land = start + 0.5f;
        const Vector3 impact = impacts[i] + Vector3(0.0f, 0.4f, 0.0f);
        Object* carrierObject = scene().CreateObject("", &gameObject());
        Piece& carrier = _pieces.emplace_back();
        carrier.object = carrierObject;
        carrier.from = impact + Vector3(6.0f, 14.0f, 3.0f);
        carrier.to = impact;
        carrier.start = carrier.appear = start;
        carrier.end = land;
        carrier.fadeStart = land;
        carrier.fadeEnd = land + 0.01f;
        const float size = Range(0.55f, 0.8f);
        // The rock and its fire get no path of their own: they ride the carrier, and stay hidden
        // with it until its start.
        Piece& rock = AddPiece(Shared("rock"), kRock, false, carrierObject);
        rock.scaleFrom = rock.scaleTo = Vector3(size);
        rock.fadeStart = land;
        rock.fadeEnd = land + 0.01f;
        Piece& fire = AddPiece(Shared("ball"), Color(kFlame.r, kFlame.g, kFlame.b, 0.5f), true, carrierObject);
        fire.scaleFrom = fire.scaleTo = Vector3(size * 1.45f);
        fire.flicker = true;
        fire.fadeStart = land;
        fire.fadeEnd = land + 0.01f;
        AddBurst(Vector3(0.0f), start, land, 80.0f, kFlame, 1.2f, 0.4f, 0.45f, 40.0f, Vector3(0.0f, 1.0f, 0.0f),
                 carrierObject);
        AddBurst(Vector3(0.0f), start, land, 40.0f, kSmoke, 0.8f, 0.45f, 0.9f, 40.0f, Vector3(0.0f, 1.0f, 0.0f),
                 carrierObject);
        Blast(impacts[i], land, 2.2f, kFlame, kEmber);
        AddBurst(impacts[i], land, land + 0.15f, 400.0f, kEarth, 6.0f, 0.25f, 0.9f, 60.0f, Vector3(0.0f, -9.0f, 0.0f));
        Scorch(impacts[i], 1.3f, Color(0.12f, 0.08f, 0.06f, 0.8f), land);
        // The enemies nearest this impact flash with it.
        for (std::size_t t = 0; t < _targets.size(); ++t)
            if (glm::distance(_targets[t], impacts[i]) < 2.4f) hits[t] = std::min(hits[t], land);
    }
    // Enemies out of every rock's reach, or reached only by one landing later, flash at 0.8, so
    // none waits longer than that.
    for (float& h : hits) h = std::min(h, 0.8f);
    FlashTargets(0.6f, Color(1.0f, 0.6f, 0.25f, 1.0f), hits);
}

void BoosterEffect::BuildEarthquake() {
    // The ground heaves under the enemy: the view rumbles, cracks run across the formation glowing
    // from below, rubble jumps and dust rises.
    if (CameraShakeManager* shake = CameraShakeManager::Instance()) shake->CameraShake(1.3f, 0.18f);
    const int cracks = 7;
    for (int c = 0; c < cracks; ++c) {
        // Seven cracks fan out about 51 degrees apart, each turned at random by up to 0.25
        // radians, so they look uneven yet cover all sides.
        const float angle = static_cast<float>(c) / cracks * Math::kTwoPi + Range(-0.25f, 0.25f);
        Vector3 prev = _centre + Vector3(0.0f, 0.05f, 0.0f);
        const float reach = std::max(_halfExtent.x, _halfExtent.y) + 1.0f;
        const int steps = 5;
        for (int s = 1; s <= steps; ++s) {
            const float r = reach * static_cast<float>(s) / steps;
            const float a = angle + Range(-0.3f, 0.3f);
            const Vector3 next = _centre + Vector3(std::cos(a) * r, 0.05f, std::sin(a) * r * 0.8f);
            const Vector3 mid = (prev + next) * 0.5f;
            const float length = glm::length(next - prev);
            // Segments open from the centre outwards, from 0.17 for the first to 0.53 for the
            // fifth, which makes the crack appear to run.
            const float when = 0.08f + 0.09f * static_cast<float>(s);
            for (int layer = 0; layer < 2; ++layer) {
                Piece& seg = AddPiece(Shared("beam"), layer == 0 ? kCrack : kLava, layer == 1);
                // Narrows with distance: the dark layer goes from about 0.37 wide at the first
                // step to 0.20 at the fifth.
                const float w = (layer == 0 ? 0.34f : 0.12f) * (1.2f - 0.12f * static_cast<float>(s));
                // The lava lies 0.03 above the dark layer; at the same height the two faces would
                // flicker through each other.
                seg.from = seg.to = mid + Vector3(0.0f, layer == 0 ? 0.0f : 0.03f, 0.0f);
                seg.appear = seg.growStart = when;
                seg.growEnd = when + 0.12f;
                // Only the length grows, from almost nothing to the full segment, spreading both
                // ways from its middle.
                seg.scaleFrom = Vector3(w, 0.05f, 0.01f);
                seg.scaleTo = Vector3(w, 0.05f, length);
                seg.fadeStart = 1.9f;
                seg.fadeEnd = 2.45f;
                seg.object->transform().SetLocalRotation(Math::LookRotation(next - prev));
            }
            prev = next;
        }
    }
    for (int i = 0; i < 26; ++i) {
        Piece& chunk = AddPiece(Shared("rock"), i % 2 ? kEarth : kRock, false);
        const Vector3 at = InFormation();
        chunk.from = at;
        chunk.to = at + Vector3(Range(-1.2f, 1.2f), 0.0f, Range(-1.2f, 1.2f));
        chunk.start = chunk.appear = 0.15f + Range(0.0f, 0.7f);
        chunk.end = chunk.start + 0.6f;
        // The height of the arc's peak; a value above zero makes Update throw the piece in a
        // parabola instead of speeding it up along a line.
        chunk.hop = Range(1.2f, 2.8f);
        chunk.scaleFrom = chunk.scaleTo = Vector3(Range(0.15f, 0.32f));
        chunk.fadeStart = 1.9f;
        chunk.fadeEnd = 2.4f;
    }
    for (int i = 0; i < 5; ++i)
        AddBurst(InFormation(), 0.15f + 0.12f * static_cast<float>(i), 1.3f, 45.0f, Color(0.62f, 0.5f, 0.36f, 0.8f),
                 1.6f, 0.6f, 1.2f, 70.0f, Vector3(0.0f, 0.6f, 0.0f));
    std::vector<float> hits;
    for (std::size_t i = 0; i < _targets.size(); ++i) hits.push_back(0.2f + 0.04f * static_cast<float>(i % 6));
    FlashTargets(0.2f, Color(1.0f, 0.85f, 0.55f, 1.0f), hits);
}

// Works out each piece, burst and flash afresh from the clock, so a long frame skips ahead without
// upsetting the timing.
void BoosterEffect::Update() {
    if (!_built) return;
    _time += scene().deltaTime();
    const float t = _time;
    for (Piece& p : _pieces) {
        const bool shown = t >= p.appear && t < p.fadeEnd;
        if (p.object->activeSelf() != shown) p.object->SetActive(shown);
        if (!shown) continue;
        // Without a travel window the piece sits at its end point; the test also avoids dividing
        // by zero.
        const float travel = p.end > p.start ? Clamp01((t - p.start) / (p.end - p.start)) : 1.0f;
        // Squaring makes falling things gather speed: halfway through the time they have covered a
        // quarter of the path.
        Vector3 at = glm::mix(p.from, p.to, travel * travel);
        if (p.hop > 0.0f) {
            at = glm::mix(p.from, p.to, travel);
            // Zero at both ends and equal to hop in the middle: a hop of 2 gives 1.5 at a quarter
            // of the way.
            at.y += p.hop * 4.0f * travel * (1.0f - travel);
        }
        if (p.object->transform().parent() == &transform()) {
            // Paths are in world space. In the other case, a piece under a carrier with both ends
            // at zero is left alone, since placing it would pin it to the world origin instead of
            // letting it ride.
            p.object->transform().SetPosition(at);
        } else if (p.from != Vector3(0.0f) || p.to != Vector3(0.0f)) {
            p.object->transform().SetPosition(at);
        }
        // With no growth window the piece takes its final scale at once.
        const float grow = p.growEnd > p.growStart ? Smooth(Clamp01((t - p.growStart) / (p.growEnd - p.growStart))) : 1.0f;
        p.object->transform().SetLocalScale(glm::mix(p.scaleFrom, p.scaleTo, grow));
        if (p.renderer) {
            float alpha = p.color.a;
            if (p.fadeEnd > p.fadeStart) alpha *= 1.0f - Clamp01((t - p.fadeStart) / (p.fadeEnd - p.fadeStart));
            // Swings between 0.3 and 1 of the alpha; the piece's index shifts the phase, so
            // neighbouring layers do not pulse together.
            if (p.flicker) alpha *= 0.65f + 0.35f * std::sin(t * 60.0f + static_cast<float>(&p - _pieces.data()));
            Color c = p.color;
            // A solid piece that fades goes see-through only while it fades.
            c.a = alpha >= 0.999f ? 1.0f : std::max(alpha, 0.0f);
            p.renderer->material().color = c;
        }
    }
    for (Burst& b : _bursts) {
        const bool on = t >= b.start;
        if (b.emitter->gameObject().activeSelf() != on) b.emitter->gameObject().SetActive(on);
        // Past its stop time the emitter makes no more particles but stays active, so those in the
        // air can live out their time.
        b.emitter->rate = t < b.stop ? b.rate : 0.0f;
    }
    for (Flash& f : _flashes) {
        if (!f.outline || f.outline->isDestroyed() || t < f.start) continue;
        const float u = Clamp01((t - f.start) / 0.55f);
        if (u >= 1.0f) {
            // The width test keeps a rim that is already out from being refreshed every frame.
            if (f.outline->width > 0.0f) Unlit(*f.outline);
            continue;
        }
        // Jumps to 11 and narrows towards 2 over 0.55 seconds, 6.5 at the halfway point, before
        // Unlit takes it to zero.
        f.outline->width = 9.0f * (1.0f - u) + 2.0f;
        f.outline->color = Color(1.0f, 1.0f, 0.92f, 1.0f);
        f.outline->Refresh();
    }
}
