#pragma once
#include "platform/graphics/Bitmap.h"

// The pictures of the house banner, painted in code like every sprite of the game: the studio's
// other game, "Dragon Keep", as a keep on a green hill with a dragon circling it. Two moods of the
// same game, so that the banner is not always the same: a bright morning and a dusk lit by the
// dragon's fire. The space at the top is left plain for the game's name, the band at the bottom for
// its line (both labels of the scene design, drawn over the picture).
class HouseBannerArt {
public:
    HouseBannerArt() = delete;

    static constexpr int kWidth = 420;
    static constexpr int kHeight = 440;

    // 0: the morning picture; anything else: the dusk picture.
    static Bitmap Paint(int mood);
};
