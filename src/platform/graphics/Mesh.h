#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/scene/Math.h"

// One corner of a triangle: where it is, which way its face looks, where it reads a texture and
// its own colour (models are painted per face, so one mesh carries a whole coloured part).
struct Vertex {
    Vector3 position{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    Vector2 uv{0.0f};
    Color color{1.0f};
};

// A range of a mesh's indices drawn with one material of its renderer.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Triangles on the CPU side: what the renderer uploads once and draws many times. The shapes are
// low-poly and faceted (every face its own flat normal), the look of the game's models. Triangles
// wind so that cross(b - a, c - a) points out of the shape.
class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    Mesh(Mesh&&) noexcept = default;
    Mesh& operator=(Mesh&&) noexcept = default;

    // Shapes. Boxes, spheres and wedges are centred on the origin; cylinders, cones, frustums and
    // capsules stand on the origin and rise along +Y; planes lie in XZ facing +Y; quads lie in XY
    // facing -Z (towards a camera that looks along +Z).
    static Mesh Box(const Vector3& size, const Color& color = Color(1.0f));
    // Without caps, the ends stay open: for parts whose ends are buried in another (a trunk in the
    // ground, a horn in a head), which saves the renderer their corners.
    static Mesh Frustum(float bottomRadius, float topRadius, float height, int segments = 8,
                        const Color& color = Color(1.0f), bool caps = true);
    static Mesh Cylinder(float radius, float height, int segments = 8, const Color& color = Color(1.0f),
                         bool caps = true);
    static Mesh Cone(float radius, float height, int segments = 8, const Color& color = Color(1.0f), bool caps = true);
    static Mesh Sphere(float radius, int rings = 4, int segments = 8, const Color& color = Color(1.0f));
    static Mesh Capsule(float radius, float height, int segments = 8, const Color& color = Color(1.0f));
    static Mesh Plane(const Vector2& size, const Color& color = Color(1.0f), const Vector2& uvScale = Vector2(1.0f));
    // A ramp: full height at -Z, down to nothing at +Z (roofs, blades, wings).
    static Mesh Wedge(const Vector3& size, const Color& color = Color(1.0f));
    static Mesh Quad(const Vector2& size, const Color& color = Color(1.0f));

    // Building.
    void AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // A flat triangle or quad of one colour; the normal follows the winding.
    void AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color);
    void AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color);
    // Adds another mesh moved by a matrix, into the last sub-mesh (or a new one).
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f), bool newSubMesh = false);
    void Append(const Mesh& other, const Vector3& position, const Quaternion& rotation = Quaternion(1, 0, 0, 0),
                const Vector3& scale = Vector3(1.0f));
    // Starts a new sub-mesh: the triangles added from now on take the renderer's next material.
    void BeginSubMesh();
    void SetColor(const Color& color);
    // Scales the colours (a darker shade of a whole part).
    void Tint(const Color& factor);

    // State.
    const std::vector<Vertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }
    // Never empty once a triangle is added: one sub-mesh covers everything unless others begun.
    std::vector<SubMesh> subMeshes() const;
    std::size_t subMeshCount() const {
        return _subMeshStarts.empty() ? (_indices.empty() ? 0 : 1) : _subMeshStarts.size();
    }
    bool empty() const { return _indices.empty(); }
    // The lowest and highest corner of the mesh; both zero when it is empty.
    Vector3 boundsMin() const;
    Vector3 boundsMax() const;
    // Unique among all meshes made in this run: the key of the renderer's GPU copy.
    std::uint64_t id() const { return _id; }

private:
    static std::uint64_t NextId();
    void UpdateBounds() const;

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<std::uint32_t> _subMeshStarts;
    std::uint64_t _id;
    // The bounds are worked out when first asked for after a change: the renderer asks every frame.
    mutable bool _boundsValid = false;
    mutable Vector3 _boundsMin{0.0f};
    mutable Vector3 _boundsMax{0.0f};
};

// Meshes are built once and shared by every renderer that shows them; they do not change after.
using MeshRef = std::shared_ptr<const Mesh>;

template <typename... A>
MeshRef MakeMesh(A&&... args) {
    return std::make_shared<const Mesh>(std::forward<A>(args)...);
}
