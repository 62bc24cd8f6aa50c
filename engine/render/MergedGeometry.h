#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/Mesh.h"

namespace engine {

// Which triangles of the placed copies are worth drawing.
struct FacingFilter {
    enum class Kind {
        All,              // every triangle (single-sided shapes that cast from both sides)
        TowardPoint,      // those whose front the point sees (the eye: back faces go)
        AgainstDirection  // those whose front a light shining along the direction lights
    };
    Kind Keep = Kind::All;
    Vector3 Value{0, 0, 0};  // the point, or the light's direction
    // When set, triangles too small to cover the centre of any pixel of a viewport this
    // many pixels wide and high, seen through ViewProjection, go too: with one sample per
    // pixel they would draw nothing, yet a software rasteriser would still set each one up.
    Vector2 Pixels{0, 0};
    Matrix4 ViewProjection{1.0f};

    static FacingFilter Everything() { return {}; }
    static FacingFilter SeenFrom(const Vector3& eye) { return {Kind::TowardPoint, eye}; }
    static FacingFilter LitAlong(const Vector3& direction) {
        return {Kind::AgainstDirection, direction};
    }
    // The same filter, also leaving out triangles too small for the pixels of this target.
    FacingFilter OnPixels(const Matrix4& viewProjection, Vector2 pixels) const {
        FacingFilter filter = *this;
        filter.ViewProjection = viewProjection;
        filter.Pixels = pixels;
        return filter;
    }
};

// One corner of a copy, already in world space.
struct MergedVertex {
    Vector3 Position;
    Vector3 Normal;
    Vector2 Uv;
    Vector4 Tint;
};

// Where one run of copies lies in the merged index list.
struct MergedRange {
    std::size_t FirstIndex = 0;
    std::size_t IndexCount = 0;
};

// Copies of meshes placed in the world, put together into one vertex and index list so that
// they draw in a single plain call. A software rasteriser pays on the CPU for every instance
// of an instanced draw and for every triangle it is handed, even one it then culls; moving
// the corners here once per frame, and leaving out the triangles that face away, is cheaper.
class MergedGeometry {
public:
    void Clear();
    // What the copies' corners carry besides their place and tint.
    enum class Corners {
        PlaceOnly,    // normals left zero: for depth alone, or faces lit from their slope
        WithNormals,  // normals turned with each copy, for smooth lighting
    };
    // Appends every copy of `mesh` (its model matrix and tint), keeping the triangles the
    // filter lets through, and returns where their indices went. A copy its matrix mirrors
    // is wound the other way round, so that its triangles still face outwards.
    MergedRange Append(const Mesh& mesh, std::span<const GpuMesh::Instance> copies,
                       const FacingFilter& filter, Corners corners = Corners::WithNormals);

    const std::vector<MergedVertex>& vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& indices() const { return _indices; }

private:
    std::vector<MergedVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Vector3> _onScreen;  // per corner of the copy at hand: pixel x, y, in front
};

}  // namespace engine
