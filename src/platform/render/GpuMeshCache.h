#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Mesh.h"

// The GPU copies of the meshes in use: uploaded the first time a mesh is drawn, kept while it is
// drawn, and freed once no frame has drawn it for a while (the models of a finished scene).
class GpuMeshCache {
public:
    struct Entry {
        GLuint vao = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        std::vector<SubMesh> subMeshes;
        std::int64_t lastUsed = 0;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of a mesh, uploading it when needed. The instance buffer's attributes are set up
    // on the entry's vertex array by the caller.
    Entry* Get(const Mesh& mesh, std::int64_t frame);
    // Frees the copies unused for more than keepFrames frames.
    void Trim(std::int64_t frame, std::int64_t keepFrames = 300);
    std::size_t size() const { return _entries.size(); }

private:
    std::unordered_map<std::uint64_t, Entry> _entries;
};
