/*
 * Checks the geometry of the built-in meshes: size, winding, normals and texture coordinates. One
 * table of expected bounds drives the checks of the full, welded and low-detail forms, so a shape
 * added to it is held to the same rules in each form. The full mesh serves as the reference:
 * welding may merge its vertices but not change its triangles, and low detail may drop triangles
 * but not change its size. Unknown kinds must give no mesh.
 */
#include <gtest/gtest.h>

#include "engine/render/Primitives.h"

namespace engine {
namespace {

struct Shape {
    PrimitiveKind kind;
    // Corners of the expected bounding box, centred on the origin in each row of the table.
    Vector3 min, max;
    bool closed;  // every edge shared by two triangles
};

// Cylinder and capsule are two units high and one wide. The quad stands in the xy plane with sides
// of 1, while the plane lies in xz with sides of 10, so the two flat shapes are not
// interchangeable.
const Shape Shapes[] = {
    {PrimitiveKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
    {PrimitiveKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
    {PrimitiveKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, false},
    {PrimitiveKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, false},
    {PrimitiveKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, false},
    {PrimitiveKind::Torus, {-0.5f, -0.1f, -0.5f}, {0.5f, 0.1f, 0.5f}, false},
    {PrimitiveKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
    {PrimitiveKind::Plane, {-5, 0, -5}, {5, 0, 5}, false},
};

TEST(Primitives, EveryShapeHasItsDocumentedSizeAndSoundTriangles) {
    for (const Shape& shape : Shapes) {
        auto mesh = Primitives::Get(shape.kind);
        // Asserted, not expected, because the mesh is dereferenced below.
        ASSERT_TRUE(mesh) << static_cast<int>(shape.kind);
        const char* name = EnumNames<PrimitiveKind>::Name(shape.kind).data();
        EXPECT_TRUE(math::Approximately(mesh->BoundsMin(), shape.min, 1e-3f)) << name;
        EXPECT_TRUE(math::Approximately(mesh->BoundsMax(), shape.max, 1e-3f)) << name;
        ASSERT_EQ(mesh->Indices.size() % 3, 0u) << name;
        ASSERT_GT(mesh->TriangleCount(), 0u) << name;
        // Wrong triangles are counted and reported once per shape, so a mesh wound backwards gives
        // one failure and not hundreds. Triangles with almost no area are skipped, since their
        // cross product has no usable direction.
        int facingWrong = 0;
        for (std::size_t t = 0; t < mesh->Indices.size(); t += 3) {
            // Checked before the vertices are fetched: an index past the end would read outside
            // the array.
            for (int k = 0; k < 3; ++k) ASSERT_LT(mesh->Indices[t + k], mesh->Vertices.size());
            const Vertex& a = mesh->Vertices[mesh->Indices[t]];
            const Vertex& b = mesh->Vertices[mesh->Indices[t + 1]];
            const Vertex& c = mesh->Vertices[mesh->Indices[t + 2]];
            Vector3 face = glm::cross(b.Position - a.Position, c.Position - a.Position);
            // The winding the renderer culls by must agree with the normals.
            if (glm::length(face) > 1e-9f && glm::dot(face, a.Normal + b.Normal + c.Normal) <= 0)
                ++facingWrong;
        }
        EXPECT_EQ(facingWrong, 0) << name;
        for (const Vertex& v : mesh->Vertices) {
            EXPECT_NEAR(glm::length(v.Normal), 1.0f, 1e-4f) << name;
            EXPECT_GE(v.Uv.x, -1e-5f) << name;
            EXPECT_LE(v.Uv.x, 1 + 1e-5f) << name;
        }
    }
}

TEST(Primitives, SolidShapesFaceOutwards) {
    // Convex solids: every normal points away from the centre.
    for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Cylinder,
                               PrimitiveKind::Capsule, PrimitiveKind::Cone}) {
        auto mesh = Primitives::Get(kind);
        for (const Vertex& v : mesh->Vertices) {
            // A vertex at the centre has no outward direction, and its dot product would be zero
            // and fail.
            if (glm::length(v.Position) < 1e-4f) continue;
            // The test works because these solids are convex and hold the origin inside. For a box
            // corner at (0.5, 0.5, 0.5) with an upward normal the product is 0.5. A torus would
            // fail it on its inner side.
            EXPECT_GT(glm::dot(v.Normal, v.Position), 0.0f) << EnumNames<PrimitiveKind>::Name(kind);
        }
    }
}

TEST(Primitives, QuadFacesACameraLookingAlongZ) {
    auto quad = Primitives::Get(PrimitiveKind::Quad);
    // The quad's front looks towards -z, back at a camera that looks along +z; the plane's front
    // looks up. The exact comparison demands normals written as whole numbers, not computed ones.
    for (const Vertex& v : quad->Vertices) EXPECT_EQ(v.Normal, Vector3(0, 0, -1));
    auto plane = Primitives::Get(PrimitiveKind::Plane);
    for (const Vertex& v : plane->Vertices) EXPECT_EQ(v.Normal, Vector3(0, 1, 0));
}

TEST(Primitives, MeshesAreSharedAndNoneHasNoMesh) {
    // The pointers themselves are compared, so repeated calls must hand out one shared mesh.
    EXPECT_EQ(Primitives::Get(PrimitiveKind::Box), Primitives::Get(PrimitiveKind::Box));
    EXPECT_FALSE(Primitives::Get(PrimitiveKind::None));
    // A number outside the enum gives no mesh, just as None does.
    EXPECT_FALSE(Primitives::Get(static_cast<PrimitiveKind>(42)));
    // The radius reaches a corner: sqrt(3 * 0.5 * 0.5) is about 0.866.
    EXPECT_NEAR(Primitives::Get(PrimitiveKind::Box)->BoundingRadius(), std::sqrt(0.75f), 1e-5f);
}

TEST(Primitives, WeldedShapesShareCornersButKeepEveryTriangle) {
    for (const Shape& shape : Shapes) {
        auto mesh = Primitives::Get(shape.kind);
        auto welded = Primitives::GetWelded(shape.kind);
        const char* name = EnumNames<PrimitiveKind>::Name(shape.kind).data();
        ASSERT_TRUE(welded) << name;
        // Equal counts are allowed, since a shape may have no corners to merge.
        EXPECT_LE(welded->Vertices.size(), mesh->Vertices.size()) << name;
        ASSERT_EQ(welded->Indices.size(), mesh->Indices.size()) << name;
        // The same triangles, corner for corner, in the same order (so the same winding).
        for (std::size_t i = 0; i < mesh->Indices.size(); ++i)
            ASSERT_EQ(welded->Vertices[welded->Indices[i]].Position,
                      mesh->Vertices[mesh->Indices[i]].Position)
                << name << " corner " << i;
        EXPECT_TRUE(math::Approximately(welded->BoundsMax(), mesh->BoundsMax(), 1e-6f)) << name;
    }
    // A box with flat normals needs four vertices on each of six faces, 24 in all; by position
    // alone there are 8.
    EXPECT_EQ(Primitives::GetWelded(PrimitiveKind::Box)->Vertices.size(), 8u);
    EXPECT_FALSE(Primitives::GetWelded(PrimitiveKind::None));
}

TEST(Primitives, LowDetailShapesKeepTheirSizeWithFewerTriangles) {
    for (const Shape& shape : Shapes) {
        auto full = Primitives::Get(shape.kind);
        auto low = Primitives::Get(shape.kind, Primitives::Detail::Low);
        const char* name = EnumNames<PrimitiveKind>::Name(shape.kind).data();
        ASSERT_TRUE(low) << name;
        // Bounds must match within 0.001 even with fewer segments, so a round shape has to keep
        // vertices at its outermost points on x, y and z. Dropping them would shrink it.
        EXPECT_TRUE(math::Approximately(low->BoundsMin(), shape.min, 1e-3f)) << name;
        EXPECT_TRUE(math::Approximately(low->BoundsMax(), shape.max, 1e-3f)) << name;
        EXPECT_LE(low->TriangleCount(), full->TriangleCount()) << name;
        // Welding has to start from the mesh of the detail asked for, not from the full one.
        EXPECT_EQ(Primitives::GetWelded(shape.kind, Primitives::Detail::Low)->TriangleCount(),
                  low->TriangleCount())
            << name;
    }
    // For the sphere low detail must at least halve the triangles; the check inside the loop would
    // also accept no saving.
    EXPECT_LE(Primitives::Get(PrimitiveKind::Sphere, Primitives::Detail::Low)->TriangleCount() * 2,
              Primitives::Get(PrimitiveKind::Sphere)->TriangleCount());
    // Two triangles are the fewest that can fill the plane's rectangle.
    EXPECT_EQ(Primitives::Get(PrimitiveKind::Plane, Primitives::Detail::Low)->TriangleCount(), 2u);
}

}  // namespace
}  // namespace engine
