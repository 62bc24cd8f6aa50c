#include "engine/render/MergedGeometry.h"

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

}  // namespace

void MergedGeometry::Clear() {
    _vertices.clear();
    _indices.clear();
}

MergedRange MergedGeometry::Append(const Mesh& mesh, std::span<const GpuMesh::Instance> copies,
                                   const FacingFilter& filter, Corners corners) {
    const bool normals = corners == Corners::WithNormals;
    MergedRange range{_indices.size(), 0};
    _vertices.reserve(_vertices.size() + copies.size() * mesh.Vertices.size());
    for (const GpuMesh::Instance& copy : copies) {
        const Matrix4& model = copy.Model;
        // Normals turn with the inverse transpose, so that they stay square to a surface
        // stretched more one way than another.
        const glm::mat3 normalMatrix =
            normals ? glm::transpose(glm::inverse(glm::mat3(model))) : glm::mat3(0.0f);
        const auto base = static_cast<std::uint32_t>(_vertices.size());
        for (const Vertex& v : mesh.Vertices) {
            Vector3 normal(0.0f);
            if (normals) {
                normal = normalMatrix * v.Normal;
                const float length = glm::length(normal);
                if (length > 1e-12f) normal /= length;
            }
            _vertices.push_back(
                {Vector3(model * Vector4(v.Position, 1.0f)), normal, v.Uv, copy.Tint});
        }
        for (std::size_t i = 0; i + 2 < mesh.Indices.size(); i += 3) {
            const std::uint32_t a = base + mesh.Indices[i];
            const std::uint32_t b = base + mesh.Indices[i + 1];
            const std::uint32_t c = base + mesh.Indices[i + 2];
            if (!Kept(filter, _vertices[a].Position, _vertices[b].Position, _vertices[c].Position))
                continue;
            _indices.insert(_indices.end(), {a, b, c});
        }
    }
    range.IndexCount = _indices.size() - range.FirstIndex;
    return range;
}

}  // namespace engine
