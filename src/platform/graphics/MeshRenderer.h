#pragma once
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Component.h"

// Shows a mesh at its object's transform: sub-mesh i takes materials[i] (the last material serves
// any sub-mesh beyond the list; no material at all draws the vertex colours as they are). A model's
// part may carry a lighter copy of its mesh, drawn instead wherever the camera shows the part
// smaller than a number of pixels across: where a round part spans a few pixels, no player can
// count its facets, and a software renderer pays for every triangle it is given.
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
    // The lighter copy (the same sub-meshes, taking the same materials, within the mesh's bounds),
    // and the size on screen of the mesh's bounding sphere, in pixels across, below which it shows.
    MeshRef coarseMesh;
    float coarseBelowPixels = 0.0f;
    // The ground that the rest stands on: drawn after the other opaque meshes, so that the pixels
    // they cover are turned away by the depth test instead of being shaded and then painted over.
    bool backdrop = false;
};
