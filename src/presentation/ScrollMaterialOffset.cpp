#include "presentation/ScrollMaterialOffset.h"

#include <cmath>

#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

void ScrollMaterialOffset::Start() {
    _renderer = gameObject().GetComponent<MeshRenderer>();
    _offset = 0.0f;
    ApplyOffset();
}

void ScrollMaterialOffset::Update() {
    const float next = _offset + scene().deltaTime() * scrollSpeed;
    if (next >= 0.0f && next < 1.0f) {
        _offset = next;
    } else if (next >= 1.0f) {
        _offset = 0.0f;
    } else {
        // Flowing the other way wraps just as well: the offset stays in [0, 1) instead of falling
        // until the texture coordinates lose their precision and the river stutters.
        _offset = next - std::floor(next);
        if (_offset >= 1.0f) _offset = 0.0f;
    }
    ApplyOffset();
}

void ScrollMaterialOffset::ApplyOffset() {
    if (!_renderer || targetMaterialNumber < 0 ||
        static_cast<std::size_t>(targetMaterialNumber) >= _renderer->materials.size())
        return;
    _renderer->materials[static_cast<std::size_t>(targetMaterialNumber)].textureOffset = Vector2(_offset, 0.0f);
}
