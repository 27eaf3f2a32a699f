#include "scenes/Models.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/graphics/BlobShadow.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkyBackground.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "presentation/ScrollMaterialOffset.h"
#include "scenes/Palette.h"
#include "scenes/ProceduralPose.h"

namespace Models {
namespace {

// The colours of the models, in the palette of the screens: saturated team colours, warm skin and
// wood, cool metals that brighten with the level, gold for the best.
const Color kBlue{0.20f, 0.44f, 0.88f, 1.0f};
const Color kRed{0.86f, 0.24f, 0.20f, 1.0f};
const Color kSkin{0.97f, 0.78f, 0.62f, 1.0f};
const Color kLeather{0.55f, 0.34f, 0.19f, 1.0f};
const Color kWood{0.64f, 0.44f, 0.25f, 1.0f};
const Color kIron{0.60f, 0.62f, 0.67f, 1.0f};
const Color kSteel{0.80f, 0.84f, 0.90f, 1.0f};
const Color kDarkSteel{0.36f, 0.37f, 0.44f, 1.0f};
const Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
const Color kEye{0.10f, 0.09f, 0.12f, 1.0f};
const Color kWhite{0.96f, 0.96f, 0.94f, 1.0f};

Color Shade(const Color& c, float k) { return Color(glm::min(Vector3(c) * k, Vector3(1.0f)), c.a); }

Vector3 Deg(float x, float y = 0.0f, float z = 0.0f) { return Vector3(x, y, z); }

MeshRef Cached(const std::string& key, const std::function<Mesh()>& build) {
    static std::map<std::string, MeshRef> cache;
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    MeshRef m = std::make_shared<const Mesh>(build());
    cache.emplace(key, m);
    return m;
}

// Meshes shared while something shows them and freed once nothing does: a battlefield's ground and
// scenery are close to a megabyte of faces, and only the field in play (and, for a moment, the
// pictures of the fields) needs them.
MeshRef SharedWhileShown(const std::string& key, const std::function<Mesh()>& build) {
    static std::map<std::string, std::weak_ptr<const Mesh>> shown;
    std::weak_ptr<const Mesh>& slot = shown[key];
    if (MeshRef m = slot.lock()) return m;
    MeshRef m = std::make_shared<const Mesh>(build());
    slot = m;
    return m;
}

Object* Part(Scene& scene, Object* parent, MeshRef mesh, const Vector3& position = Vector3(0.0f),
             const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
    Object* o = scene.CreateObject("", parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalRotation(Math::Euler(euler));
    o->transform().SetLocalScale(scale);
    if (mesh) o->AddComponent<MeshRenderer>(std::move(mesh));
    return o;
}

// A box from one point to another (limbs of bows, horns, bones of wings).
void Beam(Mesh& m, const Vector3& a, const Vector3& b, float thickness, const Color& c) {
    const Vector3 d = b - a;
    const float len = glm::length(d);
    if (len < 1e-5f) return;
    m.Append(Mesh::Box(Vector3(thickness, thickness, len), c), (a + b) * 0.5f, Math::LookRotation(d));
}

// A flat shape seen from both sides (wings, flags).
void TwoSided(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    m.AddFace(a, b, c, color);
    m.AddFace(a, c, b, Shade(color, 0.85f));
}

// A frustum lying along +Z instead of +Y.
Mesh Along(const Mesh& upright) {
    Mesh m;
    m.Append(upright, Vector3(0.0f), Math::Euler(Deg(90.0f)));
    return m;
}

struct Look {
    Color team;
    Color teamDark;
    Color metal;
    // The level's own colour on the belt and round the head, seen from behind as from the front.
    Color trim;
};

Look LookOf(int level, Models::Side side) {
    Look l;
    l.team = side == Side::Player ? kBlue : kRed;
    l.teamDark = Shade(l.team, 0.62f);
    l.metal = level >= 10 ? kGold : level >= 7 ? kSteel : level >= 3 ? kIron : kLeather;
    l.trim = Palette::LevelTier(level);
    return l;
}

// A level-1 soldier stands about as tall as its body (2 units); a level-10 one a good head taller.
float SizeOf(int level) { return 1.04f + 0.045f * static_cast<float>(std::clamp(level, 1, 10) - 1); }

std::string Key(const char* what, int level, Side side) {
    return std::string(what) + "." + std::to_string(level) + (side == Side::Player ? ".p" : ".e");
}

// How finely a soldier's round parts are cut. The fine model shows wherever the camera shows a
// soldier large (its portrait, a big screen, a phone's own resolution); the coarse one where a head
// or a shield spans a dozen pixels and its facets cannot be counted: fewer sides to the round
// parts, a bow of fewer pieces. The boxes, the colours and every part's place are the same.
enum class Detail { Fine, Coarse };

int Sides(int fine, Detail d) {
    if (d == Detail::Fine) return fine;
    return std::min(fine, fine >= 8 ? 6 : 5);
}

const char* DetailKey(Detail d) { return d == Detail::Fine ? "" : ".coarse"; }

// A part of a soldier is drawn coarse while its bounding sphere spans fewer pixels than this: at
// the home board's and the fight's cameras on a 540 x 960 window the body spans about 50, at a
// phone's 1080 x 1920 about 100.
constexpr float kCoarseBelowPixels = 80.0f;

// ---- Foot soldiers -------------------------------------------------------------------------

// The skeleton both foot soldiers share: hips at the body pivot, legs hanging to the ground, arms
// at the shoulders. Lengths before the level's scale.
constexpr float kHipHeight = 0.70f;
const Vector3 kShoulder{0.36f, 0.52f, 0.0f};
const Vector3 kHip{0.14f, 0.0f, 0.0f};
const Vector3 kHand{0.0f, -0.47f, 0.0f};
constexpr float kGroundDrop = 0.06f;

Mesh Leg(const Look& l, int level) {
    Mesh m;
    m.Append(Mesh::Box(Vector3(0.2f, 0.62f, 0.24f), level >= 5 ? Shade(l.teamDark, 0.8f) : Shade(kLeather, 0.8f)),
             Vector3(0.0f, -0.31f, 0.0f));
    m.Append(Mesh::Box(Vector3(0.24f, 0.12f, 0.32f), level >= 4 ? l.metal : Shade(kLeather, 0.6f)),
             Vector3(0.0f, -0.64f, 0.04f));
    return m;
}

Mesh Arm(const Color& sleeve, const Color& hand) {
    Mesh m;
    m.Append(Mesh::Box(Vector3(0.15f, 0.44f, 0.16f), sleeve), Vector3(0.0f, -0.2f, 0.0f));
    m.Append(Mesh::Box(Vector3(0.15f, 0.15f, 0.15f), hand), kHand);
    return m;
}

// The head with its eyes, facing +Z.
void Head(Mesh& m, const Vector3& at, Detail d) {
    m.Append(Mesh::Sphere(0.22f, 3, Sides(7, d), kSkin), at);
    for (float x : {-0.08f, 0.08f})
        m.Append(Mesh::Quad(Vector2(0.05f, 0.07f), kEye), at + Vector3(x, 0.02f, 0.2f),
                 Math::Euler(Deg(0.0f, 180.0f, 0.0f)));
}

Mesh WarriorBody(int level, Side side, Detail d) {
    const Look l = LookOf(level, side);
    Mesh m;
    m.Append(Mesh::Box(Vector3(0.56f, 0.56f, 0.34f), l.team), Vector3(0.0f, 0.3f, 0.0f));
    m.Append(Mesh::Box(Vector3(0.6f, 0.13f, 0.38f), l.trim), Vector3(0.0f, 0.07f, 0.0f));
    if (level >= 5) {
        // A breastplate over the tunic, and a back plate.
        m.Append(Mesh::Box(Vector3(0.5f, 0.4f, 0.06f), l.metal), Vector3(0.0f, 0.36f, 0.18f));
        m.Append(Mesh::Box(Vector3(0.5f, 0.4f, 0.06f), Shade(l.metal, 0.9f)), Vector3(0.0f, 0.36f, -0.18f));
    }
    if (level >= 4) {
        for (float x : {-1.0f, 1.0f})
            m.Append(Mesh::Box(Vector3(0.24f, 0.12f, 0.3f), l.metal), Vector3(x * 0.34f, 0.6f, 0.0f),
                     Math::Euler(Deg(0.0f, 0.0f, -x * 12.0f)));
    }
    const Vector3 head(0.0f, 0.82f, 0.0f);
    Head(m, head, d);
    // A band of the level's colour round the brow, or round the rim of the helmet.
    m.Append(Mesh::Frustum(0.262f, 0.262f, 0.07f, Sides(8, d), l.trim, false),
             head + Vector3(0.0f, level >= 3 ? 0.03f : 0.07f, 0.0f));
    if (level >= 2 && level < 3) {
        m.Append(Mesh::Frustum(0.24f, 0.16f, 0.14f, Sides(8, d), kLeather), head + Vector3(0.0f, 0.08f, -0.01f));
    } else if (level >= 3) {
        // A helmet: a dome over the brow, with a nose guard from level 5.
        m.Append(Mesh::Frustum(0.245f, 0.2f, 0.16f, Sides(8, d), l.metal, false), head + Vector3(0.0f, 0.04f, 0.0f));
        m.Append(Mesh::Cone(0.2f, 0.16f, Sides(8, d), Shade(l.metal, 1.08f), false), head + Vector3(0.0f, 0.2f, 0.0f));
        if (level >= 5) m.Append(Mesh::Box(Vector3(0.05f, 0.16f, 0.04f), l.metal), head + Vector3(0.0f, 0.0f, 0.23f));
    }
    if (level >= 6) {
        // A crest along the helmet.
        m.Append(Mesh::Box(Vector3(0.06f, 0.16f, 0.36f), level >= 8 ? kGold : kRed),
                 head + Vector3(0.0f, 0.38f, -0.04f));
    }
    if (level >= 9) {
        for (float x : {-1.0f, 1.0f}) {
            Mesh horn = Mesh::Cone(0.06f, 0.3f, Sides(6, d), kWhite, false);
            m.Append(horn, head + Vector3(x * 0.2f, 0.16f, 0.0f), Math::Euler(Deg(0.0f, 0.0f, -x * 55.0f)));
        }
    }
    if (level >= 10) {
        for (int i = 0; i < 5; ++i) {
            const float a = Math::kPi * 2.0f * static_cast<float>(i) / 5.0f;
            m.Append(Mesh::Cone(0.05f, 0.14f, Sides(4, d), kGold, false),
                     head + Vector3(std::sin(a) * 0.15f, 0.3f, std::cos(a) * 0.15f));
        }
    }
    if (level >= 8) {
        // A cape down the back, the colour of the army.
        m.Append(Mesh::Box(Vector3(0.58f, 0.9f, 0.05f), l.teamDark), Vector3(0.0f, 0.12f, -0.22f),
                 Math::Euler(Deg(-8.0f)));
    }
    return m;
}

// The warrior's weapon in the right hand, pointing along +Z when the arm hangs.
void WarriorWeapon(Mesh& m, int level, Detail d) {
    const Vector3 h = kHand;
    const Color handle = level >= 10 ? Shade(kGold, 0.8f) : kWood;
    const Color blade = level >= 10 ? kGold : level >= 5 ? kSteel : kIron;
    switch (level) {
        case 1:
            m.Append(Along(Mesh::Frustum(0.04f, 0.09f, 0.6f, Sides(6, d), kWood)), h + Vector3(0, 0, -0.05f));
            break;
        case 4:
        case 7:
        case 9: {
            const float len = level == 4 ? 0.7f : level == 7 ? 0.85f : 1.0f;
            m.Append(Mesh::Box(Vector3(0.05f, 0.05f, len), handle), h + Vector3(0, 0, len * 0.5f - 0.1f));
            const Vector3 head = h + Vector3(0.0f, 0.0f, len - 0.2f);
            const Color axe = level == 9 ? kDarkSteel : blade;
            m.Append(Mesh::Wedge(Vector3(0.05f, 0.32f + 0.04f * static_cast<float>(level), 0.22f), axe),
                     head + Vector3(0.0f, 0.14f, 0.0f), Math::Euler(Deg(0.0f, 180.0f, 0.0f)));
            if (level >= 7)
                m.Append(Mesh::Wedge(Vector3(0.05f, 0.3f, 0.2f), axe), head + Vector3(0.0f, -0.14f, 0.0f),
                         Math::Euler(Deg(180.0f, 0.0f, 0.0f)));
            if (level == 9)
                m.Append(Mesh::Cone(0.04f, 0.2f, Sides(4, d), kGold), head + Vector3(0, 0, 0.18f),
                         Math::Euler(Deg(90.0f)));
            break;
        }
        case 6: {
            m.Append(Mesh::Box(Vector3(0.05f, 0.05f, 0.75f), handle), h + Vector3(0, 0, 0.25f));
            m.Append(Mesh::Box(Vector3(0.34f, 0.2f, 0.2f), kDarkSteel), h + Vector3(0, 0, 0.62f));
            m.Append(Mesh::Box(Vector3(0.36f, 0.05f, 0.22f), kGold), h + Vector3(0, 0, 0.62f));
            break;
        }
        default: {
            // Swords: longer and broader with the level.
            const float len = 0.45f + 0.07f * static_cast<float>(level);
            const float width = 0.06f + 0.006f * static_cast<float>(level);
            m.Append(Mesh::Box(Vector3(0.05f, 0.05f, 0.16f), kLeather), h + Vector3(0, 0, 0.0f));
            m.Append(Mesh::Box(Vector3(0.26f, 0.05f, 0.05f), level >= 8 ? kGold : kIron), h + Vector3(0, 0, 0.1f));
            m.Append(Mesh::Box(Vector3(width, 0.025f, len), blade), h + Vector3(0, 0, 0.12f + len * 0.5f));
            m.Append(Mesh::Wedge(Vector3(width, 0.025f, 0.1f), blade), h + Vector3(0, 0, 0.17f + len),
                     Math::Euler(Deg(0.0f, 0.0f, 0.0f)));
            break;
        }
    }
}

void Shield(Mesh& m, int level, const Look& l, Detail d) {
    if (level < 3) return;
    const Vector3 at = kHand + Vector3(-0.1f, 0.12f, 0.06f);
    const Quaternion sideways = Math::Euler(Deg(0.0f, 0.0f, 90.0f));
    if (level < 7) {
        const float r = level >= 5 ? 0.26f : 0.21f;
        m.Append(Mesh::Cylinder(r, 0.05f, Sides(10, d), level >= 5 ? l.team : kWood), at + Vector3(0.025f, 0, 0),
                 sideways);
        m.Append(Mesh::Cylinder(r * 0.35f, 0.04f, Sides(8, d), l.metal), at + Vector3(-0.02f, 0, 0), sideways);
        if (level >= 5)
            m.Append(Mesh::Cylinder(r + 0.02f, 0.03f, Sides(10, d), l.metal), at + Vector3(0.04f, 0, 0), sideways);
    } else {
        // A kite shield with the army's colour and a golden boss.
        m.Append(Mesh::Box(Vector3(0.05f, 0.4f, 0.36f), l.team), at + Vector3(0.0f, 0.06f, 0.0f));
        m.Append(Mesh::Wedge(Vector3(0.05f, 0.2f, 0.36f), l.team), at + Vector3(0.0f, -0.24f, 0.0f),
                 Math::Euler(Deg(90.0f, 0.0f, 0.0f)));
        m.Append(Mesh::Box(Vector3(0.06f, 0.44f, 0.05f), kGold), at + Vector3(-0.01f, 0.02f, 0.0f));
        m.Append(Mesh::Box(Vector3(0.06f, 0.05f, 0.3f), kGold), at + Vector3(-0.01f, 0.1f, 0.0f));
    }
}

Mesh ArcherBody(int level, Side side, Detail d) {
    const Look l = LookOf(level, side);
    const Color tunic = Shade(l.team, 1.12f);
    Mesh m;
    m.Append(Mesh::Box(Vector3(0.52f, 0.54f, 0.32f), tunic), Vector3(0.0f, 0.3f, 0.0f));
    m.Append(Mesh::Box(Vector3(0.56f, 0.12f, 0.36f), l.trim), Vector3(0.0f, 0.06f, 0.0f));
    // A leather strap across the chest holds the quiver on the back.
    m.Append(Mesh::Box(Vector3(0.08f, 0.7f, 0.36f), kLeather), Vector3(0.0f, 0.32f, 0.0f),
             Math::Euler(Deg(0, 0, 35.0f)));
    const Color quiver = level >= 8 ? Shade(kLeather, 0.7f) : kLeather;
    m.Append(Mesh::Cylinder(0.09f, 0.5f, Sides(6, d), quiver), Vector3(0.12f, 0.12f, -0.24f),
             Math::Euler(Deg(-15.0f, 0, -15.0f)));
    for (int i = 0; i < 3; ++i)
        m.Append(Mesh::Box(Vector3(0.05f, 0.12f, 0.02f), level >= 10 ? kGold : kWhite),
                 Vector3(0.16f + 0.04f * static_cast<float>(i - 1), 0.68f, -0.32f),
                 Math::Euler(Deg(-15.0f, 0, -15.0f)));
    if (level >= 4) {
        m.Append(Mesh::Box(Vector3(0.5f, 0.3f, 0.05f), level >= 7 ? l.metal : kLeather), Vector3(0.0f, 0.38f, 0.17f));
    }
    const Vector3 head(0.0f, 0.8f, 0.0f);
    Head(m, head, d);
    if (level < 5) {
        // A hood with a point at the back.
        m.Append(Mesh::Frustum(0.25f, 0.18f, 0.2f, Sides(8, d), l.teamDark, false),
                 head + Vector3(0.0f, 0.02f, -0.03f));
        m.Append(Mesh::Cone(0.18f, 0.22f, Sides(8, d), l.teamDark, false), head + Vector3(0.0f, 0.22f, -0.06f),
                 Math::Euler(Deg(-25.0f)));
        m.Append(Mesh::Frustum(0.265f, 0.265f, 0.07f, Sides(8, d), l.trim, false), head + Vector3(0.0f, 0.04f, -0.03f));
    } else {
        // A light helmet with a brim and a feather, then steel, then gold.
        const Color helm = level >= 9 ? kGold : level >= 7 ? kSteel : kLeather;
        m.Append(Mesh::Frustum(0.34f, 0.32f, 0.05f, Sides(10, d), l.trim), head + Vector3(0.0f, 0.1f, 0.0f));
        m.Append(Mesh::Frustum(0.23f, 0.14f, 0.2f, Sides(8, d), helm), head + Vector3(0.0f, 0.12f, 0.0f));
        m.Append(Mesh::Box(Vector3(0.04f, 0.36f, 0.1f), level >= 9 ? kRed : kWhite),
                 head + Vector3(0.15f, 0.38f, -0.1f), Math::Euler(Deg(-30.0f, 0, -12.0f)));
    }
    if (level >= 6) {
        // A cloak.
        m.Append(Mesh::Box(Vector3(0.54f, 0.8f, 0.04f), l.teamDark), Vector3(-0.05f, 0.18f, -0.2f),
                 Math::Euler(Deg(-6.0f)));
    }
    return m;
}

// The archer's bow in the left hand: its limbs run along the arm's local Z (upright when the arm
// points at the target) and curve back towards the archer.
void Bow(Mesh& m, int level, Detail d) {
    const float len = 0.7f + 0.05f * static_cast<float>(level);
    const float bend = 0.12f + 0.01f * static_cast<float>(level);
    const Color wood = level >= 10 ? kGold : level >= 7 ? Shade(kWood, 0.55f) : kWood;
    const float thick = 0.045f + 0.003f * static_cast<float>(level);
    // Its curve in six pieces, or three where it spans a few pixels.
    const int pieces = d == Detail::Fine ? 6 : 3;
    Vector3 prev;
    for (int i = 0; i <= pieces; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(pieces);
        const float z = (t - 0.5f) * len;
        // Recurved from level 7: the tips flick forward again.
        float y = bend * (1.0f - std::cos((t - 0.5f) * Math::kPi));
        if (level >= 7 && (t < 0.12f || t > 0.88f)) y -= 0.06f;
        const Vector3 p = kHand + Vector3(0.0f, y, z);
        if (i > 0) Beam(m, prev, p, thick, wood);
        prev = p;
    }
    const Vector3 top =
        kHand + Vector3(0.0f, bend * (1.0f - std::cos(0.5f * Math::kPi)) - (level >= 7 ? 0.06f : 0.0f), len * 0.5f);
    const Vector3 bottom(top.x, top.y, -top.z + 2.0f * kHand.z);
    Beam(m, top, Vector3(bottom.x, bottom.y, kHand.z - len * 0.5f), 0.012f, kWhite);
    m.Append(Mesh::Box(Vector3(0.07f, 0.07f, 0.12f), kLeather), kHand);
    if (level >= 10)
        for (float s : {-1.0f, 1.0f}) m.Append(Mesh::Sphere(0.04f, 2, 4, kRed), kHand + Vector3(0.0f, 0.0f, s * 0.12f));
}

void BuildFootSoldier(Scene& scene, Object* model, int level, Side side, bool archer) {
    level = std::clamp(level, 1, 10);
    const Look l = LookOf(level, side);
    const float size = SizeOf(level);
    const char* kind = archer ? "archer" : "warrior";
    const Color sleeve = level >= 6 ? l.metal : Shade(archer ? Shade(l.team, 1.12f) : l.team, 0.9f);
    auto body = [&](Detail d) {
        return Cached(Key(kind, level, side) + ".body" + DetailKey(d),
                      [&] { return archer ? ArcherBody(level, side, d) : WarriorBody(level, side, d); });
    };
    auto leftArm = [&](Detail d) {
        return Cached(Key(kind, level, side) + ".arm.l" + DetailKey(d), [&] {
            Mesh m = Arm(sleeve, kSkin);
            if (archer) {
                Bow(m, level, d);
            } else {
                Shield(m, level, l, d);
            }
            return m;
        });
    };
    auto rightArm = [&](Detail d) {
        return Cached(Key(kind, level, side) + ".arm.r" + DetailKey(d), [&] {
            Mesh m = Arm(sleeve, kSkin);
            if (!archer) WarriorWeapon(m, level, d);
            return m;
        });
    };
    // A part with round pieces carries its coarse copy, for where the camera shows it small.
    auto detailed = [](Object* part, MeshRef coarse) {
        auto* renderer = part->GetComponent<MeshRenderer>();
        if (coarse->indices().size() < renderer->mesh->indices().size()) {
            renderer->coarseMesh = std::move(coarse);
            renderer->coarseBelowPixels = kCoarseBelowPixels;
        }
        return part;
    };

    Object* bodyPart = detailed(
        Part(scene, model, body(Detail::Fine), Vector3(0.0f, kHipHeight * size, 0.0f), Vector3(0.0f), Vector3(size)),
        body(Detail::Coarse));
    MeshRef leg = Cached(Key(kind, level, side) + ".leg", [&] { return Leg(l, level); });
    Object* leftLeg = Part(scene, bodyPart, leg, Vector3(-kHip.x, 0.0f, 0.0f));
    Object* rightLeg = Part(scene, bodyPart, leg, Vector3(kHip.x, 0.0f, 0.0f));
    Object* leftArmPart =
        detailed(Part(scene, bodyPart, leftArm(Detail::Fine), Vector3(-kShoulder.x, kShoulder.y, kShoulder.z)),
                 leftArm(Detail::Coarse));
    Object* rightArmPart = detailed(Part(scene, bodyPart, rightArm(Detail::Fine), kShoulder), rightArm(Detail::Coarse));

    auto* shadow = model->AddComponent<BlobShadow>();
    shadow->radius = 0.55f * size;

    auto* pose = model->AddComponent<ProceduralPose>();
    pose->style = archer ? ProceduralPose::Style::Bow : ProceduralPose::Style::Melee;
    pose->body = &bodyPart->transform();
    pose->leftArm = &leftArmPart->transform();
    pose->rightArm = &rightArmPart->transform();
    pose->leftLeg = &leftLeg->transform();
    pose->rightLeg = &rightLeg->transform();
    pose->phase = static_cast<float>(level) * 0.37f + (archer ? 0.5f : 0.0f);
}

// ---- Dragons --------------------------------------------------------------------------------

Color DragonColour(int level) {
    static const Color colours[] = {{0.36f, 0.72f, 0.30f, 1.0f}, {0.22f, 0.66f, 0.58f, 1.0f},
                                    {0.25f, 0.48f, 0.85f, 1.0f}, {0.52f, 0.34f, 0.80f, 1.0f},
                                    {0.78f, 0.30f, 0.62f, 1.0f}, {0.85f, 0.32f, 0.20f, 1.0f},
                                    {0.62f, 0.12f, 0.14f, 1.0f}, {0.20f, 0.18f, 0.24f, 1.0f}};
    return colours[std::clamp(level, 1, 8) - 1];
}

Mesh DragonBody(int level) {
    const Color skin = DragonColour(level);
    const Color belly = level >= 8 ? kGold : Shade(Color(0.98f, 0.88f, 0.55f, 1.0f), 1.0f);
    const Color horn = level >= 8 ? kGold : kWhite;
    Mesh m;
    // The body lies along Z, the neck rises forward to the head, the tail trails behind.
    Mesh trunk;
    trunk.Append(Mesh::Capsule(0.42f, 1.5f, 7, skin), Vector3(0.0f, 0.0f, -0.75f), Math::Euler(Deg(90.0f)));
    m.Append(trunk);
    m.Append(Mesh::Box(Vector3(0.5f, 0.2f, 1.0f), belly), Vector3(0.0f, -0.3f, 0.0f));
    m.Append(Mesh::Frustum(0.26f, 0.18f, 0.7f, 6, skin, false), Vector3(0.0f, 0.1f, 0.55f), Math::Euler(Deg(40.0f)));
    const Vector3 head(0.0f, 0.72f, 1.05f);
    m.Append(Mesh::Box(Vector3(0.46f, 0.36f, 0.5f), skin), head);
    m.Append(Mesh::Box(Vector3(0.34f, 0.2f, 0.34f), Shade(skin, 1.1f)), head + Vector3(0.0f, -0.06f, 0.38f));
    m.Append(Mesh::Box(Vector3(0.3f, 0.06f, 0.3f), belly), head + Vector3(0.0f, -0.17f, 0.36f));
    for (float x : {-1.0f, 1.0f}) {
        m.Append(Mesh::Box(Vector3(0.08f, 0.1f, 0.06f), Color(1.0f, 0.85f, 0.1f, 1.0f)),
                 head + Vector3(x * 0.2f, 0.08f, 0.2f));
        m.Append(Mesh::Box(Vector3(0.03f, 0.1f, 0.065f), kEye), head + Vector3(x * 0.225f, 0.08f, 0.21f));
        m.Append(Mesh::Cone(0.07f, 0.3f + 0.03f * static_cast<float>(level), 5, horn, false),
                 head + Vector3(x * 0.14f, 0.16f, -0.12f), Math::Euler(Deg(-55.0f, 0.0f, -x * 15.0f)));
    }
    // The tail: narrowing pieces, then a spade.
    Vector3 prev(0.0f, 0.0f, -0.8f);
    float r = 0.26f;
    for (int i = 0; i < 4; ++i) {
        const Vector3 next = prev + Vector3(0.0f, 0.08f * static_cast<float>(i), -0.4f);
        const Vector3 d = next - prev;
        m.Append(Mesh::Frustum(r, r * 0.72f, glm::length(d), 5, skin, false), prev,
                 Math::LookRotation(d) * Math::Euler(Deg(90.0f)));
        prev = next;
        r *= 0.72f;
    }
    m.Append(Mesh::Wedge(Vector3(0.05f, 0.3f, 0.3f), horn), prev + Vector3(0.0f, 0.0f, -0.1f),
             Math::Euler(Deg(0, 0, 90.0f)));
    // Spikes along the back, more of them with every level.
    const int spikes = 3 + level;
    for (int i = 0; i < spikes; ++i) {
        const float z = 0.55f - 1.7f * static_cast<float>(i) / static_cast<float>(spikes);
        m.Append(Mesh::Cone(0.07f, 0.16f + 0.01f * static_cast<float>(level), 4, horn, false), Vector3(0.0f, 0.38f, z));
    }
    // Four short legs, tucked under as it hovers.
    for (float x : {-1.0f, 1.0f})
        for (float z : {-0.45f, 0.4f}) {
            m.Append(Mesh::Box(Vector3(0.2f, 0.4f, 0.22f), Shade(skin, 0.85f)), Vector3(x * 0.28f, -0.42f, z));
            m.Append(Mesh::Box(Vector3(0.18f, 0.08f, 0.24f), Shade(skin, 0.7f)), Vector3(x * 0.28f, -0.62f, z + 0.05f));
        }
    return m;
}

Mesh DragonWing(int level, float side) {
    const Color skin = DragonColour(level);
    const Color membrane = Shade(level >= 8 ? Color(0.55f, 0.1f, 0.12f, 1.0f) : skin, 1.25f);
    const float span = 1.1f + 0.09f * static_cast<float>(level);
    Mesh m;
    const Vector3 root(0.0f);
    const Vector3 elbow(side * span * 0.5f, 0.35f, 0.05f);
    const Vector3 tip(side * span, 0.15f, -0.2f);
    Beam(m, root, elbow, 0.08f, skin);
    Beam(m, elbow, tip, 0.06f, skin);
    const Vector3 fingers[] = {Vector3(side * span * 0.85f, -0.05f, -0.55f),
                               Vector3(side * span * 0.5f, -0.05f, -0.75f), Vector3(side * 0.12f, 0.0f, -0.6f)};
    Vector3 prev = tip;
    for (const Vector3& f : fingers) {
        TwoSided(m, elbow, prev, f, membrane);
        prev = f;
    }
    TwoSided(m, root, elbow, fingers[2], membrane);
    return m;
}

// ---- The battlefield ------------------------------------------------------------------------

// What grows or stands at the edges of a battlefield.
enum class Flora { Broadleaf, Pines, Cacti, Swamp, Ashen, Palms, Castle, Crystals };

// One battlefield look: the ground's palette, the scenery, the sky, the light, and the stream that
// flows across the far end (water, lava, the tide, a glowing spring).
struct Environment {
    Color groundLow, groundHigh, field;
    Color foliage, foliage2, trunk;
    Color rock;
    Color skyTop, skyHorizon;
    Color light, ambientSky, ambientGround;
    Flora flora;
    Color flow;
    float flowSpeed;
    bool flowGlows;
};

constexpr Color C(float r, float g, float b) { return Color(r, g, b, 1.0f); }

const Environment kEnvironments[] = {
    // Meadow: green hills, round trees, a blue river.
    {C(0.42f, 0.70f, 0.30f), C(0.34f, 0.60f, 0.26f), C(0.56f, 0.78f, 0.36f), C(0.26f, 0.58f, 0.24f),
     C(0.40f, 0.70f, 0.26f), C(0.50f, 0.34f, 0.20f), C(0.62f, 0.62f, 0.64f), C(0.33f, 0.62f, 0.93f),
     C(0.80f, 0.91f, 0.98f), C(1.0f, 0.96f, 0.88f), C(0.60f, 0.66f, 0.78f), C(0.42f, 0.40f, 0.34f), Flora::Broadleaf,
     C(0.30f, 0.62f, 0.92f), 0.25f, false},
    // Desert: dunes of sand, cacti and red rocks, a green oasis canal.
    {C(0.93f, 0.80f, 0.52f), C(0.86f, 0.70f, 0.44f), C(0.96f, 0.86f, 0.60f), C(0.36f, 0.62f, 0.30f),
     C(0.44f, 0.70f, 0.34f), C(0.60f, 0.44f, 0.28f), C(0.80f, 0.50f, 0.36f), C(0.30f, 0.58f, 0.92f),
     C(0.98f, 0.92f, 0.78f), C(1.0f, 0.95f, 0.84f), C(0.66f, 0.64f, 0.72f), C(0.56f, 0.46f, 0.34f), Flora::Cacti,
     C(0.22f, 0.70f, 0.72f), 0.15f, false},
    // Snow: white fields, dark pines, an icy river.
    {C(0.92f, 0.95f, 0.99f), C(0.82f, 0.88f, 0.96f), C(0.95f, 0.97f, 1.0f), C(0.20f, 0.44f, 0.36f),
     C(0.26f, 0.52f, 0.42f), C(0.42f, 0.30f, 0.22f), C(0.56f, 0.60f, 0.68f), C(0.44f, 0.64f, 0.90f),
     C(0.86f, 0.92f, 0.99f), C(0.96f, 0.97f, 1.0f), C(0.66f, 0.72f, 0.86f), C(0.56f, 0.58f, 0.64f), Flora::Pines,
     C(0.62f, 0.84f, 0.98f), 0.12f, false},
    // Swamp: mossy ground, bare grey trees and reeds, murky water under a hazy sky.
    {C(0.36f, 0.46f, 0.26f), C(0.30f, 0.38f, 0.22f), C(0.46f, 0.56f, 0.32f), C(0.42f, 0.52f, 0.26f),
     C(0.56f, 0.62f, 0.30f), C(0.40f, 0.36f, 0.30f), C(0.46f, 0.48f, 0.42f), C(0.46f, 0.58f, 0.54f),
     C(0.78f, 0.84f, 0.72f), C(0.94f, 0.96f, 0.84f), C(0.56f, 0.64f, 0.58f), C(0.34f, 0.36f, 0.28f), Flora::Swamp,
     C(0.30f, 0.42f, 0.26f), 0.06f, false},
    // Volcano: black rock, charred trees, a river of lava under a smoky red sky.
    {C(0.30f, 0.26f, 0.26f), C(0.22f, 0.18f, 0.18f), C(0.44f, 0.38f, 0.34f), C(0.30f, 0.24f, 0.22f),
     C(0.36f, 0.28f, 0.24f), C(0.20f, 0.16f, 0.14f), C(0.28f, 0.24f, 0.24f), C(0.36f, 0.16f, 0.14f),
     C(0.96f, 0.58f, 0.34f), C(1.0f, 0.82f, 0.66f), C(0.62f, 0.46f, 0.44f), C(0.36f, 0.22f, 0.18f), Flora::Ashen,
     C(1.0f, 0.46f, 0.10f), 0.08f, true},
    // Autumn forest: golden grass, orange and red crowns, a clear stream.
    {C(0.62f, 0.62f, 0.30f), C(0.52f, 0.50f, 0.26f), C(0.72f, 0.70f, 0.38f), C(0.88f, 0.46f, 0.16f),
     C(0.80f, 0.26f, 0.14f), C(0.42f, 0.28f, 0.18f), C(0.60f, 0.56f, 0.52f), C(0.45f, 0.62f, 0.88f),
     C(0.96f, 0.88f, 0.76f), C(1.0f, 0.92f, 0.80f), C(0.64f, 0.62f, 0.70f), C(0.46f, 0.40f, 0.30f), Flora::Broadleaf,
     C(0.36f, 0.58f, 0.80f), 0.22f, false},
    // Beach: pale sand, palms, the turquoise sea rolling in at the far end.
    {C(0.96f, 0.88f, 0.66f), C(0.90f, 0.80f, 0.58f), C(0.98f, 0.92f, 0.72f), C(0.24f, 0.66f, 0.34f),
     C(0.36f, 0.76f, 0.38f), C(0.66f, 0.50f, 0.32f), C(0.74f, 0.70f, 0.62f), C(0.18f, 0.60f, 0.96f),
     C(0.84f, 0.95f, 1.0f), C(1.0f, 0.97f, 0.90f), C(0.64f, 0.72f, 0.82f), C(0.60f, 0.54f, 0.42f), Flora::Palms,
     C(0.16f, 0.76f, 0.84f), 0.18f, false},
    // Night: moonlit blue fields, dark pines, a silver river.
    {C(0.22f, 0.34f, 0.40f), C(0.18f, 0.28f, 0.36f), C(0.30f, 0.44f, 0.46f), C(0.14f, 0.30f, 0.32f),
     C(0.18f, 0.36f, 0.36f), C(0.26f, 0.22f, 0.24f), C(0.40f, 0.44f, 0.52f), C(0.06f, 0.08f, 0.22f),
     C(0.24f, 0.30f, 0.52f), C(0.80f, 0.86f, 1.0f), C(0.46f, 0.52f, 0.76f), C(0.24f, 0.26f, 0.36f), Flora::Pines,
     C(0.56f, 0.68f, 0.96f), 0.15f, true},
    // Castle yard: trodden earth inside grey walls and towers with red roofs, a moat.
    {C(0.56f, 0.52f, 0.44f), C(0.48f, 0.44f, 0.38f), C(0.70f, 0.64f, 0.52f), C(0.72f, 0.22f, 0.20f),
     C(0.84f, 0.30f, 0.24f), C(0.44f, 0.30f, 0.20f), C(0.66f, 0.66f, 0.68f), C(0.36f, 0.60f, 0.90f),
     C(0.86f, 0.90f, 0.96f), C(1.0f, 0.96f, 0.90f), C(0.62f, 0.64f, 0.74f), C(0.42f, 0.38f, 0.34f), Flora::Castle,
     C(0.26f, 0.46f, 0.62f), 0.10f, false},
    // Crystal cave: dark violet rock, glowing crystals, a luminous spring.
    {C(0.30f, 0.26f, 0.40f), C(0.22f, 0.20f, 0.32f), C(0.42f, 0.38f, 0.54f), C(0.36f, 0.86f, 0.96f),
     C(0.86f, 0.44f, 0.96f), C(0.24f, 0.22f, 0.30f), C(0.34f, 0.30f, 0.44f), C(0.08f, 0.06f, 0.16f),
     C(0.30f, 0.22f, 0.46f), C(0.86f, 0.82f, 1.0f), C(0.56f, 0.50f, 0.80f), C(0.26f, 0.22f, 0.36f), Flora::Crystals,
     C(0.40f, 0.92f, 1.0f), 0.20f, true},
};
constexpr int kEnvironmentCount = static_cast<int>(sizeof(kEnvironments) / sizeof(kEnvironments[0]));

int Wrapped(int index) { return ((index % kEnvironmentCount) + kEnvironmentCount) % kEnvironmentCount; }

const Environment& EnvironmentOf(int index) { return kEnvironments[Wrapped(index)]; }

// A repeatable hash noise in [0, 1).
float Hash(int x, int z, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

// The play area (both boards and the field between) is flat; hills rise outside it.
float GroundHeight(float x, float z, int gx, int gz) {
    const float ax = std::max(0.0f, std::abs(x) - 7.0f);
    const float az = std::max({0.0f, -4.0f - z, z - 22.0f});
    const float d = std::sqrt(ax * ax + az * az);
    if (d <= 0.0f) return 0.0f;
    const float rise = std::min(d * 0.35f, 5.0f);
    return rise * (0.55f + 0.9f * Hash(gx, gz, 7));
}

// The ground in square pieces of kChunk cells, so that the renderer draws only the pieces in view.
constexpr float kCell = 3.0f;
constexpr int kCellsX = 24, kCellsZ = 31, kChunk = 5;
constexpr float kGroundX0 = -kCell * kCellsX * 0.5f, kGroundZ0 = -14.0f;
// The stream crosses the far end of the field, beyond the enemy's board and before the hills.
constexpr float kFlowZ0 = 17.3f, kFlowZ1 = 19.7f;

Mesh GroundChunk(const Environment& e, int seed, int ci, int cj) {
    Mesh m;
    auto P = [&](int i, int j) {
        const float x = kGroundX0 + kCell * static_cast<float>(i), z = kGroundZ0 + kCell * static_cast<float>(j);
        // A little below the boards' plane, so that the tiles stand on it as slabs.
        return Vector3(x, GroundHeight(x, z, i, j) - kGroundDrop, z);
    };
    for (int j = cj * kChunk; j < std::min((cj + 1) * kChunk, kCellsZ); ++j)
        for (int i = ci * kChunk; i < std::min((ci + 1) * kChunk, kCellsX); ++i) {
            const Vector3 a = P(i, j), b = P(i + 1, j), c = P(i + 1, j + 1), d = P(i, j + 1);
            const Vector3 centre = (a + b + c + d) * 0.25f;
            const bool inField = std::abs(centre.x) < 6.5f && centre.z > -3.5f && centre.z < 19.5f;
            const float h = std::clamp(centre.y / 4.0f, 0.0f, 1.0f);
            const Color base = inField ? e.field : e.groundLow + (e.groundHigh - e.groundLow) * h;
            for (int k = 0; k < 2; ++k) {
                const Color c2 = Shade(base, 0.94f + 0.1f * Hash(i * 2 + k, j, seed));
                if (k == 0) {
                    m.AddFace(a, d, c, c2);
                } else {
                    m.AddFace(a, c, b, c2);
                }
            }
        }
    return m;
}

void Tree(Mesh& m, const Vector3& at, float size, const Environment& e, int variant) {
    m.Append(Mesh::Frustum(0.18f * size, 0.12f * size, 1.0f * size, 5, e.trunk, false), at);
    const Color leaf = variant % 2 ? e.foliage : e.foliage2;
    if (e.flora == Flora::Pines) {
        for (int k = 0; k < 3; ++k)
            m.Append(Mesh::Cone((1.1f - 0.25f * static_cast<float>(k)) * size, 1.1f * size, 7,
                                Shade(leaf, 1.0f + 0.06f * static_cast<float>(k)), k == 0),
                     at + Vector3(0.0f, (0.7f + 0.6f * static_cast<float>(k)) * size, 0.0f));
    } else {
        m.Append(Mesh::Sphere(0.9f * size, 3, 6, leaf), at + Vector3(0.0f, 1.6f * size, 0.0f));
        if (variant % 3 == 0)
            m.Append(Mesh::Sphere(0.6f * size, 3, 5, Shade(leaf, 1.1f)),
                     at + Vector3(0.45f * size, 2.1f * size, 0.2f * size));
    }
}

void Cactus(Mesh& m, const Vector3& at, float size, const Environment& e) {
    m.Append(Mesh::Capsule(0.22f * size, 1.8f * size, 7, e.foliage), at);
    m.Append(Mesh::Capsule(0.14f * size, 0.7f * size, 6, e.foliage2), at + Vector3(0.25f * size, 0.7f * size, 0.0f));
    m.Append(Mesh::Capsule(0.14f * size, 0.6f * size, 6, e.foliage2), at + Vector3(-0.25f * size, 0.9f * size, 0.0f));
}

// A leafless tree: a crooked trunk with a few bare branches (the swamp's grey, the volcano's char).
void BareTree(Mesh& m, const Vector3& at, float size, const Environment& e, int variant) {
    const Color wood = e.flora == Flora::Ashen ? e.trunk : Shade(e.rock, 0.9f);
    const float lean = variant % 2 ? 8.0f : -8.0f;
    m.Append(Mesh::Frustum(0.2f * size, 0.08f * size, 2.2f * size, 5, wood, false), at,
             Math::Euler(Deg(0.0f, 30.0f * static_cast<float>(variant), lean)));
    for (int k = 0; k < 3; ++k) {
        const float turn = 120.0f * static_cast<float>(k) + 25.0f * static_cast<float>(variant);
        m.Append(Mesh::Frustum(0.07f * size, 0.02f * size, 0.9f * size, 4, wood, false),
                 at + Vector3(0.0f, (1.2f + 0.3f * static_cast<float>(k)) * size, 0.0f),
                 Math::Euler(Deg(0.0f, turn, 50.0f)));
    }
    if (e.flora == Flora::Swamp)
        m.Append(Mesh::Sphere(0.5f * size, 2, 5, e.foliage2), at + Vector3(0.0f, 2.2f * size, 0.0f),
                 Quaternion(1, 0, 0, 0), Vector3(1.0f, 0.45f, 1.0f));
}

void Reeds(Mesh& m, const Vector3& at, float size, const Environment& e) {
    for (int k = 0; k < 5; ++k) {
        const float a = 72.0f * static_cast<float>(k);
        const Vector3 p =
            at + Vector3(0.25f * std::cos(glm::radians(a)), 0.0f, 0.25f * std::sin(glm::radians(a))) * size;
        m.Append(Mesh::Cone(0.05f * size, (0.9f + 0.15f * static_cast<float>(k % 3)) * size, 3, e.foliage2, false), p,
                 Math::Euler(Deg(6.0f * static_cast<float>(k % 3) - 6.0f, 0.0f, 0.0f)));
        if (k % 2 == 0)
            m.Append(Mesh::Capsule(0.05f * size, 0.22f * size, 4, e.trunk),
                     p + Vector3(0.0f, (0.8f + 0.15f * static_cast<float>(k % 3)) * size, 0.0f));
    }
}

void Palm(Mesh& m, const Vector3& at, float size, const Environment& e, int variant) {
    const float lean = variant % 2 ? 10.0f : -10.0f;
    const Quaternion tilt = Math::Euler(Deg(0.0f, 0.0f, lean));
    const Vector3 top = at + tilt * Vector3(0.0f, 2.6f * size, 0.0f);
    for (int k = 0; k < 4; ++k)
        m.Append(Mesh::Frustum((0.17f - 0.02f * static_cast<float>(k)) * size,
                               (0.15f - 0.02f * static_cast<float>(k)) * size, 0.68f * size, 6,
                               Shade(e.trunk, 1.0f + 0.08f * static_cast<float>(k % 2)), false),
                 at + tilt * Vector3(0.0f, 0.65f * size * static_cast<float>(k), 0.0f), tilt);
    for (int k = 0; k < 6; ++k) {
        const float turn = 60.0f * static_cast<float>(k) + 15.0f * static_cast<float>(variant);
        m.Append(Mesh::Wedge(Vector3(0.5f * size, 0.08f * size, 1.7f * size), k % 2 ? e.foliage : e.foliage2), top,
                 Math::Euler(Deg(28.0f, turn, 0.0f)) * Math::Euler(Deg(0.0f, 0.0f, 0.0f)));
    }
    m.Append(Mesh::Sphere(0.16f * size, 2, 5, e.trunk), top + Vector3(0.12f, -0.15f, 0.0f) * size);
}

// A round tower of the castle yard with its red roof, or a stretch of wall with battlements.
void Tower(Mesh& m, const Vector3& at, float size, const Environment& e) {
    m.Append(Mesh::Cylinder(0.9f * size, 3.4f * size, 8, e.rock), at);
    m.Append(Mesh::Cylinder(1.05f * size, 0.35f * size, 8, Shade(e.rock, 0.9f)), at + Vector3(0.0f, 3.4f * size, 0.0f));
    m.Append(Mesh::Cone(1.15f * size, 1.6f * size, 8, e.foliage), at + Vector3(0.0f, 3.75f * size, 0.0f));
    m.Append(Mesh::Box(Vector3(0.3f, 0.5f, 0.08f) * size, C(0.18f, 0.14f, 0.14f)),
             at + Vector3(0.0f, 2.4f * size, -0.9f * size));
}

void Wall(Mesh& m, const Vector3& at, float length, float turn, const Environment& e) {
    const Quaternion q = Math::Euler(Deg(0.0f, turn, 0.0f));
    m.Append(Mesh::Box(Vector3(length, 1.8f, 0.8f), Shade(e.rock, 0.95f)), at + Vector3(0.0f, 0.9f, 0.0f), q);
    const int teeth = std::max(2, static_cast<int>(length / 0.9f));
    for (int k = 0; k < teeth; k += 2) {
        const float x = -length * 0.5f + (static_cast<float>(k) + 0.5f) * length / static_cast<float>(teeth);
        m.Append(Mesh::Box(Vector3(length / static_cast<float>(teeth), 0.4f, 0.8f), e.rock),
                 at + q * Vector3(x, 2.0f, 0.0f), q);
    }
}

void Crystal(Mesh& m, const Vector3& at, float size, const Environment& e, int variant) {
    for (int k = 0; k < 3; ++k) {
        const float h = (1.6f - 0.4f * static_cast<float>(k)) * size;
        const Color c = (variant + k) % 2 ? e.foliage : e.foliage2;
        const Quaternion q =
            Math::Euler(Deg(14.0f * static_cast<float>(k), 110.0f * static_cast<float>(k + variant), 0.0f));
        const Vector3 p = at + Vector3(0.3f * static_cast<float>(k) - 0.3f, 0.0f, 0.2f * static_cast<float>(k % 2));
        m.Append(Mesh::Cylinder(0.24f * size, h * 0.7f, 5, Shade(c, 0.85f), false), p, q);
        m.Append(Mesh::Cone(0.24f * size, h * 0.45f, 5, c, false), p + q * Vector3(0.0f, h * 0.7f, 0.0f), q);
    }
}

void Rock(Mesh& m, const Vector3& at, float size, const Environment& e, float turn) {
    Mesh r = Mesh::Sphere(0.6f, 2, 5, e.rock);
    m.Append(r, at + Vector3(0.0f, 0.1f * size, 0.0f), Math::Euler(Deg(0.0f, turn, 0.0f)),
             Vector3(size, size * 0.6f, size * 0.8f));
}

// One piece of tall scenery at the edge of the field, as the environment grows it.
void Plant(Mesh& m, const Vector3& at, float size, const Environment& e, int variant, float chance) {
    switch (e.flora) {
        case Flora::Cacti:
            if (variant % 3 != 0) return Cactus(m, at, size, e);
            break;
        case Flora::Swamp:
            if (chance < 0.35f) return Reeds(m, at, size, e);
            if (chance < 0.8f) return BareTree(m, at, size, e, variant);
            break;
        case Flora::Ashen:
            if (chance < 0.55f) return BareTree(m, at, size, e, variant);
            break;
        case Flora::Palms:
            if (chance < 0.8f) return Palm(m, at, size, e, variant);
            break;
        case Flora::Castle:
            if (chance < 0.45f) return Tower(m, at, size * 0.8f, e);
            break;
        case Flora::Crystals:
            if (chance < 0.75f) return Crystal(m, at, size, e, variant);
            break;
        case Flora::Broadleaf:
        case Flora::Pines:
            if (chance < 0.75f) return Tree(m, at, size, e, variant);
            break;
    }
    Rock(m, at, size * 0.9f, e, 40.0f * static_cast<float>(variant));
}

// The scenery in pieces by place (side of the field and distance), for the same reason.
int SceneryChunk(const Vector3& at) {
    const int side = at.x < -3.0f ? 0 : at.x > 3.0f ? 2 : 1;
    const int band = std::clamp(static_cast<int>((at.z + 14.0f) / 10.0f), 0, 9);
    return side * 10 + band;
}

std::map<int, Mesh> Scenery(const Environment& e, int seed) {
    std::map<int, Mesh> chunks;
    Mesh m;
    auto flush = [&](const Vector3& at) {
        chunks[SceneryChunk(at)].Append(m);
        m = Mesh();
    };
    // Scenery along both sides of the field and across the far end, none in the soldiers' way
    // nor in the stream.
    int n = 0;
    for (int j = 0; j < 26; ++j) {
        for (int side = -1; side <= 1; side += 2) {
            const float z = -10.0f + 2.6f * static_cast<float>(j) + 1.2f * Hash(j, side, seed);
            if (z > kFlowZ0 - 1.0f && z < kFlowZ1 + 1.0f) continue;
            const float x = static_cast<float>(side) * (8.6f + 7.0f * Hash(j, side + 5, seed));
            const Vector3 at(x, 0.0f, z);
            const float size = 0.9f + 0.7f * Hash(j, side + 9, seed);
            Plant(m, at, size, e, n++, Hash(j, side + 11, seed));
            flush(at);
        }
    }
    for (int i = 0; i < 14; ++i) {
        const float x = -13.0f + 2.0f * static_cast<float>(i) + Hash(i, 99, seed);
        const float z = 25.0f + 6.0f * Hash(i, 98, seed);
        Plant(m, Vector3(x, 0.0f, z), 1.2f + 0.8f * Hash(i, 97, seed), e, i, 0.5f * Hash(i, 96, seed));
        flush(Vector3(x, 0.0f, z));
    }
    // The castle yard is walled in beyond its moat.
    if (e.flora == Flora::Castle) {
        for (int i = -3; i <= 3; ++i) {
            const Vector3 at(6.0f * static_cast<float>(i), 0.0f, 23.6f);
            Wall(m, at, 6.0f, 0.0f, e);
            flush(at);
        }
        for (float x : {-10.0f, 10.0f}) {
            Tower(m, Vector3(x, 0.0f, 24.0f), 1.3f, e);
            flush(Vector3(x, 0.0f, 24.0f));
        }
    }
    // Pebbles and tufts at the edges of the field.
    for (int i = 0; i < 24; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const Vector3 at(side * (6.6f + 0.8f * Hash(i, 3, seed)), 0.0f, -2.0f + 0.95f * static_cast<float>(i));
        if (e.flora == Flora::Crystals && i % 3 == 0) {
            Crystal(m, at, 0.35f + 0.2f * Hash(i, 4, seed), e, i);
        } else {
            Rock(m, at, 0.25f + 0.3f * Hash(i, 4, seed), e, 70.0f * static_cast<float>(i));
        }
        flush(at);
    }
    return chunks;
}
}  // namespace

void BuildWarriorModel(Scene& scene, Object* model, int level, Side side) {
    if (model) BuildFootSoldier(scene, model, level, side, false);
}

void BuildArcherModel(Scene& scene, Object* model, int level, Side side) {
    if (model) BuildFootSoldier(scene, model, level, side, true);
}

void BuildDragonModel(Scene& scene, Object* model, int level) {
    if (!model) return;
    level = std::clamp(level, 1, 8);
    const float size = 0.9f + 0.08f * static_cast<float>(level - 1);
    Object* body =
        Part(scene, model, Cached("dragon." + std::to_string(level) + ".body", [&] { return DragonBody(level); }),
             Vector3(0.0f, 1.1f * size, 0.0f), Vector3(0.0f), Vector3(size));
    Object* leftWing = Part(
        scene, body, Cached("dragon." + std::to_string(level) + ".wing.l", [&] { return DragonWing(level, -1.0f); }),
        Vector3(-0.3f, 0.3f, 0.25f));
    Object* rightWing = Part(
        scene, body, Cached("dragon." + std::to_string(level) + ".wing.r", [&] { return DragonWing(level, 1.0f); }),
        Vector3(0.3f, 0.3f, 0.25f));
    auto* shadow = model->AddComponent<BlobShadow>();
    shadow->radius = 0.95f * size;
    shadow->opacity = 0.35f;
    auto* pose = model->AddComponent<ProceduralPose>();
    pose->style = ProceduralPose::Style::Dragon;
    pose->body = &body->transform();
    pose->leftWing = &leftWing->transform();
    pose->rightWing = &rightWing->transform();
    pose->phase = static_cast<float>(level) * 0.41f;
}

void BuildTileModel(Scene& scene, Object* tile, Side side) {
    if (!tile) return;
    const bool player = side == Side::Player;
    MeshRef mesh = Cached(player ? "tile.p" : "tile.e", [player] {
        const Color top = player ? Color(0.93f, 0.87f, 0.70f, 1.0f) : Color(0.90f, 0.74f, 0.66f, 1.0f);
        Mesh m;
        // A shallow inset on the top, as a paving slab has. It comes first, so that the slab's top
        // under it is turned away by the depth test rather than shaded and painted over.
        m.Append(Mesh::Box(Vector3(1.5f, 0.02f, 1.5f), Shade(top, 1.06f)), Vector3(0.0f, 0.005f, 0.0f));
        // The slab stands 0.1 deep in the field, whose ground lies 0.06 below the board's plane.
        m.Append(Mesh::Box(Vector3(1.86f, 0.1f, 1.86f), top), Vector3(0.0f, -0.05f, 0.0f));
        return m;
    });
    Part(scene, tile, mesh);
}

void BuildTileHighlight(Scene& scene, Object* highlight) {
    if (!highlight) return;
    // Built white and coloured by its materials, so that a drag can say in colour what a drop does.
    MeshRef frame = Cached("tile.highlight", [] {
        Mesh m;
        const float h = 0.92f, w = 0.12f;
        m.Append(Mesh::Box(Vector3(2.0f * h, 0.04f, w)), Vector3(0.0f, 0.04f, h));
        m.Append(Mesh::Box(Vector3(2.0f * h, 0.04f, w)), Vector3(0.0f, 0.04f, -h));
        m.Append(Mesh::Box(Vector3(w, 0.04f, 2.0f * h)), Vector3(h, 0.04f, 0.0f));
        m.Append(Mesh::Box(Vector3(w, 0.04f, 2.0f * h)), Vector3(-h, 0.04f, 0.0f));
        return m;
    });
    Object* o = Part(scene, highlight, frame);
    Material& edge = o->GetComponent<MeshRenderer>()->material();
    edge.unlit = true;
    edge.color = kGold;
    MeshRef glow = Cached("tile.highlight.glow", [] { return Mesh::Plane(Vector2(1.8f, 1.8f)); });
    Object* g = Part(scene, highlight, glow, Vector3(0.0f, 0.03f, 0.0f));
    Material& mat = g->GetComponent<MeshRenderer>()->material();
    mat.unlit = true;
    mat.color = Color(Vector3(kGold), 0.35f);
}

void BuildProjectile(Scene& scene, Object* projectile) {
    if (!projectile) return;
    MeshRef arrow = Cached("arrow", [] {
        Mesh m;
        m.Append(Mesh::Box(Vector3(0.04f, 0.04f, 0.8f), kWood));
        m.Append(Mesh::Cone(0.06f, 0.16f, 4, kIron), Vector3(0.0f, 0.0f, 0.4f), Math::Euler(Deg(90.0f)));
        for (float a : {0.0f, 90.0f})
            m.Append(Mesh::Wedge(Vector3(0.02f, 0.12f, 0.18f), a > 0.0f ? kRed : kWhite), Vector3(0.0f, 0.0f, -0.34f),
                     Math::Euler(Deg(0.0f, 0.0f, a)));
        return m;
    });
    Part(scene, projectile, arrow);
}

int EnvironmentCount() { return kEnvironmentCount; }

namespace {
// The stream across the far end: a flat ribbon whose ripples the environment's ScrollMaterialOffset
// slides sideways, a texture width every few world units.
void BuildFlow(Scene& scene, Object* parent, const Environment& e) {
    constexpr float kRepeat = 4.0f;
    const float length = kCell * kCellsX;
    MeshRef ribbon = Cached("field.flow", [&] {
        return Mesh::Plane(Vector2(length, kFlowZ1 - kFlowZ0), Color(1.0f), Vector2(length / kRepeat, 1.0f));
    });
    Object* flow = Part(scene, parent, scene.drawn() ? ribbon : MeshRef(),
                        Vector3(0.0f, -kGroundDrop + 0.03f, (kFlowZ0 + kFlowZ1) * 0.5f));
    auto* renderer = flow->GetComponent<MeshRenderer>();
    if (!renderer) renderer = flow->AddComponent<MeshRenderer>();
    renderer->castShadows = false;
    Material& material = renderer->material();
    material.color = e.flow;
    material.texture = kFlowTexture;
    material.unlit = e.flowGlows;
    auto* scroll = flow->AddComponent<ScrollMaterialOffset>();
    scroll->scrollSpeed = e.flowSpeed;
    scroll->targetMaterialNumber = 0;
}
}  // namespace

void BuildCoinChestModel(Scene& scene, Object* chest) {
    if (!chest) return;
    // Where no window draws, the chest is an empty place: its rules never look at it.
    if (!scene.drawn()) return;
    MeshRef model = Cached("coinchest", [] {
        const Color darkWood = Shade(kWood, 0.72f);
        Mesh m;
        // The box, its rounded lid along the long side, and the gold bands and lock a player spots
        // from across the field. A cylinder stands on its base: turned onto its side, it runs from
        // its place towards -X.
        m.Append(Mesh::Box(Vector3(1.30f, 0.70f, 0.86f), kWood), Vector3(0.0f, 0.35f, 0.0f));
        m.Append(Mesh::Cylinder(0.43f, 1.30f, 10, darkWood), Vector3(0.65f, 0.70f, 0.0f),
                 Math::Euler(Deg(0.0f, 0.0f, 90.0f)));
        for (float x : {-0.46f, 0.46f}) {
            m.Append(Mesh::Box(Vector3(0.12f, 0.72f, 0.90f), kGold), Vector3(x, 0.35f, 0.0f));
            m.Append(Mesh::Cylinder(0.45f, 0.12f, 10, kGold), Vector3(x + 0.06f, 0.70f, 0.0f),
                     Math::Euler(Deg(0.0f, 0.0f, 90.0f)));
        }
        m.Append(Mesh::Box(Vector3(1.34f, 0.08f, 0.90f), kGold), Vector3(0.0f, 0.70f, 0.0f));
        m.Append(Mesh::Box(Vector3(0.26f, 0.32f, 0.10f), kGold), Vector3(0.0f, 0.64f, -0.46f));
        m.Append(Mesh::Box(Vector3(0.08f, 0.12f, 0.04f), kEye), Vector3(0.0f, 0.60f, -0.52f));
        return m;
    });
    Part(scene, chest, model);
}

void BuildBattlefield(Scene& scene, Object* parent, int environment, bool groundLater) {
    environment = Wrapped(environment);
    const Environment& e = EnvironmentOf(environment);
    Object* sun = scene.CreateObject("", parent);
    sun->transform().SetLocalRotation(Math::Euler(Deg(52.0f, -35.0f, 0.0f)));
    auto* light = sun->AddComponent<Light>();
    light->color = e.light;
    light->intensity = 0.62f;
    // The ambient light fills the shade; with the sun it lights a face turned to the sky to its
    // own colour, no brighter.
    light->ambientSky = Shade(e.ambientSky, 0.72f);
    light->ambientGround = Shade(e.ambientGround, 0.8f);
    auto* sky = sun->AddComponent<SkyBackground>();
    sky->top = e.skyTop;
    sky->horizon = e.skyHorizon;
    sky->fogStart = 32.0f;
    sky->fogEnd = 75.0f;
    BuildFlow(scene, parent, e);
    if (!groundLater) BuildBattlefieldGround(scene, parent, environment);
}

void BuildBattlefieldGround(Scene& scene, Object* parent, int environment) {
    // The ground and the scenery are only ever seen: a scene no window draws has no use for them.
    if (!scene.drawn()) return;
    environment = Wrapped(environment);
    const Environment& e = EnvironmentOf(environment);
    const std::string key = "field." + std::to_string(environment);
    for (int cj = 0; cj * kChunk < kCellsZ; ++cj)
        for (int ci = 0; ci * kChunk < kCellsX; ++ci)
            Part(scene, parent, SharedWhileShown(key + ".ground." + std::to_string(ci) + "." + std::to_string(cj), [&] {
                     return GroundChunk(e, environment, ci, cj);
                 }))->GetComponent<MeshRenderer>()->backdrop = true;
    // The scenery's pieces are made together and go together.
    static std::map<std::string, std::map<int, std::weak_ptr<const Mesh>>> scenery;
    auto& shown = scenery[key];
    std::map<int, MeshRef> pieces;
    for (const auto& [chunk, mesh] : shown)
        if (MeshRef m = mesh.lock()) pieces[chunk] = std::move(m);
    if (pieces.empty() || pieces.size() != shown.size()) {
        pieces.clear();
        shown.clear();
        for (auto& [chunk, mesh] : Scenery(e, environment)) {
            pieces[chunk] = std::make_shared<const Mesh>(std::move(mesh));
            shown[chunk] = pieces[chunk];
        }
    }
    for (const auto& [chunk, mesh] : pieces) Part(scene, parent, mesh);
}

void BuildEnvironmentPicture(Scene& studio, int environment) {
    studio.SetDrawn(true);
    const Environment& e = EnvironmentOf(environment);
    Object* field = studio.CreateObject("Battlefield");
    BuildBattlefield(studio, field, environment);
    // No haze in a postcard: the hills stand clear against the sky behind them.
    if (auto* sky = studio.Find<SkyBackground>()) sky->fogEnd = 0.0f;
    // The picture's sky: bands from the horizon colour up to the top colour, far behind the hills
    // (the portrait itself has no sky behind it).
    constexpr int kBands = 8;
    for (int b = 0; b < kBands; ++b) {
        const float t = static_cast<float>(b) / static_cast<float>(kBands - 1);
        const Color c = e.skyHorizon + (e.skyTop - e.skyHorizon) * t;
        Object* band = Part(studio, field, std::make_shared<const Mesh>(Mesh::Quad(Vector2(400.0f, 9.0f), c)),
                            Vector3(0.0f, -8.0f + 8.5f * static_cast<float>(b), 140.0f));
        band->GetComponent<MeshRenderer>()->material().unlit = true;
        band->GetComponent<MeshRenderer>()->castShadows = false;
    }
    Object* cam = studio.CreateObject("PictureCamera");
    cam->transform().SetPosition(Vector3(-3.0f, 7.5f, 6.0f));
    cam->transform().LookAt(Vector3(0.0f, 2.5f, 30.0f));
    auto* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 48.0f;
    camera->isMain = true;
}

}  // namespace Models
