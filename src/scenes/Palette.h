#pragma once
#include "platform/scene/Math.h"

// The game's one palette: warm parchment panels, a deep blue sky, gold for coins and rewards.
namespace Palette {
inline const Color kPanel{0.16f, 0.20f, 0.33f, 0.92f};
inline const Color kPanelLight{0.96f, 0.90f, 0.76f, 1.0f};
inline const Color kButton{0.98f, 0.66f, 0.15f, 1.0f};
inline const Color kButtonGreen{0.30f, 0.75f, 0.32f, 1.0f};
inline const Color kButtonBlue{0.22f, 0.55f, 0.90f, 1.0f};
inline const Color kButtonRed{0.88f, 0.28f, 0.25f, 1.0f};
inline const Color kGold{1.0f, 0.82f, 0.20f, 1.0f};
inline const Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline const Color kTextDark{0.20f, 0.16f, 0.12f, 1.0f};
inline const Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
inline const Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// The colour of a soldier's level, on its level chip and on the trim of its model, so that two
// soldiers that merge show it at a glance: one hue a level, from plain green up to gold.
inline Color LevelTier(int level) {
    static const Color kTiers[] = {
        {0.45f, 0.78f, 0.30f, 1.0f},  // 1 green
        {0.20f, 0.72f, 0.85f, 1.0f},  // 2 cyan
        {0.98f, 0.85f, 0.20f, 1.0f},  // 3 yellow
        {1.00f, 0.55f, 0.12f, 1.0f},  // 4 orange
        {0.90f, 0.25f, 0.55f, 1.0f},  // 5 pink
        {0.58f, 0.35f, 0.90f, 1.0f},  // 6 violet
        {0.95f, 0.96f, 0.98f, 1.0f},  // 7 white
        {0.15f, 0.15f, 0.18f, 1.0f},  // 8 black
        {0.25f, 0.90f, 0.70f, 1.0f},  // 9 jade
        {1.00f, 0.78f, 0.10f, 1.0f},  // 10 gold
    };
    const int i = level < 1 ? 0 : level > 10 ? 9 : level - 1;
    return kTiers[i];
}
}  // namespace Palette
