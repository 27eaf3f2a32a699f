/*
 * Builds triangle lists for simple solids and joins them into larger models. The solids made of
 * several faces pass their corners through OutwardFace or OutwardQuad, which settle the winding
 * against a point inside the shape, and then through AddFace, which works out the flat normal.
 * Append copies a finished mesh into another through a matrix, and BeginSubMesh marks where the
 * next material starts. Calls that add geometry mark the cached bounds as stale, and the next
 * question about the bounds works them out again.
 */
#include "platform/graphics/Mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/scene/Math.h"

namespace {

// A face of a convex shape, wound to face away from the shape's centre whatever order its corners
// were listed in.
void OutwardFace(Mesh& m, Vector3 a, Vector3 b, Vector3 c, const Color& color, const Vector3& centre) {
    // The corners are copies, so swapping two of them reverses the winding without touching the
    // caller's. The centre must lie off the face's plane, or the sign says nothing.
    const Vector3 n = glm::cross(b - a, c - a);
    if (glm::dot(n, (a + b + c) / 3.0f - centre) < 0.0f) std::swap(b, c);
    m.AddFace(a, b, c, color);
}

void OutwardQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Color& color, const Vector3& centre) {
    // The sum of both triangles' normals also serves a quad that is not quite flat.
    const Vector3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    if (glm::dot(n, (a + b + c + d) * 0.25f - centre) < 0.0f) {
        // Swapping b and d reverses the winding but keeps a and c opposite, so the quad is still
        // split along the same diagonal.
        std::swap(b, d);
    }
    m.AddFace(a, b, c, d, color);
}

// Step 0 lies on +Z and the steps turn towards +X: with 8 segments, step 2 is (radius, y, 0). Step
// i = segments comes round to the start, so callers may ask for i + 1 without wrapping.
Vector3 Ring(float radius, float y, int i, int segments) {
    const float t = Math::kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
    return Vector3(std::sin(t) * radius, y, std::cos(t) * radius);
}
}  // namespace

// The atomic counter gives meshes made on different threads different ids. Adding faces or
// recolouring keeps a mesh's id, so a mesh should be finished before a copy is kept under that id.
std::uint64_t Mesh::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

Mesh::Mesh() : _id(NextId()) {}
// A copy can be changed apart from its source, so it gets an id of its own; its bounds start out
// stale.
Mesh::Mesh(const Mesh& other)
    : _vertices(other._vertices), _indices(other._indices), _subMeshStarts(other._subMeshStarts), _id(NextId()) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this != &other) {
        _vertices = other._vertices;
        _indices = other._indices;
        _subMeshStarts = other._subMeshStarts;
        // The contents were replaced, so the old id must not go on standing for them. Assigning a
        // mesh to itself keeps both id and bounds.
        _id = NextId();
        _boundsValid = false;
    }
    return *this;
}

// Corners are not shared with earlier triangles, which lets each face keep its own normal and
// colour.
void Mesh::AddTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    _boundsValid = false;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.push_back(a);
    _vertices.push_back(b);
    _vertices.push_back(c);
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Color& color) {
    Vector3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // A face with no area has no direction; it gets an upward normal instead of a division by
    // zero.
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    AddTriangle(Vertex{a, n, {0, 0}, color}, Vertex{b, n, {1, 0}, color}, Vertex{c, n, {1, 1}, color});
}

void Mesh::AddFace(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& color) {
    _boundsValid = false;
    // Each cross product is as long as twice its triangle's area, so the larger half of a bent
    // quad weighs more in the shared normal.
    Vector3 n = glm::cross(b - a, c - a) + glm::cross(c - a, d - a);
    const float len = glm::length(n);
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.push_back(Vertex{a, n, {0, 0}, color});
    _vertices.push_back(Vertex{b, n, {1, 0}, color});
    _vertices.push_back(Vertex{c, n, {1, 1}, color});
    _vertices.push_back(Vertex{d, n, {0, 1}, color});
    // Four vertices serve both triangles, which meet along the diagonal from a to c.
    _indices.insert(_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Starts are recorded only once there is a second sub-mesh. After a box of 36 indices this call
// makes the list 0, 36; a quad added next gives the ranges 0 to 35 and 36 to 41.
void Mesh::BeginSubMesh() {
    const auto start = static_cast<std::uint32_t>(_indices.size());
    // Calling twice with nothing added in between does not leave an empty range.
    if (!_subMeshStarts.empty() && _subMeshStarts.back() == start) return;
    // Nothing has been added yet, so the coming triangles form the first sub-mesh anyway.
    if (_subMeshStarts.empty() && start == 0) return;
    if (_subMeshStarts.empty()) _subMeshStarts.push_back(0);
    _subMeshStarts.push_back(start);
}

std::vector<SubMesh> Mesh::subMeshes() const {
    std::vector<SubMesh> out;
    if (_subMeshStarts.empty()) {
        if (!_indices.empty()) out.push_back(SubMesh{0, static_cast<std::uint32_t>(_indices.size())});
        return out;
    }
    for (std::size_t i = 0; i < _subMeshStarts.size(); ++i) {
        // A range ends where the next begins and the last at the end of the indices, so a sub-mesh
        // begun but not yet filled has a count of zero.
        const std::uint32_t end =
            i + 1 < _subMeshStarts.size() ? _subMeshStarts[i + 1] : static_cast<std::uint32_t>(_indices.size());
        out.push_back(SubMesh{_subMeshStarts[i], end - _subMeshStarts[i]});
    }
    return out;
}

// The other mesh's own sub-mesh borders are not carried over: all its triangles land in one
// sub-mesh here.
void Mesh::Append(const Mesh& other, const glm::mat4& transform, bool newSubMesh) {
    _boundsValid = false;
    if (newSubMesh) BeginSubMesh();
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling.
    // Stretching x by 2 turns the direction (1, 1, 0) into (0.5, 1, 0), which is then brought back
    // to length 1.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring matrix turns every triangle inside out; its corners are swapped back.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.reserve(_vertices.size() + other._vertices.size());
    for (Vertex v : other._vertices) {
        v.position = Vector3(transform * Vector4(v.position, 1.0f));
        const Vector3 n = normalMatrix * v.normal;
        const float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : v.normal;
        _vertices.push_back(v);
    }
    for (std::size_t i = 0; i + 2 < other._indices.size(); i += 3) {
        // The other mesh counts its vertices from zero, so each index moves up by the number that
        // were here before.
        _indices.push_back(base + other._indices[i]);
        _indices.push_back(base + other._indices[i + (mirrored ? 2 : 1)]);
        _indices.push_back(base + other._indices[i + (mirrored ? 1 : 2)]);
    }
}

void Mesh::Append(const Mesh& other, const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Read from the right: scale first, then rotate, then move, so the position itself is neither
    // scaled nor turned.
    Append(other,
           glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1.0f), scale));
}

void Mesh::SetColor(const Color& color) {
    // Colours do not affect the bounds, so these stay valid here and in Tint.
    for (Vertex& v : _vertices) v.color = color;
}

void Mesh::Tint(const Color& factor) {
    // Alpha is multiplied too; a factor with alpha 1 leaves it alone.
    for (Vertex& v : _vertices) v.color *= factor;
}

void Mesh::UpdateBounds() const {
    // Starting from a real vertex rather than zero keeps a mesh that lies away from the origin
    // from having its box stretched to reach it.
    _boundsMin = _boundsMax = _vertices.empty() ? Vector3(0.0f) : _vertices.front().position;
    for (const Vertex& v : _vertices) {
        _boundsMin = glm::min(_boundsMin, v.position);
        _boundsMax = glm::max(_boundsMax, v.position);
    }
    _boundsValid = true;
}

Vector3 Mesh::boundsMin() const {
    if (!_boundsValid) UpdateBounds();
    return _boundsMin;
}

Vector3 Mesh::boundsMax() const {
    if (!_boundsValid) UpdateBounds();
    return _boundsMax;
}

Mesh Mesh::Box(const Vector3& size, const Color& color) {
    Mesh m;
    const Vector3 h = size * 0.5f;
    const Vector3 c(0.0f);
    // Takes signs and gives a corner of the box. Six quads make 24 vertices and 36 indices, as
    // corners are repeated for each face's normal.
    auto P = [&](float x, float y, float z) { return Vector3(x * h.x, y * h.y, z * h.z); };
    OutwardQuad(m, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1), color, c);
    OutwardQuad(m, P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1), color, c);
    OutwardQuad(m, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), color, c);
    OutwardQuad(m, P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), color, c);
    OutwardQuad(m, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1), color, c);
    OutwardQuad(m, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1), color, c);
    return m;
}

Mesh Mesh::Frustum(float bottomRadius, float topRadius, float height, int segments, const Color& color, bool caps) {
    Mesh m;
    segments = std::max(3, segments);
    // Halfway up the axis, a point inside the solid for the outward test on the sides.
    const Vector3 c(0.0f, height * 0.5f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const Vector3 b0 = Ring(bottomRadius, 0.0f, i, segments), b1 = Ring(bottomRadius, 0.0f, i + 1, segments);
        const Vector3 t0 = Ring(topRadius, height, i, segments), t1 = Ring(topRadius, height, i + 1, segments);
        // At a pointed end the two ring corners fall together, so one triangle replaces a quad
        // that would have an empty half.
        if (topRadius <= 1e-6f) {
            OutwardFace(m, b0, b1, t0, color, c);
        } else if (bottomRadius <= 1e-6f) {
            OutwardFace(m, b0, t0, t1, color, c);
        } else {
            OutwardQuad(m, b0, b1, t1, t0, color, c);
        }
    }
    if (!caps) return m;
    // Each cap is a fan from its first corner: two triangles fewer than a fan from its centre, and
    // the same flat face.
    for (int i = 1; i + 1 < segments; ++i) {
        // A pointed end needs no cap. The test centre moves along the axis to the far side of each
        // cap, up for the bottom and down for the top, so the bottom faces down and the top up.
        // With 8 segments each cap takes 6 triangles.
        if (bottomRadius > 1e-6f)
            OutwardFace(m, Ring(bottomRadius, 0.0f, 0, segments), Ring(bottomRadius, 0.0f, i, segments),
                        Ring(bottomRadius, 0.0f, i + 1, segments), color, c + Vector3(0, height, 0));
        if (topRadius > 1e-6f)
            OutwardFace(m, Ring(topRadius, height, 0, segments), Ring(topRadius, height, i, segments),
                        Ring(topRadius, height, i + 1, segments), color, c - Vector3(0, height, 0));
    }
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments, const Color& color, bool caps) {
    return Frustum(radius, radius, height, segments, color, caps);
}

Mesh Mesh::Cone(float radius, float height, int segments, const Color& color, bool caps) {
    return Frustum(radius, 0.0f, height, segments, color, caps);
}

namespace {
// A band of a sphere between two latitudes (radians from the south pole), shifted up by lift.
void SphereBand(Mesh& m, float radius, float lat0, float lat1, float lift, int segments, const Color& color,
                const Vector3& centre) {
    // The minus sign puts latitude 0 at the bottom: there y is lift - radius, and at a quarter
    // turn it is lift, the height of the sphere's centre.
    const float y0 = -std::cos(lat0) * radius + lift, y1 = -std::cos(lat1) * radius + lift;
    const float r0 = std::sin(lat0) * radius, r1 = std::sin(lat1) * radius;
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = Ring(r0, y0, i, segments), b = Ring(r0, y0, i + 1, segments);
        const Vector3 c = Ring(r1, y1, i + 1, segments), d = Ring(r1, y1, i, segments);
        // At a pole the ring shrinks to a point, so the band is closed with single triangles.
        if (r0 <= 1e-6f) {
            OutwardFace(m, a, c, d, color, centre);
        } else if (r1 <= 1e-6f) {
            OutwardFace(m, a, b, c, color, centre);
        } else {
            OutwardQuad(m, a, b, c, d, color, centre);
        }
    }
}
}  // namespace

// Below 2 rings or 3 segments there is no solid, so smaller numbers are raised. With 4 rings and 8
// segments, the two pole bands have 8 triangles each and the two between them 16 each, 48 in all.
Mesh Mesh::Sphere(float radius, int rings, int segments, const Color& color) {
    Mesh m;
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    const float pi = Math::kPi;
    for (int r = 0; r < rings; ++r)
        SphereBand(m, radius, pi * static_cast<float>(r) / static_cast<float>(rings),
                   pi * static_cast<float>(r + 1) / static_cast<float>(rings), 0.0f, segments, color, Vector3(0.0f));
    return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, const Color& color) {
    Mesh m;
    segments = std::max(3, segments);
    // The two round ends alone need twice the radius. With radius 0.5, a height of 2 leaves a
    // straight part of 1 and end centres at 0.5 and 1.5; a height of 0.6 is raised to 1 and gives
    // a ball.
    height = std::max(height, 2.0f * radius);
    const float pi = Math::kPi;
    const float straight = height - 2.0f * radius;
    const Vector3 bottom(0.0f, radius, 0.0f), top(0.0f, radius + straight, 0.0f);
    // Each cap in two bands: enough to read as round at the game's distance.
    SphereBand(m, radius, 0.0f, pi * 0.25f, radius, segments, color, bottom);
    SphereBand(m, radius, pi * 0.25f, pi * 0.5f, radius, segments, color, bottom);
    // Without a straight part the wall would be a ring of quads with no area.
    if (straight > 1e-6f) {
        const Vector3 mid(0.0f, height * 0.5f, 0.0f);
        for (int i = 0; i < segments; ++i)
            OutwardQuad(m, Ring(radius, radius, i, segments), Ring(radius, radius, i + 1, segments),
                        Ring(radius, radius + straight, i + 1, segments), Ring(radius, radius + straight, i, segments),
                        color, mid);
    }
    // The upper end carries on from the equator, lifted by the straight part and tested against
    // its own centre.
    SphereBand(m, radius, pi * 0.5f, pi * 0.75f, radius + straight, segments, color, top);
    SphereBand(m, radius, pi * 0.75f, pi, radius + straight, segments, color, top);
    return m;
}

// A flat sheet has no inside to test against, so its winding is written out by hand to match the
// +Y normal. The texture coordinates run from 0 to uvScale.
Mesh Mesh::Plane(const Vector2& size, const Color& color, const Vector2& uvScale) {
    Mesh m;
    const Vector2 h = size * 0.5f;
    const Vector3 n(0, 1, 0);
    // Seen from above, -X..+X runs with u and -Z..+Z with v.
    const auto base = 0u;
    m._vertices = {Vertex{{-h.x, 0, -h.y}, n, {0, 0}, color}, Vertex{{-h.x, 0, h.y}, n, {0, uvScale.y}, color},
                   Vertex{{h.x, 0, h.y}, n, {uvScale.x, uvScale.y}, color},
                   Vertex{{h.x, 0, -h.y}, n, {uvScale.x, 0}, color}};
    m._indices = {base, base + 1, base + 2, base, base + 2, base + 3};
    return m;
}

Mesh Mesh::Wedge(const Vector3& size, const Color& color) {
    Mesh m;
    // The origin would not do as the test point, because it lies on the sloping face, where the
    // outward test gives zero.
    const Vector3 h = size * 0.5f;
    // The centre of mass of the prism, for the outward test.
    const Vector3 c(0.0f, -h.y / 3.0f, -h.z / 3.0f);
    const Vector3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
    const Vector3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
    OutwardQuad(m, bl, br, fr, fl, color, c);
    OutwardQuad(m, bl, tl, tr, br, color, c);
    // The slope, from the top edge at -Z down to the bottom edge at +Z.
    OutwardQuad(m, tl, fl, fr, tr, color, c);
    OutwardFace(m, bl, fl, tl, color, c);
    OutwardFace(m, br, tr, fr, color, c);
    return m;
}

Mesh Mesh::Quad(const Vector2& size, const Color& color) {
    Mesh m;
    const Vector2 h = size * 0.5f;
    const Vector3 n(0, 0, -1);
    // This corner order winds the face towards -Z, in step with the normal; u grows with x and v
    // with y.
    m._vertices = {Vertex{{-h.x, -h.y, 0}, n, {0, 0}, color}, Vertex{{-h.x, h.y, 0}, n, {0, 1}, color},
                   Vertex{{h.x, h.y, 0}, n, {1, 1}, color}, Vertex{{h.x, -h.y, 0}, n, {1, 0}, color}};
    m._indices = {0, 1, 2, 0, 2, 3};
    return m;
}
