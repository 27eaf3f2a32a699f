#pragma once
#include "platform/scene/Math.h"

// The pictures of the reward's multiplier gauge, made in code: one wedge of the segmented arc
// (white, so that each segment's image tints it its own colour, and drawn turned about the gauge's
// hub to its place) and the needle that turns about the same hub. Lengths are canvas pixels from
// the hub; the bitmaps are painted one pixel to a canvas pixel.
class RewardGaugeArt {
public:
    RewardGaugeArt() = delete;

    // The arc's band and the angle one wedge covers at most (its section's share, less a gap).
    static constexpr float kInnerRadius = 228.0f;
    static constexpr float kOuterRadius = 362.0f;
    // The wedge's picture: a box that holds a wedge of up to this many degrees about the upright,
    // standing kWedgeBottom above the hub.
    static constexpr float kWedgeHalfAngle = 11.0f;
    static constexpr float kWedgeWidth = 160.0f;
    static constexpr float kWedgeBottom = 212.0f;
    static constexpr float kWedgeHeight = kOuterRadius + 8.0f - kWedgeBottom;
    // The needle's picture: upright, its hub end kNeedleTail above the bottom, its tip reaching
    // kNeedleLength from the hub (into the band, so that it plainly points at a segment).
    static constexpr float kNeedleWidth = 44.0f;
    static constexpr float kNeedleTail = 26.0f;
    static constexpr float kNeedleLength = 250.0f;
    static constexpr float kNeedleHeight = kNeedleTail + kNeedleLength + 6.0f;

    // Registers "GaugeWedge" and "GaugeNeedle" (once).
    static void Register();
    // Where the hub lies in the wedge's and the needle's rectangles (fractions of each), the
    // point they turn about.
    static Vector2 WedgePivot();
    static Vector2 NeedlePivot();
};
