#pragma once
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Component.h"

// Shows a mesh at its object's transform: sub-mesh i takes materials[i] (the last material serves
// any sub-mesh beyond the list; no material at all draws the vertex colours as they are).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshRef m, Material material = Material{})
        : mesh(std::move(m)), materials{std::move(material)} {}

    // The first material, created when there is none.
    Material& material() {
        if (materials.empty()) materials.emplace_back();
        return materials.front();
    }

    MeshRef mesh;
    std::vector<Material> materials;
    bool castShadows = true;
};
