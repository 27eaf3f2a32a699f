/*
 * Uploads a mesh's vertices and indices into OpenGL buffers once and hands back that same copy on
 * later requests. Get finds an entry by the mesh's id and stamps it with the frame number; Trim
 * measures age from that stamp, so both need the same running frame count. Uploading and freeing,
 * the destructor included, need a current context.
 */
#include "platform/render/GpuMeshCache.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <tuple>

namespace {
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    float smoothNormal[3];
};

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [id, e] : _entries) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vertexBuffer);
        glDeleteBuffers(1, &e.indexBuffer);
    }
}

GpuMeshCache::Entry* GpuMeshCache::Get(const Mesh& mesh, std::int64_t frame) {
    auto it = _entries.find(mesh.id());
    if (it != _entries.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    if (mesh.empty()) return nullptr;

    // Faceted corners that share a place get one averaged normal, along which the outline's hull
    // is pushed out without opening gaps at the edges.
    const auto& verts = mesh.vertices();
    std::map<std::tuple<float, float, float>, Vector3> sums;
    for (const Vertex& v : verts) sums[{v.position.x, v.position.y, v.position.z}] += v.normal;
    std::vector<GpuVertex> data(verts.size());
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const Vertex& v = verts[i];
        GpuVertex& g = data[i];
        // Colours are multiplied by their alpha before packing: red 1 at alpha 0.5 is stored as
        // 128, 0, 0, 128.
        g = GpuVertex{
            {v.position.x, v.position.y, v.position.z},
            {v.normal.x, v.normal.y, v.normal.z},
            {v.uv.x, v.uv.y},
            {Byte(v.color.r * v.color.a), Byte(v.color.g * v.color.a), Byte(v.color.b * v.color.a), Byte(v.color.a)},
            {0, 0, 0}};
        Vector3 s = sums[{v.position.x, v.position.y, v.position.z}];
        const float len = glm::length(s);
        // At a cube's corner the normals (1,0,0), (0,1,0) and (0,0,1) sum to length 1.73 and give
        // about 0.58 on each axis. Normals that cancel out leave no direction, so the vertex keeps
        // its own.
        s = len > 1e-6f ? s / len : v.normal;
        g.smoothNormal[0] = s.x;
        g.smoothNormal[1] = s.y;
        g.smoothNormal[2] = s.z;
    }

    Entry e;
    e.subMeshes = mesh.subMeshes();
    e.lastUsed = frame;
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vertexBuffer);
    glGenBuffers(1, &e.indexBuffer);
    // The vertex array records the index buffer and, at each attribute call, the array buffer
    // bound at that moment, so it is bound first and released only after the last attribute.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(GpuVertex)), data.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, smoothNormal)));
    glBindVertexArray(0);
    // The map's copy takes over the GL names, since Entry frees nothing itself. Its address
    // survives later insertions and ends when Trim erases it.
    return &_entries.emplace(mesh.id(), e).first->second;
}

void GpuMeshCache::Trim(std::int64_t frame, std::int64_t keepFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With 300 frames to keep, an entry last used in frame 100 survives frame 400 and goes in
        // frame 401.
        if (frame - it->second.lastUsed > keepFrames) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertexBuffer);
            glDeleteBuffers(1, &it->second.indexBuffer);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}
