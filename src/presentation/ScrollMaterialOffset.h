#pragma once
#include <cstdint>

#include "platform/scene/Component.h"

class MeshRenderer;

// Scenery that flows: slides the texture of one material of its object's mesh sideways, a texture
// width every 1 / scrollSpeed seconds (rivers, lava, the tide).
class ScrollMaterialOffset : public Component {
public:
    void Start() override;
    void Update() override;

    void SetScrollSpeed(float value) { scrollSpeed = value; }
    float offset() const { return _offset; }

    // Scene design. Texture widths per second, -1 to 1.
    float scrollSpeed = 0.5f;
    // Which of the renderer's materials flows.
    std::int32_t targetMaterialNumber = 0;

private:
    void ApplyOffset();

    float _offset = 0.0f;
    MeshRenderer* _renderer = nullptr;
};
