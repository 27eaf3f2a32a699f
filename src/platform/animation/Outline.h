#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

// A coloured rim drawn around a model, as wide as `width` in screen pixels (no rim at 0); a soldier
// picked up from the board is outlined. Code that changes the width or colour marks it for refresh
// so that the renderer rebuilds what it keeps for it.
class Outline : public Component {
public:
    void Refresh() { _needsRefresh = true; }
    bool needsRefresh() const { return _needsRefresh; }
    // The renderer has taken the change over.
    void ClearRefresh() { _needsRefresh = false; }
    // Whether a rim shows: the outline is on, its object active, and it has a width.
    bool isVisible() const { return isActiveAndEnabled() && width > 0.0f; }

    float width = 0.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    bool _needsRefresh = true;
};
