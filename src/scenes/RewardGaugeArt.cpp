#include "scenes/RewardGaugeArt.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/SpriteLibrary.h"

namespace {
using Shape = Bitmap::Shape;
const Color kRim{0.10f, 0.09f, 0.14f, 0.9f};

int Pixels(float length) { return static_cast<int>(std::ceil(length)); }

// One segment of the arc about the upright, in the picture's pixels: the hub lies below the
// picture, in the middle of its width; the corners are rounded.
Shape Wedge(float halfAngle, float inner, float outer, float round) {
    const Vector2 hub(RewardGaugeArt::kWedgeWidth * 0.5f, -RewardGaugeArt::kWedgeBottom);
    const float a = halfAngle * 3.14159265f / 180.0f;
    const Vector2 rightNormal(-std::cos(a), std::sin(a));
    const Vector2 leftNormal(std::cos(a), std::sin(a));
    return [=](Vector2 p) {
        const Vector2 d = p - hub;
        const float r = glm::length(d);
        const float band = std::max(r - (outer - round), (inner + round) - r);
        const float sides = std::max(-glm::dot(d, rightNormal), -glm::dot(d, leftNormal)) + round;
        return std::max(band, sides) - round;
    };
}

Bitmap WedgePicture() {
    Bitmap b(Pixels(RewardGaugeArt::kWedgeWidth), Pixels(RewardGaugeArt::kWedgeHeight));
    const Shape w =
        Wedge(RewardGaugeArt::kWedgeHalfAngle, RewardGaugeArt::kInnerRadius, RewardGaugeArt::kOuterRadius, 10.0f);
    b.Fill([w](Vector2 p) { return w(p) - 4.0f; }, kRim);
    // Lighter towards the rim of the arc, as if lit from above.
    b.FillGradient(w, Color(0.74f, 0.74f, 0.80f, 1.0f), Color(1.0f), 16.0f, static_cast<float>(b.height()) - 10.0f);
    // A soft sheen along the outer edge.
    const Shape sheen = Wedge(RewardGaugeArt::kWedgeHalfAngle - 2.5f, RewardGaugeArt::kOuterRadius - 34.0f,
                              RewardGaugeArt::kOuterRadius - 10.0f, 8.0f);
    b.Fill(sheen, Color(1.0f, 1.0f, 1.0f, 0.35f));
    return b;
}

Bitmap NeedlePicture() {
    Bitmap b(Pixels(RewardGaugeArt::kNeedleWidth), Pixels(RewardGaugeArt::kNeedleHeight));
    const float cx = RewardGaugeArt::kNeedleWidth * 0.5f;
    const float hub = RewardGaugeArt::kNeedleTail;
    const float tip = hub + RewardGaugeArt::kNeedleLength;
    const Shape needle = Bitmap::Polygon({{cx - 11.0f, hub},
                                          {cx, hub - 18.0f},
                                          {cx + 11.0f, hub},
                                          {cx + 3.0f, tip - 10.0f},
                                          {cx, tip},
                                          {cx - 3.0f, tip - 10.0f}});
    b.Fill([needle](Vector2 p) { return needle(p) - 4.0f; }, kRim);
    b.Fill(needle, Color(1.0f));
    // The needle's spine: a darker line down one half, so that it reads as a blade, not a stick.
    const Shape half = Bitmap::Polygon({{cx, hub - 18.0f}, {cx + 11.0f, hub}, {cx + 3.0f, tip - 10.0f}, {cx, tip}});
    b.Fill(half, Color(0.86f, 0.86f, 0.90f, 1.0f));
    return b;
}
}  // namespace

void RewardGaugeArt::Register() {
    static bool done = false;
    if (done) return;
    done = true;
    SpriteLibrary::Register("GaugeWedge", Sprite::MakeBitmap(WedgePicture));
    SpriteLibrary::Register("GaugeNeedle", Sprite::MakeBitmap(NeedlePicture));
}

Vector2 RewardGaugeArt::WedgePivot() { return Vector2(0.5f, -kWedgeBottom / kWedgeHeight); }

Vector2 RewardGaugeArt::NeedlePivot() { return Vector2(0.5f, kNeedleTail / kNeedleHeight); }
