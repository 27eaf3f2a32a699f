#pragma once
#include <functional>

#include "platform/graphics/Bitmap.h"
#include "platform/scene/Math.h"

class Scene;

// A rounded box drawn exactly at the size of the image that shows it (panels, buttons, bars,
// badges): sharp at every size, with no picture behind it. Lengths are canvas pixels.
struct BoxStyle {
    // Corner radius; a negative radius rounds the whole short side (pills and circles).
    float cornerRadius = 24.0f;
    // A darker rim around the box; 0 draws none.
    float outlineWidth = 0.0f;
    float outlineDarken = 0.45f;
    // A darker band along the bottom that makes a button stand up from the screen.
    float bevel = 0.0f;
    // How much lighter the top is than the bottom (a soft vertical gradient).
    float gloss = 0.0f;
    // A soft dark shadow under the box, this far down; 0 draws none.
    float shadowOffset = 0.0f;
    float shadowAlpha = 0.3f;
};

// A named picture that the scene design supplies. It is one of: a box style drawn at the image's
// size; a bitmap painted in code once, when first shown; or a portrait, a model photographed by the
// renderer (soldier cards).
struct Sprite {
    enum class Kind { Box, Bitmap, Portrait };

    static Sprite MakeBox(const BoxStyle& style);
    // The picture is painted when paint asks for it, or ahead by paintAhead (while the game loads,
    // so that showing it later costs nothing; it waits packed, in runs of equal pixels) and then
    // handed to the next call of paint, which keeps it (the renderer's atlas): a picture painted
    // ahead is not painted again when shown, nor once handed over, and no second copy of it stays
    // behind.
    // border: the 9-slice insets (left, bottom, right, top) in bitmap pixels that keep their size
    // when the image stretches, shown at borderScale canvas pixels per bitmap pixel.
    static Sprite MakeBitmap(std::function<Bitmap()> paint, Vector4 border = Vector4(0.0f), float borderScale = 1.0f);
    // build fills an empty scene with a camera, a light and the model; size is the picture's side.
    static Sprite MakePortrait(std::function<void(Scene&)> build, int size = 160);

    Kind kind = Kind::Box;
    BoxStyle box;
    std::function<Bitmap()> paint;
    std::function<void()> paintAhead;
    Vector4 border{0.0f};
    float borderScale = 1.0f;
    std::function<void(Scene&)> portrait;
    int portraitSize = 160;
};
