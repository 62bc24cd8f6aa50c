#include "engine/render/MergedGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A triangle (a, b, c) faces where cross(b - a, c - a) points (see Mesh).
bool Kept(const FacingFilter& filter, const Vector3& a, const Vector3& b, const Vector3& c) {
    if (filter.Keep == FacingFilter::Kind::All) return true;
    const Vector3 front = glm::cross(b - a, c - a);
    if (filter.Keep == FacingFilter::Kind::TowardPoint)
        return glm::dot(front, filter.Value - a) > 0;
    return glm::dot(front, filter.Value) < 0;
}

// Whether some pixel centre (k + 0.5 on each axis) may lie inside the box around the three
// points. A hair of slack keeps a triangle whose edge the rasteriser rounds onto a centre.
bool MayCoverAPixel(const Vector3& a, const Vector3& b, const Vector3& c) {
    constexpr float slack = 1.0f / 64.0f;
    for (int axis = 0; axis < 2; ++axis) {
        const float low = std::min({a[axis], b[axis], c[axis]}) - 0.5f - slack;
        const float high = std::max({a[axis], b[axis], c[axis]}) - 0.5f + slack;
        if (std::floor(high) < std::ceil(low)) return false;
    }
    return true;
}

}  // namespace

void MergedGeometry::Clear() {
    _vertices.clear();
    _indices.clear();
}

MergedRange MergedGeometry::Append(const Mesh& mesh, std::span<const GpuMesh::Instance> copies,
                                   const FacingFilter& filter, Corners corners) {
    const bool normals = corners == Corners::WithNormals;
    const bool cullSmall = filter.Pixels.x > 0 && filter.Pixels.y > 0;
    MergedRange range{_indices.size(), 0};
    _vertices.reserve(_vertices.size() + copies.size() * mesh.Vertices.size());
    for (const GpuMesh::Instance& copy : copies) {
        const Matrix4& model = copy.Model;
        // Normals turn with the inverse transpose, so that they stay square to a surface
        // stretched more one way than another.
        const glm::mat3 normalMatrix =
            normals ? glm::transpose(glm::inverse(glm::mat3(model))) : glm::mat3(0.0f);
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        _onScreen.clear();
        for (const Vertex& v : mesh.Vertices) {
            Vector3 normal(0.0f);
            if (normals) {
                normal = normalMatrix * v.Normal;
                const float length = glm::length(normal);
                if (length > 1e-12f) normal /= length;
            }
            _vertices.push_back(
                {Vector3(model * Vector4(v.Position, 1.0f)), normal, v.Uv, copy.Tint});
            if (cullSmall) {
                const Vector4 clip = filter.ViewProjection * Vector4(_vertices.back().Position, 1);
                // Corners behind the eye have no place on screen: their triangles stay.
                if (clip.w <= 1e-6f) {
                    _onScreen.push_back({0, 0, 0});
                } else {
                    const Vector2 ndc = Vector2(clip) / clip.w;
                    const Vector2 pixel = (ndc * 0.5f + 0.5f) * filter.Pixels;
                    _onScreen.push_back({pixel.x, pixel.y, 1});
                }
            }
        }
        // A copy that the matrix mirrors is wound the other way round, so that its
        // triangles still face outwards.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
            const std::uint32_t a = base + mesh.Indices[i];
            const std::uint32_t b = base + mesh.Indices[mirrored ? i + 2 : i + 1];
            const std::uint32_t c = base + mesh.Indices[mirrored ? i + 1 : i + 2];
            if (!Kept(filter, _vertices[a].Position, _vertices[b].Position, _vertices[c].Position))
                continue;
            if (cullSmall) {
                const Vector3& pa = _onScreen[a - base];
                const Vector3& pb = _onScreen[b - base];
                const Vector3& pc = _onScreen[c - base];
                if (pa.z > 0 && pb.z > 0 && pc.z > 0 && !MayCoverAPixel(pa, pb, pc)) continue;
            }
            _indices.insert(_indices.end(), {a, b, c});
        }
    }
    range.IndexCount = _indices.size() - range.FirstIndex;
    return range;
}

}  // namespace engine
