#pragma once
#include "platform/ui/UIElement.h"

class Object;

// A piece of canvas that floats in the world instead of lying on the screen (a soldier's health
// bar): its UI children lay out on its rectangle in canvas pixels as usual, and are drawn on the
// plane of its object's transform (local X right, Y up, facing -Z), unitsPerPixel world units to a
// canvas pixel, hidden behind whatever stands in front. It takes no presses.
class WorldSpaceCanvas : public UIElement {
public:
    WorldSpaceCanvas() { raycastTarget = false; }

    // The world canvas an object belongs to (itself or its nearest ancestor), or null when the
    // object lies on the screen's canvas.
    static WorldSpaceCanvas* Of(const Object& object);

    float unitsPerPixel = 0.01f;
    // Drawn over the whole world, after every other floating canvas, instead of hidden behind
    // what stands in front: the small marks of a crowd (health bars, level chips) stay readable.
    bool overWorld = false;
};
