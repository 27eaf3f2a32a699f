// The CPU side of drawing: the procedural meshes the models are made of, and the bitmaps the icons
// are painted on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/PackedBitmap.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/SpriteLibrary.h"

namespace {
// Every triangle of a closed convex shape must face away from its inside, or the renderer culls
// the wrong side and the model shows its inside; its stored normal must agree with its winding.
void ExpectOutward(const Mesh& m, const Vector3& inside, const std::string& name) {
    ASSERT_FALSE(m.empty()) << name;
    ASSERT_EQ(m.indices().size() % 3, 0u) << name;
    for (std::size_t i = 0; i < m.indices().size(); i += 3) {
        ASSERT_LT(m.indices()[i + 2], m.vertices().size()) << name;
        const Vertex& a = m.vertices()[m.indices()[i]];
        const Vertex& b = m.vertices()[m.indices()[i + 1]];
        const Vertex& c = m.vertices()[m.indices()[i + 2]];
        const Vector3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(n) < 1e-9f) continue;
        const Vector3 centre = (a.position + b.position + c.position) / 3.0f;
        EXPECT_GT(glm::dot(n, centre - inside), 0.0f) << name << " triangle " << i / 3 << " faces inwards";
        EXPECT_GT(glm::dot(glm::normalize(n), a.normal), 0.99f) << name << " triangle " << i / 3;
    }
}

TEST(MeshTest, EveryShapeIsClosedOutwardAndOfItsSize) {
    struct Case {
        std::string name;
        Mesh mesh;
        Vector3 inside;
        Vector3 min, max;
    };
    const std::vector<Case> cases = {
        {"box", Mesh::Box({2, 1, 4}), {0, 0, 0}, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"cylinder", Mesh::Cylinder(0.5f, 2, 8), {0, 1, 0}, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}},
        {"cone", Mesh::Cone(1, 1, 6), {0, 0.3f, 0}, {-1, 0, -1}, {1, 1, 1}},
        {"frustum", Mesh::Frustum(1, 0.5f, 1, 8), {0, 0.5f, 0}, {-1, 0, -1}, {1, 1, 1}},
        {"sphere", Mesh::Sphere(1, 4, 8), {0, 0, 0}, {-1, -1, -1}, {1, 1, 1}},
        {"capsule", Mesh::Capsule(0.5f, 2, 8), {0, 1, 0}, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}},
        {"wedge", Mesh::Wedge({1, 1, 1}), {0, -0.2f, -0.2f}, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        ExpectOutward(c.mesh, c.inside, c.name);
        for (int k = 0; k < 3; ++k) {
            // Round shapes reach their radius only at their corners' angles.
            EXPECT_NEAR(c.mesh.boundsMax()[k], c.max[k], 0.15f) << c.name << " axis " << k;
            EXPECT_NEAR(c.mesh.boundsMin()[k], c.min[k], 0.15f) << c.name << " axis " << k;
        }
    }
    // Flat pieces face where a camera sees them: planes up, quads towards a camera looking along +Z.
    ExpectOutward(Mesh::Plane({2, 2}), {0, -1, 0}, "plane");
    ExpectOutward(Mesh::Quad({2, 2}), {0, 0, 1}, "quad");
}

TEST(MeshTest, AppendingMovesMirrorsAndSplitsWithoutTurningFacesInside) {
    Mesh model;
    model.Append(Mesh::Box({1, 1, 1}), Vector3(3, 0, 0));
    // A mirrored copy (a left arm from a right one) must still face outwards.
    model.BeginSubMesh();
    model.Append(Mesh::Box({1, 1, 1}),
                 glm::scale(glm::translate(glm::mat4(1.0f), Vector3(-3, 0, 0)), Vector3(-1, 1, 1)));
    const std::vector<SubMesh> subs = model.subMeshes();
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0].firstIndex, 0u);
    EXPECT_EQ(subs[0].indexCount, 36u);
    EXPECT_EQ(subs[1].firstIndex, 36u);
    EXPECT_EQ(subs[1].indexCount, 36u);
    for (std::size_t i = 36; i < model.indices().size(); i += 3) {
        const Vector3 a = model.vertices()[model.indices()[i]].position;
        const Vector3 b = model.vertices()[model.indices()[i + 1]].position;
        const Vector3 c = model.vertices()[model.indices()[i + 2]].position;
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vector3(-3, 0, 0)), 0.0f);
    }
    EXPECT_FLOAT_EQ(model.boundsMin().x, -3.5f);
    EXPECT_FLOAT_EQ(model.boundsMax().x, 3.5f);
    // A copy is a different mesh to the renderer's cache.
    const Mesh copy = model;
    EXPECT_NE(copy.id(), model.id());
    EXPECT_EQ(copy.indices(), model.indices());
}

TEST(BitmapTest, ShapesPaintSmoothPremultipliedEdges) {
    Bitmap b(64, 64);
    b.FillCircle({32, 32}, 19.7f, Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetPixel(32, 32), Color(1, 0, 0, 1));
    EXPECT_EQ(b.GetPixel(2, 2), Color(0.0f));
    // A pixel on the rim is partly covered: less alpha, colour scaled with it.
    const Color rim = b.GetPixel(51, 32);
    EXPECT_GT(rim.a, 0.1f);
    EXPECT_LT(rim.a, 0.9f);
    EXPECT_NEAR(rim.r, rim.a, 1.0f / 255.0f);

    // Half-transparent blue over the red: premultiplied "over".
    b.Fill(Bitmap::RoundedRect({0, 0}, {64, 64}, 0), Color(0, 0, 1, 0.5f));
    const Color mixed = b.GetPixel(32, 32);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.a, 1.0f, 0.01f);

    // A concave polygon with a hole cut out: inside, in the notch, and in the hole.
    Bitmap l(64, 64);
    const Bitmap::Shape ell = Bitmap::Polygon({{4, 4}, {60, 4}, {60, 20}, {20, 20}, {20, 60}, {4, 60}});
    l.Fill(Bitmap::Subtract(ell, Bitmap::Circle({12, 12}, 4)), Color(1));
    EXPECT_EQ(l.GetPixel(40, 10).a, 1.0f);
    EXPECT_EQ(l.GetPixel(10, 40).a, 1.0f);
    EXPECT_EQ(l.GetPixel(40, 40).a, 0.0f);
    EXPECT_EQ(l.GetPixel(12, 12).a, 0.0f);
    // Out of range reads and writes are harmless.
    l.SetPixel(-1, 100, Color(1));
    EXPECT_EQ(l.GetPixel(-1, 100), Color(0.0f));
}

// Painted while the game loads, a picture waits for the atlas that shows it and then lives there
// alone: asked again (a new window), it is painted anew, the same.
TEST(SpriteLibraryTest, APicturePaintedAheadIsHandedOverOnceWithNoCopyLeftBehind) {
    int painted = 0;
    const Sprite s = Sprite::MakeBitmap([&painted] {
        ++painted;
        Bitmap b(3, 2, Color(0.0f));
        b.SetPixel(1, 1, Color(1.0f, 0.0f, 1.0f, 1.0f));
        return b;
    });
    s.paintAhead();
    s.paintAhead();
    EXPECT_EQ(painted, 1);
    const Bitmap shown = s.paint();
    EXPECT_EQ(painted, 1);
    EXPECT_EQ(shown.width(), 3);
    EXPECT_EQ(shown.GetPixel(1, 1), Color(1.0f, 0.0f, 1.0f, 1.0f));
    s.paintAhead();
    EXPECT_EQ(painted, 1) << "a picture already shown is not painted ahead again";
    EXPECT_EQ(s.paint().pixels(), shown.pixels());
    EXPECT_EQ(painted, 2);
}

// A picture waiting to be shown keeps packed and comes back exactly as painted: runs longer than
// one count holds, single odd pixels, the edges of a painted shape, an empty picture.
TEST(PackedBitmapTest, APictureComesBackExactlyAsPainted) {
    Bitmap longRun(600, 2, Color(0.2f, 0.4f, 0.6f, 1.0f));
    longRun.SetPixel(255, 0, Color(1.0f));
    longRun.SetPixel(256, 0, Color(0.0f));
    longRun.SetPixel(599, 1, Color(0.5f, 0.0f, 0.0f, 0.5f));
    Bitmap painted(128, 128);
    painted.FillCircle(Vector2(64.0f), 40.0f, Color(0.9f, 0.7f, 0.1f, 1.0f));
    painted.StrokeCircle(Vector2(64.0f), 40.0f, 6.0f, Color(0.3f, 0.2f, 0.0f, 1.0f));
    Bitmap onePixel(1, 1, Color(0.1f, 0.2f, 0.3f, 0.4f));
    const std::pair<const char*, Bitmap> cases[] = {
        {"runs past the longest count", longRun},
        {"a painted shape with smooth edges", painted},
        {"one pixel", onePixel},
        {"empty", Bitmap()},
    };
    for (const auto& [name, picture] : cases) {
        SCOPED_TRACE(name);
        const PackedBitmap packed(picture);
        const Bitmap back = packed.Unpack();
        EXPECT_EQ(back.width(), picture.width());
        EXPECT_EQ(back.height(), picture.height());
        EXPECT_EQ(back.pixels(), picture.pixels());
    }
    EXPECT_LT(PackedBitmap(painted).bytes() * 4, painted.pixels().size()) << "a painted icon keeps small";
}

TEST(SpriteLibraryTest, ReplacingASpriteTellsTheRendererToPaintItAgain) {
    const std::string name = "TestSprite.Replace";
    SpriteLibrary::Register(name, Sprite::MakeBox(BoxStyle{}));
    const std::uint64_t first = SpriteLibrary::generationOf(name);
    ASSERT_NE(SpriteLibrary::Find(name), nullptr);
    EXPECT_EQ(SpriteLibrary::Find(name)->kind, Sprite::Kind::Box);
    SpriteLibrary::Register(name, Sprite::MakeBitmap([] { return Bitmap(4, 4, Color(1)); }));
    EXPECT_GT(SpriteLibrary::generationOf(name), first);
    EXPECT_EQ(SpriteLibrary::Find(name)->kind, Sprite::Kind::Bitmap);
    EXPECT_EQ(SpriteLibrary::Find("TestSprite.Missing"), nullptr);
    EXPECT_EQ(SpriteLibrary::generationOf("TestSprite.Missing"), 0u);
}
}  // namespace
