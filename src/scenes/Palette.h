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
}  // namespace Palette
