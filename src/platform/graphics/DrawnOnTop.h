#pragma once
#include "platform/scene/Component.h"

// Its object and everything under it are drawn over the rest of the world's models (a soldier in the
// player's hand passes over the soldiers it is dragged across), while their own parts still hide
// each other. Enabled only while wanted; the floating canvases still come over it.
class DrawnOnTop : public Component {};
