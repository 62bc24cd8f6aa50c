/*
 * Checks how copies of a mesh are merged into one list of vertices and indices. Append places each
 * copy by its matrix, adds it behind what is already there and returns the range of indices it
 * wrote; Clear empties the lists for reuse. A FacingFilter can leave out triangles turned away
 * from an eye or a light, and OnPixels adds a test against a picture's pixels. The expected
 * results are worked out here from the source mesh, the matrices and the triangles themselves.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MergedGeometry.h"
#include "engine/render/Primitives.h"

namespace engine {
namespace {

GpuMesh::Instance Placed(const Matrix4& model, Vector4 tint = {1, 1, 1, 1}) {
    return {model, tint};
}

TEST(MergedGeometry, CopiesLandWhereTheirMatricesPutThemWithNormalsSquareToTheirFaces) {
    struct Case {
        const char* what;
        Matrix4 model;
    };
    const Matrix4 one(1.0f);
    const Case cases[] = {
        {"in place", one},
        {"moved", glm::translate(one, {3, -2, 7})},
        {"turned", glm::rotate(glm::translate(one, {1, 0, 0}), 0.7f, Vector3{0.3f, 1, 0.2f})},
        // Stretched along one axis only: normals must not lean with the stretch.
        {"stretched and turned",
         glm::scale(glm::rotate(one, 0.5f, Vector3{0, 0, 1}), {4, 1, 0.5f})},
        {"mirrored", glm::scale(one, {-1, 1, 1})},
    };
    auto box = Primitives::Get(PrimitiveKind::Box);
    for (const Case& c : cases) {
        MergedGeometry merged;
        // A tint with unequal channels, so a mixed-up order would show.
        const GpuMesh::Instance copy = Placed(c.model, {0.2f, 0.4f, 0.6f, 1});
        merged.Append(*box, {&copy, 1}, FacingFilter::Everything());
        ASSERT_EQ(merged.vertices().size(), box->Vertices.size()) << c.what;
        ASSERT_EQ(merged.indices().size(), box->Indices.size()) << c.what;
        for (std::size_t i = 0; i < box->Vertices.size(); ++i) {
            // The w of 1 makes the matrix's translation count, as it must for a position.
            const Vector3 expected = Vector3(c.model * Vector4(box->Vertices[i].Position, 1));
            EXPECT_TRUE(math::Approximately(merged.vertices()[i].Position, expected, 1e-4f))
                << c.what << " corner " << i;
            EXPECT_NEAR(glm::length(merged.vertices()[i].Normal), 1.0f, 1e-4f) << c.what;
            EXPECT_EQ(merged.vertices()[i].Tint, copy.Tint) << c.what;
        }
        for (std::size_t t = 0; t < merged.indices().size(); t += 3) {
            const MergedVertex& a = merged.vertices()[merged.indices()[t]];
            const MergedVertex& b = merged.vertices()[merged.indices()[t + 1]];
            const MergedVertex& d = merged.vertices()[merged.indices()[t + 2]];
            // The cross product gives the side the triangle is wound to face. A mirroring matrix
            // reverses the order of the corners, so indices copied over unchanged would give -1
            // here and not 1.
            const Vector3 face =
                glm::normalize(glm::cross(b.Position - a.Position, d.Position - a.Position));
            // Wound to face the way the normal points, mirrored or not.
            EXPECT_NEAR(glm::dot(face, a.Normal), 1.0f, 1e-3f) << c.what;
        }
    }
}

TEST(MergedGeometry, EachCopyAndEachRunIndexesItsOwnCorners) {
    auto box = Primitives::Get(PrimitiveKind::Box);
    auto cone = Primitives::Get(PrimitiveKind::Cone);
    const Matrix4 one(1.0f);
    const GpuMesh::Instance boxes[] = {Placed(one), Placed(glm::translate(one, {5, 0, 0}))};
    const GpuMesh::Instance cones[] = {Placed(glm::translate(one, {0, 5, 0}))};
    MergedGeometry merged;
    // Both runs go into the same lists, so the second range has to start where the first, with its
    // two boxes, ends.
    MergedRange first = merged.Append(*box, boxes, FacingFilter::Everything());
    MergedRange second = merged.Append(*cone, cones, FacingFilter::Everything());
    EXPECT_EQ(first.FirstIndex, 0u);
    EXPECT_EQ(first.IndexCount, 2 * box->Indices.size());
    EXPECT_EQ(second.FirstIndex, first.IndexCount);
    EXPECT_EQ(second.IndexCount, cone->Indices.size());
    ASSERT_EQ(merged.vertices().size(), 2 * box->Vertices.size() + cone->Vertices.size());
    // The second box's triangles use the second box's corners.
    const std::size_t corners = box->Vertices.size();
    // Indices count from the start of the whole vertex list, not from their own copy. Corner 0 of
    // the second box is therefore index `corners`, and every index of that copy is shifted by the
    // same amount.
    for (std::size_t i = 0; i < box->Indices.size(); ++i)
        EXPECT_EQ(merged.indices()[box->Indices.size() + i], box->Indices[i] + corners);
    for (std::uint32_t index : merged.indices()) EXPECT_LT(index, merged.vertices().size());

    // Corners for depth alone, or for faces lit from their slope, carry no normals.
    merged.Clear();
    merged.Append(*box, boxes, FacingFilter::Everything(), MergedGeometry::Corners::PlaceOnly);
    for (const MergedVertex& v : merged.vertices()) EXPECT_EQ(v.Normal, Vector3(0.0f));
    // The vertex at `corners` is the second box's first, so its position shows that copies are
    // still placed when normals are left out.
    EXPECT_EQ(merged.vertices()[corners].Position,
              Vector3(boxes[1].Model * Vector4(box->Vertices[0].Position, 1)));

    merged.Clear();
    EXPECT_TRUE(merged.vertices().empty());
    // No copies give an empty range, not an error.
    EXPECT_EQ(merged.Append(*box, {}, FacingFilter::Everything()).IndexCount, 0u);
}

TEST(MergedGeometry, FiltersKeepOnlyTheFacesTurnedTowardsTheEyeOrTheLight) {
    struct Case {
        const char* what;
        FacingFilter filter;
        int faces;  // of a unit box at the origin
    };
    // A face counts when the eye is on its outer side or the light runs against its normal. The
    // eye at (4, 3, -5) is beyond the +x, +y and -z faces, which makes 3; from inside the box no
    // face is seen. The slanting sun travels towards +x, -y and +z, so it strikes the -x, +y and
    // -z faces.
    const Case cases[] = {
        {"everything", FacingFilter::Everything(), 6},
        {"eye straight ahead", FacingFilter::SeenFrom({0, 0, -5}), 1},
        {"eye off a corner", FacingFilter::SeenFrom({4, 3, -5}), 3},
        {"eye inside", FacingFilter::SeenFrom({0, 0, 0}), 0},
        {"sun overhead", FacingFilter::LitAlong({0, -1, 0}), 1},
        {"slanting sun", FacingFilter::LitAlong(glm::normalize(Vector3{0.4f, -0.7f, 0.6f})), 3},
    };
    auto box = Primitives::Get(PrimitiveKind::Box);
    const GpuMesh::Instance copy = Placed(Matrix4(1.0f));
    for (const Case& c : cases) {
        MergedGeometry merged;
        MergedRange range = merged.Append(*box, {&copy, 1}, c.filter);
        // Each face of the box is two triangles, so 6 indices.
        EXPECT_EQ(range.IndexCount, static_cast<std::size_t>(c.faces) * 6) << c.what;
        // What is kept agrees with the mesh's own outward normals.
        for (std::size_t t = 0; t < merged.indices().size(); t += 3) {
            // One corner is enough: the box's faces are flat, so the three corners of a triangle
            // lie in one plane and share its normal.
            const MergedVertex& a = merged.vertices()[merged.indices()[t]];
            // Value is a point for this kind and a direction for the other. The "everything" case
            // matches neither branch and is checked by its count alone.
            if (c.filter.Keep == FacingFilter::Kind::TowardPoint) {
                EXPECT_GT(glm::dot(a.Normal, c.filter.Value - a.Position), 0.0f) << c.what;
            } else if (c.filter.Keep == FacingFilter::Kind::AgainstDirection) {
                EXPECT_LT(glm::dot(a.Normal, c.filter.Value), 0.0f) << c.what;
            }
        }
    }
}

// Whether any pixel centre of a width x height target lies inside the triangle.
bool CoversAPixelCentre(Vector2 a, Vector2 b, Vector2 c, int width, int height) {
    // Tries every pixel centre against the triangle's three edges, which is affordable only
    // because the target is small.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vector2 q(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            // Twice the signed area of the triangle from, to, q: its sign tells on which side of
            // the edge the centre lies.
            auto side = [&](Vector2 from, Vector2 to) {
                return (to.x - from.x) * (q.y - from.y) - (to.y - from.y) * (q.x - from.x);
            };
            const float e0 = side(a, b), e1 = side(b, c), e2 = side(c, a);
            // Either sign will do as long as all three agree, so the winding does not matter. Zero
            // passes too: a centre exactly on an edge counts as covered, the stricter reading for
            // a test of what may be left out.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) return true;
        }
    return false;
}

TEST(MergedGeometry, TrianglesLeftOutForTheirSizeCoverNoPixelCentre) {
    const int width = 60, height = 80;
    const Vector3 eye{0, 2, 0};
    // The aspect of 0.75 has to match the target, 60 / 80.
    const Matrix4 viewProjection = glm::perspective(glm::radians(60.0f), 0.75f, 0.3f, 200.0f) *
                                   glm::lookAt(eye, Vector3{0, 0, 10}, Vector3{0, 1, 0});
    auto pixel = [&](const Vector3& world) {
        // Divides by w, then maps -1..1 to 0..width and 0..height. The picture is not flipped to
        // have y pointing down, which makes no difference here: flipping 80 rows puts pixel
        // centres onto pixel centres.
        const Vector4 clip = viewProjection * Vector4(world, 1);
        return (Vector2(clip) / clip.w * 0.5f + 0.5f) * Vector2(width, height);
    };
    struct Case {
        const char* what;
        PrimitiveKind shape;
        Vector3 at;
        float size;
        bool someLeftOut;
    };
    const Case cases[] = {
        {"near sphere", PrimitiveKind::Sphere, {0.5f, 0, 6}, 1.5f, false},
        {"stretched sphere", PrimitiveKind::Sphere, {-1, 0.5f, 12}, 0.7f, true},
        {"far boxes", PrimitiveKind::Box, {2, 0, 60}, 0.3f, true},
        {"torus", PrimitiveKind::Torus, {0, 0.5f, 20}, 1.0f, true},
    };
    for (const Case& c : cases) {
        // The scale applies first, so the stretch by 1.7 runs along the shape's own y axis and
        // turns with it.
        const Matrix4 model =
            glm::scale(glm::rotate(glm::translate(Matrix4(1.0f), c.at), 0.6f, {0.2f, 1, 0.4f}),
                       Vector3{c.size, c.size * 1.7f, c.size});
        const GpuMesh::Instance copy = Placed(model);
        auto mesh = Primitives::Get(c.shape);
        // Both start from the same facing filter, so any difference between them comes from the
        // pixel test alone.
        MergedGeometry seen, kept;
        seen.Append(*mesh, {&copy, 1}, FacingFilter::SeenFrom(eye));
        kept.Append(*mesh, {&copy, 1},
                    FacingFilter::SeenFrom(eye).OnPixels(viewProjection, Vector2(width, height)));
        EXPECT_LE(kept.indices().size(), seen.indices().size()) << c.what;
        // A false flag does not demand that everything stays; the count may then be equal or
        // smaller.
        if (c.someLeftOut) {
            EXPECT_LT(kept.indices().size(), seen.indices().size()) << c.what;
        }
        // Every triangle that covers a pixel centre is still there.
        auto covering = [&](const MergedGeometry& g) {
            // Each triangle adds 0 or 1, as the bool converts to a number.
            std::size_t count = 0;
            const auto& v = g.vertices();
            const auto& i = g.indices();
            for (std::size_t t = 0; t < i.size(); t += 3)
                count += CoversAPixelCentre(pixel(v[i[t]].Position), pixel(v[i[t + 1]].Position),
                                            pixel(v[i[t + 2]].Position), width, height);
            return count;
        };
        // The pixel test can only take triangles away, so a smaller count for `kept` would mean
        // that a visible one was lost.
        EXPECT_EQ(covering(kept), covering(seen)) << c.what;
    }
    // A triangle reaching behind the eye has no place on screen to judge it by: it stays.
    const GpuMesh::Instance around =
        Placed(glm::scale(glm::translate(Matrix4(1.0f), eye), {4, 4, 4}));
    MergedGeometry inside;
    // Everything keeps both facings, so only the pixel test could drop a triangle here.
    inside.Append(*Primitives::Get(PrimitiveKind::Quad), {&around, 1},
                  FacingFilter::Everything().OnPixels(viewProjection, Vector2(width, height)));
    EXPECT_EQ(inside.indices().size(), Primitives::Get(PrimitiveKind::Quad)->Indices.size());
}

}  // namespace
}  // namespace engine
