/*
 * Paints the game's pictures in code and registers them by name in the SpriteLibrary. Small
 * functions return shapes as distance functions, negative inside and positive outside; helpers
 * move, turn, grow and cut them, and the painters lay a shadow, a dark rim and a gradient fill
 * over one another in a bitmap. RegisterAll ties it together: it registers the box styles, the
 * painters of icons and boosters, and the small scenes (camera, sun, model) behind the soldiers'
 * portraits. Icon coordinates lie on a 128 by 128 grid with y pointing up. The names registered
 * here exist only once RegisterAll has run.
 */
#include "scenes/GameSprites.h"

#include <cmath>
#include <vector>

#include "platform/graphics/Light.h"
#include "platform/graphics/SpriteLibrary.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "scenes/HouseBannerArt.h"
#include "scenes/Models.h"
#include "scenes/Palette.h"
#include "scenes/RewardGaugeArt.h"

namespace {
using Shape = Bitmap::Shape;
// The side of the grid that the icon shapes are drawn on. Their coordinates are literal numbers,
// so a new value here would resize the bitmaps but not the drawings in them.
constexpr int kIcon = 128;

// The dark rim and the soft light-to-grey fill of every icon: tinted by an image's colour the
// fill takes that colour and the rim stays dark.
const Color kRim{0.10f, 0.09f, 0.14f, 0.9f};

// Taking BY off the distance pushes the edge outwards: a point 4 outside reads -1 when grown by 5
// and so counts as inside. A negative BY shrinks the shape.
Shape Grow(Shape s, float by) {
    return [s = std::move(s), by](Vector2 p) { return s(p) - by; };
}

// The sample point moves the opposite way to the shape: with BY (0, -3) the point at y 7 reads the
// shape at y 10, so the shape appears 3 lower.
Shape Moved(Shape s, Vector2 by) {
    return [s = std::move(s), by](Vector2 p) { return s(p - by); };
}

// Turns a shape anticlockwise by DEGREES about CENTRE; negative values turn it clockwise.
Shape Rotated(Shape s, Vector2 centre, float degrees) {
    // The sample point is turned backwards, hence the minus. At 90 degrees about the origin, the
    // point (0, 1) reads the shape at (1, 0), so what lay on the right now stands on top.
    const float a = glm::radians(-degrees);
    const float c = std::cos(a), sn = std::sin(a);
    // The sine and cosine are captured ready-made, since this function runs again for each point
    // that is sampled.
    return [s = std::move(s), centre, c, sn](Vector2 p) {
        const Vector2 d = p - centre;
        return s(centre + Vector2(d.x * c - d.y * sn, d.x * sn + d.y * c));
    };
}

// The band lies centred on the radius: Lock relies on this, its straight legs continuing a ring of
// radius 22 and width 11.
Shape Ring(Vector2 c, float r, float width) { return Bitmap::Outline(Bitmap::Circle(c, r), width); }

// Keeps the part of a shape on the side of a line where `normal` points.
Shape Side(Shape s, Vector2 point, Vector2 normal) {
    // The larger of two distances is the intersection of the shape and the half-plane. The dot
    // product is a true distance only for a normal of length 1, so callers pass unit axes or
    // normalise; otherwise Grow and Outline would give wrong widths along the cut.
    return [s = std::move(s), point, normal](Vector2 p) { return std::max(s(p), -glm::dot(p - point, normal)); };
}

// Lets the shapes below write their corners as a plain braced list.
Shape Polygon(std::initializer_list<Vector2> pts) { return Bitmap::Polygon(std::vector<Vector2>(pts)); }

// Builds a polygon of twice POINTS corners, alternating between the outer and the inner radius.
Shape Star(Vector2 c, float outer, float inner, int points = 5) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // The first corner points straight up and the rest follow anticlockwise in steps of half a
        // point. With 5 points the step is 36 degrees: a tip at 90, a notch at 126, the next tip
        // at 162.
        const float a = Math::kPi * 0.5f + Math::kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 ? inner : outer;
        pts.emplace_back(c + Vector2(std::cos(a), std::sin(a)) * r);
    }
    return Bitmap::Polygon(pts);
}

// SIZE sets the bitmap and the end of the gradient but does not scale the shape, whose coordinates
// are read as pixels.
Bitmap Glyph(const Shape& shape, int size = kIcon) {
    Bitmap b(size, size);
    // The layers go from back to front. The shadow is grown 1 more than the rim and dropped by 3,
    // so that it shows mainly below the icon; the rim then covers all but the outer 5 pixels'
    // worth of the shape's surroundings, and the fill comes last to keep its own edge.
    b.Fill(Grow(Moved(shape, Vector2(0.0f, -3.0f)), 6.0f), Color(0.0f, 0.0f, 0.0f, 0.25f));
    b.Fill(Grow(shape, 5.0f), kRim);
    b.FillGradient(shape, Color(0.80f, 0.80f, 0.84f, 1.0f), Color(1.0f), 8.0f, static_cast<float>(size) - 8.0f);
    return b;
}

// Registers a painter that builds the shape when it is called; the shape function itself does not
// run here. The painter owns its copy of that function, so the caller's may go away.
void Icon(const std::string& name, std::function<Shape()> shape) {
    SpriteLibrary::Register(name, Sprite::MakeBitmap([shape = std::move(shape)] { return Glyph(shape()); }));
}

// The two circles make the lobes, and the triangle from y 70 down to the tip at y 18 fills the
// notch between them.
Shape Heart() {
    const Shape lobes = Bitmap::Union(Bitmap::Circle({44, 78}, 24), Bitmap::Circle({84, 78}, 24));
    return Bitmap::Union(lobes, Polygon({{22, 70}, {106, 70}, {64, 18}}));
}

// Drawn upright and symmetrical about x 64, then turned 40 degrees clockwise so that the tip leans
// right. AppIcon counts on both the symmetry and this angle for its crossed pair.
Shape Sword() {
    Shape blade = Polygon({{58, 40}, {70, 40}, {70, 100}, {64, 114}, {58, 100}});
    Shape guard = Bitmap::RoundedRect({40, 34}, {88, 44}, 4);
    Shape grip = Bitmap::RoundedRect({59, 14}, {69, 36}, 3);
    Shape pommel = Bitmap::Circle({64, 14}, 7);
    return Rotated(Bitmap::Union(Bitmap::Union(blade, guard), Bitmap::Union(grip, pommel)), {64, 64}, -40.0f);
}

Shape Lock() {
    Shape body = Bitmap::RoundedRect({30, 16}, {98, 70}, 10);
    // Only the upper half of the ring is kept, from y 72 upwards; the legs carry it down into the
    // body, whose top is at y 70.
    Shape shackle = Side(Ring({64, 72}, 22, 11), {64, 72}, {0, 1});
    // The legs' sides follow from the ring: its band is 11 wide around radius 22, so the left leg
    // spans 64 - 22 - 5.5 = 36.5 to 47.5 and the right one mirrors it. A change to the ring needs
    // new numbers here.
    Shape legs = Bitmap::Union(Bitmap::RoundedRect({36.5f, 62}, {47.5f, 76}, 2),
                               Bitmap::RoundedRect({80.5f, 62}, {91.5f, 76}, 2));
    Shape hole = Bitmap::Union(Bitmap::Circle({64, 46}, 7), Bitmap::RoundedRect({61, 28}, {67, 44}, 2));
    return Bitmap::Subtract(Bitmap::Union(Bitmap::Union(body, shackle), legs), hole);
}

Shape Key() {
    // The shaft starts at x 52, the inner edge of the ring's band (40 + 18 - 6), so it joins the
    // ring and leaves its hole open.
    Shape ring = Ring({40, 80}, 18, 12);
    Shape shaft = Bitmap::RoundedRect({52, 74}, {112, 86}, 4);
    Shape teeth =
        Bitmap::Union(Bitmap::RoundedRect({90, 56}, {100, 80}, 2), Bitmap::RoundedRect({76, 62}, {86, 80}, 2));
    return Rotated(Bitmap::Union(Bitmap::Union(ring, shaft), teeth), {64, 64}, 35.0f);
}

Shape Chest() {
    Shape base = Bitmap::RoundedRect({18, 18}, {110, 70}, 8);
    Shape lid = Side(Bitmap::RoundedRect({18, 50}, {110, 106}, 30), {64, 76}, {0, 1});
    // The base ends at y 70 and the lid is cut off below y 76; this strip closes the space between
    // them before the seam is cut.
    Shape lidBase = Bitmap::RoundedRect({18, 70}, {110, 80}, 2);
    Shape gap = Bitmap::RoundedRect({14, 66}, {114, 72}, 1);
    Shape lock = Bitmap::RoundedRect({54, 50}, {74, 76}, 5);
    // The seam is cut before the lock is added, so that the lock runs unbroken across it.
    return Bitmap::Union(Bitmap::Subtract(Bitmap::Union(Bitmap::Union(base, lid), lidBase), gap), lock);
}

// The chest standing open: its lid thrown back and coins heaped over the rim.
Shape ChestOpen() {
    Shape base = Bitmap::RoundedRect({18, 18}, {110, 66}, 8);
    Shape lid = Polygon({{24, 84}, {104, 84}, {116, 120}, {12, 120}});
    Shape heap = Bitmap::Union(Bitmap::Union(Bitmap::Circle({44, 70}, 13), Bitmap::Circle({64, 76}, 14)),
                               Bitmap::Circle({84, 70}, 13));
    Shape gap = Bitmap::RoundedRect({10, 62}, {118, 66}, 1);
    Shape lock = Bitmap::RoundedRect({54, 40}, {74, 60}, 5);
    return Bitmap::Union(Bitmap::Subtract(Bitmap::Union(Bitmap::Union(base, heap), lid), gap), lock);
}

Shape Speaker() {
    Shape box = Bitmap::RoundedRect({18, 46}, {40, 82}, 4);
    Shape cone = Polygon({{36, 48}, {64, 24}, {64, 104}, {36, 80}});
    // Each wave is a ring about the same centre with its left part cut away, leaving only the arc
    // to the right of x 76 here and of x 84 for the outer one.
    Shape wave1 = Side(Ring({66, 64}, 18, 8), {76, 64}, {1, 0});
    Shape wave2 = Side(Ring({66, 64}, 36, 8), {84, 64}, {1, 0});
    return Bitmap::Union(Bitmap::Union(box, cone), Bitmap::Union(wave1, wave2));
}

Shape Vibration() {
    Shape phone =
        Bitmap::Subtract(Bitmap::RoundedRect({42, 16}, {86, 112}, 10), Bitmap::RoundedRect({49, 30}, {79, 98}, 3));
    // Draws one zigzag of four strokes from x, bulging to the side that DIR gives. The calls with
    // 28, -1 and 100, 1 mirror each other about x 64: the bulges reach 18 and 110.
    auto zig = [](float x, float dir) {
        return Bitmap::Union(Bitmap::Union(Bitmap::Segment({x, 40}, {x + dir * 10, 52}, 6),
                                           Bitmap::Segment({x + dir * 10, 52}, {x, 64}, 6)),
                             Bitmap::Union(Bitmap::Segment({x, 64}, {x + dir * 10, 76}, 6),
                                           Bitmap::Segment({x + dir * 10, 76}, {x, 88}, 6)));
    };
    return Bitmap::Union(phone, Bitmap::Union(zig(28, -1), zig(100, 1)));
}

Shape Cards() {
    Shape back = Rotated(Bitmap::RoundedRect({30, 24}, {82, 98}, 8), {56, 61}, 14.0f);
    Shape front = Rotated(Bitmap::RoundedRect({48, 22}, {100, 96}, 8), {74, 59}, -10.0f);
    Shape star = Star({74, 59}, 18, 8);
    // The front card is grown by 5 before it is cut from the back one. Without that gap both would
    // melt into one outline, as Glyph fills them together; its 5-pixel rim fills the gap as a dark
    // edge.
    return Bitmap::Union(Bitmap::Subtract(back, Grow(front, 5)), Bitmap::Subtract(front, star));
}

Shape Instagram() {
    Shape frame =
        Bitmap::Subtract(Bitmap::RoundedRect({18, 18}, {110, 110}, 26), Bitmap::RoundedRect({30, 30}, {98, 98}, 16));
    return Bitmap::Union(Bitmap::Union(frame, Ring({64, 64}, 18, 10)), Bitmap::Circle({86, 86}, 6));
}

// Cuts the stroke out of the icon with 8 to spare on each side, then puts the stroke itself back.
// The rims that Glyph adds, 5 from the stroke and 5 from the icon, meet in that gap and part the
// two with a dark line.
Shape StruckThrough(const Shape& icon) {
    const Shape stroke = Bitmap::Segment({22, 22}, {106, 106}, 14);
    return Bitmap::Union(Bitmap::Subtract(icon, Grow(stroke, 8.0f)), stroke);
}

Shape Close() {
    return Bitmap::Union(Bitmap::Segment({34, 34}, {94, 94}, 18), Bitmap::Segment({34, 94}, {94, 34}, 18));
}

Shape Play() {
    Shape frame = Bitmap::RoundedRect({14, 28}, {114, 100}, 16);
    Shape triangle = Polygon({{52, 44}, {52, 84}, {84, 64}});
    return Bitmap::Subtract(frame, triangle);
}

Shape Check() {
    return Bitmap::Union(Bitmap::Segment({26, 66}, {52, 40}, 18), Bitmap::Segment({52, 40}, {102, 92}, 18));
}

Shape Plus() {
    return Bitmap::Union(Bitmap::RoundedRect({54, 20}, {74, 108}, 5), Bitmap::RoundedRect({20, 54}, {108, 74}, 5));
}

Shape Hand() {
    Shape palm = Bitmap::RoundedRect({34, 14}, {94, 70}, 18);
    Shape finger = Bitmap::RoundedRect({40, 50}, {58, 116}, 9);
    Shape knuckles =
        Bitmap::Union(Bitmap::RoundedRect({58, 48}, {74, 84}, 8), Bitmap::RoundedRect({74, 46}, {90, 78}, 8));
    Shape thumb = Rotated(Bitmap::RoundedRect({18, 34}, {36, 66}, 9), {34, 40}, 30.0f);
    return Bitmap::Union(Bitmap::Union(palm, finger), Bitmap::Union(knuckles, thumb));
}

Shape Bow() {
    // The right half of a ring of radius 46; the string runs from y 18 to y 110, which is 64 minus
    // and plus 46, and so ends on the arc.
    Shape arc = Side(Ring({40, 64}, 46, 10), {40, 64}, {1, 0});
    Shape string = Bitmap::Segment({40, 18}, {40, 110}, 3);
    Shape arrow = Bitmap::Union(Bitmap::Segment({20, 64}, {100, 64}, 6), Polygon({{96, 54}, {116, 64}, {96, 74}}));
    return Bitmap::Union(Bitmap::Union(arc, string), arrow);
}

Shape DragonHead() {
    Shape head = Polygon({{20, 50}, {60, 30}, {110, 44}, {112, 60}, {70, 70}, {64, 96}, {40, 108}, {44, 80}, {20, 70}});
    Shape horn = Polygon({{40, 100}, {30, 122}, {52, 104}});
    Shape eye = Bitmap::Circle({62, 56}, 6);
    return Bitmap::Subtract(Bitmap::Union(head, horn), eye);
}

Shape Bolt() { return Polygon({{70, 118}, {30, 58}, {60, 58}, {48, 10}, {98, 74}, {66, 74}}); }

Shape Bomb() {
    Shape ball = Bitmap::Circle({58, 52}, 38);
    Shape cap = Rotated(Bitmap::RoundedRect({72, 82}, {92, 98}, 3), {82, 90}, -40.0f);
    Shape fuse = Bitmap::Segment({88, 96}, {104, 110}, 5);
    Shape spark = Star({106, 112}, 14, 6, 4);
    return Bitmap::Union(Bitmap::Union(ball, cap), Bitmap::Union(fuse, spark));
}

Shape Fire() {
    Shape outer = Bitmap::Union(Bitmap::Circle({64, 46}, 32), Polygon({{34, 52}, {64, 120}, {94, 52}}));
    Shape inner = Bitmap::Union(Bitmap::Circle({64, 40}, 14), Polygon({{50, 42}, {64, 78}, {78, 42}}));
    return Bitmap::Subtract(outer, inner);
}

Shape Meteor() {
    Shape rock = Bitmap::Circle({44, 44}, 26);
    Shape trail = Bitmap::Union(Bitmap::Segment({58, 58}, {108, 108}, 16), Bitmap::Segment({64, 40}, {112, 80}, 8));
    return Bitmap::Union(rock, Bitmap::Union(trail, Bitmap::Segment({40, 64}, {80, 112}, 8)));
}

// The inner shield is shrunk by 2 (a negative Grow) before it is cut out, which leaves the frame
// that much wider.
Shape ShieldShape() {
    return Bitmap::Subtract(Polygon({{22, 100}, {64, 114}, {106, 100}, {100, 50}, {64, 12}, {28, 50}}),
                            Grow(Polygon({{40, 90}, {64, 98}, {88, 90}, {84, 56}, {64, 32}, {44, 56}}), -2.0f));
}

Shape Gift() {
    Shape box = Bitmap::RoundedRect({22, 16}, {106, 76}, 6);
    Shape lid = Bitmap::RoundedRect({16, 70}, {112, 90}, 5);
    Shape ribbon = Bitmap::RoundedRect({58, 16}, {70, 90}, 1);
    Shape bows = Bitmap::Union(Ring({48, 100}, 12, 8), Ring({80, 100}, 12, 8));
    return Bitmap::Union(Bitmap::Subtract(Bitmap::Union(box, lid), ribbon), bows);
}

Shape Shop() {
    Shape bag = Bitmap::RoundedRect({22, 14}, {106, 84}, 10);
    Shape handle = Side(Ring({64, 84}, 22, 9), {64, 84}, {0, 1});
    return Bitmap::Union(bag, handle);
}

Shape ArrowRain() {
    // Starts as an empty function, so the first arrow is taken as it is: a union with it would
    // call a function that is not there.
    Shape a;
    for (int i = 0; i < 3; ++i) {
        const float x = 30.0f + 34.0f * static_cast<float>(i);
        // The middle arrow hangs lower: its tip is at y 10, those at x 30 and x 98 at y 24.
        const float y = i == 1 ? 10.0f : 24.0f;
        Shape one = Bitmap::Union(Bitmap::Segment({x, y + 22}, {x, y + 96}, 6),
                                  Polygon({{x - 10, y + 26}, {x, y}, {x + 10, y + 26}}));
        a = a ? Bitmap::Union(a, one) : one;
    }
    return a;
}

Shape Quake() {
    // Ground split by a jagged crack, with rubble thrown up.
    Shape ground = Bitmap::RoundedRect({14, 16}, {114, 54}, 8);
    // The crack runs the full depth of the ground, from y 54 to y 16, so cutting it out leaves two
    // separate pieces.
    Shape crack = Polygon({{58, 54}, {70, 54}, {62, 42}, {72, 30}, {60, 16}, {52, 16}, {60, 30}, {50, 42}});
    Shape rubble = Bitmap::Union(Bitmap::Union(Rotated(Bitmap::RoundedRect({30, 70}, {48, 88}, 3), {39, 79}, 25.0f),
                                               Rotated(Bitmap::RoundedRect({72, 80}, {94, 102}, 3), {83, 91}, -20.0f)),
                                 Bitmap::Circle({60, 106}, 8));
    return Bitmap::Union(Bitmap::Subtract(ground, crack), rubble);
}

// A booster's picture: a glossy medallion in the booster's colours with its sign in white.
Bitmap BoosterPicture(const Color& bottom, const Color& top, const Shape& sign) {
    Bitmap b(kIcon, kIcon);
    const Vector2 c{64.0f, 64.0f};
    // Centred 4 lower than the medallion and 1 larger, so that only a crescent shows at the
    // bottom; its lowest 2 pixels fall outside the bitmap.
    b.Fill(Bitmap::Circle({64.0f, 60.0f}, 62.0f), Color(0.0f, 0.0f, 0.0f, 0.3f));
    b.Fill(Bitmap::Circle(c, 61.0f), kRim);
    b.FillGradient(Bitmap::Circle(c, 56.0f), bottom, top, 8.0f, 120.0f);
    // The gloss is where the face meets a large circle centred above the picture. That circle
    // reaches down to y 150 - 70 = 80, so the sheen covers the top of the face with a curved lower
    // edge.
    b.Fill(Bitmap::Intersect(Bitmap::Circle(c, 56.0f), Bitmap::Circle({64.0f, 150.0f}, 70.0f)),
           Color(1.0f, 1.0f, 1.0f, 0.18f));
    const Shape& small = sign;
    // Signs clipped by Shrunk stay on the face even here: 48 for the sign, 5 for the growth and 3
    // for the drop make 56, the radius of the face.
    b.Fill(Grow(Moved(small, Vector2(0.0f, -3.0f)), 5.0f), Color(0.0f, 0.0f, 0.0f, 0.3f));
    b.Fill(Grow(small, 4.0f), kRim);
    b.FillGradient(small, Color(0.86f, 0.86f, 0.9f, 1.0f), Color(1.0f), 8.0f, 120.0f);
    return b;
}

// Clips the sign to a disc of radius 48 and does not scale it, so what lies further out is cut
// off. The outer shafts of ArrowRain, which reach y 120, lose their upper ends.
Shape Shrunk(const Shape& s) {
    // Signs drawn for a whole icon sit inside the medallion's rim.
    return Bitmap::Intersect(s, Bitmap::Circle({64.0f, 64.0f}, 48.0f));
}

// The coin: a rim, a raised face and a star, all shades of white for the gold of the image.
Bitmap CoinPicture() {
    Bitmap b(kIcon, kIcon);
    const Vector2 c(64, 64);
    b.Fill(Bitmap::Circle(c + Vector2(0, -3), 60), Color(0.0f, 0.0f, 0.0f, 0.25f));
    b.Fill(Bitmap::Circle(c, 60), Color(0.38f, 0.24f, 0.08f, 1.0f));
    b.FillGradient(Bitmap::Circle(c, 55), Color(0.78f, 0.68f, 0.6f, 1.0f), Color(1.0f), 10, 118);
    // This gradient runs from light to dark, against the one below it, so that the inner disc
    // stands out from the band around it at the top and at the bottom.
    b.FillGradient(Bitmap::Circle(c, 42), Color(1.0f), Color(0.78f, 0.7f, 0.62f, 1.0f), 22, 106);
    b.Fill(Star(c, 26, 11), Color(1.0f));
    b.Fill(Bitmap::Outline(Star(c, 26, 11), 3), Color(0.6f, 0.48f, 0.36f, 1.0f));
    // A gleam on the upper left.
    b.Fill(Side(Ring(c, 49, 5), c + Vector2(-10, 10), glm::normalize(Vector2(-1, 1))), Color(1.0f, 1.0f, 1.0f, 0.8f));
    return b;
}

// Soft grass: two greens in a fine random pattern, for grounds that want a texture.
Bitmap GrassTexture() {
    Bitmap b(128, 128);
    // A fixed start value gives the same pattern on each run.
    std::uint32_t seed = 12345u;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // A linear congruential generator; the unsigned product wraps at 2^32, which the
            // method relies on.
            seed = seed * 1664525u + 1013904223u;
            // Drops the 8 lowest bits, the least random ones of such a generator, and divides the
            // remaining 24 by 2^24, giving a value from 0 to just under 1. That single value
            // drives all three channels, which stay between 0.9 and 1, so the pixels differ mostly
            // in lightness.
            const float n = static_cast<float>(seed >> 8) / 16777216.0f;
            b.SetPixel(x, y, Color(0.92f + 0.08f * n, 0.94f + 0.06f * n, 0.9f + 0.1f * n, 1.0f));
        }
    return b;
}

// The studio of a soldier's portrait: a camera in front, a little above, the sun over its shoulder.
void Studio(Scene& scene, float height, float distance) {
    Object* cam = scene.CreateObject("PortraitCamera");
    // For a level 1 warrior (height 1.9, distance 3.23) the camera stands at about (1.13, 2.23,
    // 3.23) and looks at (0, 0.95, 0), the middle of the model. It has to be placed before it is
    // aimed, as the direction depends on where it stands.
    cam->transform().SetPosition(Vector3(distance * 0.35f, height * 0.75f + distance * 0.25f, distance));
    cam->transform().LookAt(Vector3(0.0f, height * 0.5f, 0.0f));
    auto* camera = cam->AddComponent<Camera>();
    // With a fixed angle, the size of the model in the picture depends on the ratio of DISTANCE to
    // HEIGHT, which is why the callers scale one with the other.
    camera->fieldOfView = 30.0f;
    camera->isMain = true;
    Object* sun = scene.CreateObject("PortraitSun");
    sun->transform().SetRotation(Math::Euler(Vector3(40.0f, 200.0f, 0.0f)));
    auto* light = sun->AddComponent<Light>();
    light->intensity = 0.7f;
    light->ambientSky = Color(0.5f, 0.52f, 0.58f, 1.0f);
    light->ambientGround = Color(0.32f, 0.3f, 0.3f, 1.0f);
}

// The five floats are told apart by position alone, so two swapped values would still compile.
void Box(const std::string& name, float radius, float outline, float bevel, float gloss, float shadow) {
    BoxStyle s;
    s.cornerRadius = radius;
    s.outlineWidth = outline;
    s.bevel = bevel;
    s.gloss = gloss;
    s.shadowOffset = shadow;
    SpriteLibrary::Register(name, Sprite::MakeBox(s));
}
}  // namespace

Bitmap GameSprites::AppIcon(int size) {
    // Drawn on the 128-pixel grid of the icons and scaled, so that every size is painted sharp.
    const float k = static_cast<float>(size) / static_cast<float>(kIcon);
    // Turns a shape on the 128 grid into one in output pixels. At size 256, k is 2: pixel (128,
    // 128) reads grid point (64, 64). The result is multiplied by k so that it is again a distance
    // in pixels; the widths, offsets and gradient ends below therefore carry k too.
    auto at = [k](Shape s) { return [s = std::move(s), k](Vector2 p) { return s(p / k) * k; }; };
    Bitmap b(size, size);
    const Shape tile = at(Bitmap::RoundedRect({6, 6}, {122, 122}, 26));
    b.Fill(Moved(tile, Vector2(0.0f, -2.0f * k)), Color(0.0f, 0.0f, 0.0f, 0.3f));
    b.FillGradient(tile, Color(0.32f, 0.56f, 0.92f, 1.0f), Color(0.62f, 0.82f, 1.0f, 1.0f), 48.0f * k, 122.0f * k);
    // The ground is the top of a large circle centred below the tile: its crest is at y -70 + 112
    // = 42, where the gradient ends, and it falls to about y 26 at the tile's sides.
    b.FillGradient(Bitmap::Intersect(tile, at(Bitmap::Circle({64, -70}, 112))), Color(0.22f, 0.52f, 0.20f, 1.0f),
                   Color(0.40f, 0.74f, 0.30f, 1.0f), 6.0f * k, 42.0f * k);
    const Shape swordRight = at(Sword());
    // Sword already leans 40 degrees to the right; 80 degrees the other way leave it leaning 40 to
    // the left, the mirror image.
    const Shape swordLeft = at(Rotated(Sword(), {64, 64}, 80.0f));
    // Each sword gets its rim and fill before the next, so that the right one lies over the left
    // with a dark edge at the crossing.
    for (const Shape& s : {swordLeft, swordRight}) {
        b.Fill(Grow(s, 4.0f * k), kRim);
        b.FillGradient(s, Color(0.70f, 0.72f, 0.78f, 1.0f), Color(1.0f), 14.0f * k, 114.0f * k);
    }
    // Painted after the swords, so that the shield covers the place where they cross.
    const Shape shield = at(Polygon({{40, 88}, {64, 96}, {88, 88}, {85, 56}, {64, 30}, {43, 56}}));
    b.Fill(Grow(Moved(shield, Vector2(0.0f, -3.0f * k)), 5.0f * k), Color(0.0f, 0.0f, 0.0f, 0.3f));
    b.Fill(Grow(shield, 4.0f * k), kRim);
    b.FillGradient(shield, Color(Vector3(Palette::kButtonRed) * 0.8f, 1.0f), Palette::kButtonRed, 30.0f * k, 96.0f * k);
    b.Fill(at(Star({64, 64}, 16, 7)), Palette::kGold);
    b.Fill(Bitmap::Outline(tile, 3.0f * k), Color(1.0f, 1.0f, 1.0f, 0.85f));
    return b;
}

// PortraitName("Warrior", 3) gives "Warrior3". RegisterAll builds its names here too, so lookups
// match; it registers levels 1 to 10 for "Warrior" and "Archer" and 1 to 8 for "Dragon".
std::string GameSprites::PortraitName(const std::string& kind, int level) { return kind + std::to_string(level); }

void GameSprites::RegisterAll() {
    // Later calls return at once, so several users of the sprites may each ask for them.
    static bool done = false;
    if (done) return;
    done = true;

    // The numbers are corner radius, outline, bevel, gloss and shadow offset. "Button", for
    // example, has radius 34, outline 5, bevel 14, gloss 0.3 and shadow 10; only the two button
    // boxes have a bevel.
    Box("Panel", 40.0f, 5.0f, 0.0f, 0.12f, 12.0f);
    Box("PanelLight", 32.0f, 4.0f, 0.0f, 0.1f, 8.0f);
    Box("Button", 34.0f, 5.0f, 14.0f, 0.3f, 10.0f);
    Box("ButtonRound", -1.0f, 5.0f, 12.0f, 0.3f, 8.0f);
    Box("Circle", -1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    Box("Bar", -1.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    Box("Badge", -1.0f, 4.0f, 0.0f, 0.25f, 4.0f);
    Box("Frame", 28.0f, 6.0f, 0.0f, 0.0f, 0.0f);
    Box("Strip", 0.0f, 0.0f, 0.0f, 0.12f, 0.0f);

    SpriteLibrary::Register("Coin", Sprite::MakeBitmap(CoinPicture));
    RewardGaugeArt::Register();
    SpriteLibrary::Register("AppIcon", Sprite::MakeBitmap([] { return AppIcon(256); }));
    Icon("IconSound", Speaker);
    Icon("IconVibration", Vibration);
    // The same switched off: struck through, with a gap cut round the stroke so that it reads.
    Icon("IconSoundOff", [] { return StruckThrough(Speaker()); });
    Icon("IconVibrationOff", [] { return StruckThrough(Vibration()); });
    Icon("IconCards", Cards);
    Icon("IconClose", Close);
    Icon("IconInstagram", Instagram);
    Icon("IconHealth", Heart);
    // The power sign and the sword icon share one shape, so a change to Sword alters both, and the
    // app icon as well.
    Icon("IconPower", Sword);
    Icon("IconSword", Sword);
    Icon("IconLock", Lock);
    Icon("IconKey", Key);
    Icon("IconChest", Chest);
    Icon("IconChestOpen", ChestOpen);
    Icon("IconAd", Play);
    // The play sign alone, for badges that say what an advert gives.
    Icon("IconPlaySign", [] { return Polygon({{36, 18}, {36, 110}, {112, 64}}); });
    Icon("IconStar", [] { return Star({64, 62}, 56, 24); });
    Icon("IconCheck", Check);
    Icon("IconPlus", Plus);
    // A plus with a small play sign: coins for watching an advert.
    Icon("IconPlusAd", [] {
        return Bitmap::Union(
            Moved(Rotated(Plus(), {64, 64}, 0.0f), {-10, 8}),
            Bitmap::Subtract(Bitmap::RoundedRect({70, 8}, {122, 48}, 8), Polygon({{88, 16}, {88, 40}, {106, 28}})));
    });
    Icon("IconHand", Hand);
    Icon("IconBow", Bow);
    Icon("IconDragon", DragonHead);
    Icon("IconBolt", Bolt);
    Icon("IconBomb", Bomb);
    Icon("IconFire", Fire);
    Icon("IconMeteor", Meteor);
    Icon("IconShield", ShieldShape);
    Icon("IconGift", Gift);
    Icon("IconShop", Shop);
    Icon("IconArrowRain", ArrowRain);
    // The five boosters, as the shop and the battle bar show them.
    SpriteLibrary::Register("BoosterArrowRain", Sprite::MakeBitmap([] {
                                // The first colour is the bottom of the medallion and the second
                                // its top, here and for the boosters below.
                                return BoosterPicture(Color(0.16f, 0.42f, 0.20f, 1.0f), Color(0.45f, 0.78f, 0.35f, 1.0f),
                                                      Shrunk(ArrowRain()));
                            }));
    SpriteLibrary::Register("BoosterFireball", Sprite::MakeBitmap([] {
                                return BoosterPicture(Color(0.72f, 0.12f, 0.06f, 1.0f), Color(1.0f, 0.62f, 0.15f, 1.0f),
                                                      Shrunk(Fire()));
                            }));
    SpriteLibrary::Register("BoosterLightning", Sprite::MakeBitmap([] {
                                return BoosterPicture(Color(0.15f, 0.22f, 0.62f, 1.0f), Color(0.40f, 0.72f, 1.0f, 1.0f),
                                                      Shrunk(Bolt()));
                            }));
    SpriteLibrary::Register("BoosterMeteorStrike", Sprite::MakeBitmap([] {
                                return BoosterPicture(Color(0.35f, 0.12f, 0.40f, 1.0f), Color(0.95f, 0.45f, 0.25f, 1.0f),
                                                      Shrunk(Meteor()));
                            }));
    SpriteLibrary::Register("BoosterEarthquake", Sprite::MakeBitmap([] {
                                return BoosterPicture(Color(0.35f, 0.22f, 0.12f, 1.0f), Color(0.78f, 0.58f, 0.32f, 1.0f),
                                                      Shrunk(Quake()));
                            }));
    // The names count from 1, the index given to Paint from 0.
    SpriteLibrary::Register("HouseBanner1", Sprite::MakeBitmap([] { return HouseBannerArt::Paint(0); }));
    SpriteLibrary::Register("HouseBanner2", Sprite::MakeBitmap([] { return HouseBannerArt::Paint(1); }));
    SpriteLibrary::Register("Grass", Sprite::MakeBitmap(GrassTexture));

    // The soldiers' portraits fill their pictures: the camera stands back in proportion to the
    // model's height.
    for (int level = 1; level <= 10; ++level) {
        // Runs from 1.9 at level 1 to 2.71 at level 10; Studio's distance is 1.7 times that, which
        // keeps the framing alike over the levels.
        const float height = 1.9f + 0.09f * static_cast<float>(level - 1);
        // Level and height are captured by value, so that each portrait keeps its own numbers
        // after the loop has moved on.
        SpriteLibrary::Register(PortraitName("Warrior", level), Sprite::MakePortrait([level, height](Scene& s) {
                                    Studio(s, height, height * 1.7f);
                                    Models::BuildWarriorModel(s, s.CreateObject("Model"), level, Models::Side::Player);
                                }));
        SpriteLibrary::Register(PortraitName("Archer", level), Sprite::MakePortrait([level, height](Scene& s) {
                                    Studio(s, height, height * 1.7f);
                                    Models::BuildArcherModel(s, s.CreateObject("Model"), level, Models::Side::Player);
                                }));
    }
    for (int level = 1; level <= 8; ++level) {
        // Dragons run from 2.4 at level 1 to 3.8 at level 8, seen from 1.8 times their height.
        const float height = 2.4f + 0.2f * static_cast<float>(level - 1);
        SpriteLibrary::Register(PortraitName("Dragon", level), Sprite::MakePortrait([level, height](Scene& s) {
                                    Studio(s, height, height * 1.8f);
                                    Models::BuildDragonModel(s, s.CreateObject("Model"), level);
                                }));
    }
    // The recruit buttons show the soldier they buy.
    SpriteLibrary::Register("RecruitWarrior", Sprite::MakePortrait([](Scene& s) {
                                // Nearly the framing of the level 1 portrait, whose distance comes
                                // to 3.23.
                                Studio(s, 1.9f, 3.3f);
                                Models::BuildWarriorModel(s, s.CreateObject("Model"), 1, Models::Side::Player);
                            }));
    SpriteLibrary::Register("RecruitArcher", Sprite::MakePortrait([](Scene& s) {
                                Studio(s, 1.9f, 3.3f);
                                Models::BuildArcherModel(s, s.CreateObject("Model"), 1, Models::Side::Player);
                            }));
}
