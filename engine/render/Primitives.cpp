/*
 * Builds the meshes of the primitive shapes and shares them. Round shapes are described as a
 * profile that Revolve sweeps around the y axis, with Disc closing flat ends; box, quad and plane
 * list their corners directly. Each shape goes through MeshBuilder, which settles the winding, and
 * ends with Finish. The first Get or GetWelded call builds both detail levels and their welded
 * copies, and later calls only look them up by kind.
 */
#include "engine/render/Primitives.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace engine::Primitives {

namespace {

// Adds triangles so that each faces where its vertices' normals point: builders then only
// list corners and never have to get the winding right by hand.
class MeshBuilder {
public:
    std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv) {
        _mesh.Vertices.push_back({position, glm::normalize(normal), uv});
        return static_cast<std::uint32_t>(_mesh.Vertices.size() - 1);
    }
    // The cross product shows which way the winding faces; if it points against the summed
    // normals, swapping b and c turns it over. The normals must therefore be right when the
    // vertices are added.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = _mesh.Vertices;
        Vector3 face = glm::cross(v[b].Position - v[a].Position, v[c].Position - v[a].Position);
        Vector3 normals = v[a].Normal + v[b].Normal + v[c].Normal;
        if (glm::dot(face, normals) < 0) std::swap(b, c);
        _mesh.Indices.insert(_mesh.Indices.end(), {a, b, c});
    }
    // Corners go around the edge in either direction; the split runs from a to c.
    void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    Mesh Finish() {
        _mesh.UpdateBounds();
        return std::move(_mesh);
    }

private:
    Mesh _mesh;
};

struct ProfilePoint {
    float Radius;  // distance from the y axis
    float Height;
    Vector2 Normal;  // (outwards, up) in the profile plane
    float V;         // texture coordinate along the profile
};

// Sweeps a profile around the y axis: spheres, cylinders, capsules, cones and tori are all
// such surfaces.
void Revolve(MeshBuilder& builder, const std::vector<ProfilePoint>& profile, int segments) {
    std::vector<std::uint32_t> previous;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& p = profile[i];
        std::vector<std::uint32_t> ring;
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1 instead of 0, so the texture does not run backwards across the last strip.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float angle = u * 2.0f * math::Pi;
            float c = std::cos(angle), sn = std::sin(angle);
            ring.push_back(builder.Add({p.Radius * c, p.Height, p.Radius * sn},
                                       {p.Normal.x * c, p.Normal.y, p.Normal.x * sn}, {u, p.V}));
        }
        if (i > 0) {
            const ProfilePoint& q = profile[i - 1];
            // Two triangles per segment between neighbouring rings, but one beside a pole. The
            // default sphere has 16 strips of 24 segments: 14 * 48 + 2 * 24 = 720 triangles.
            for (int s = 0; s < segments; ++s) {
                // A ring of zero radius closes a pole; its quads fold into triangles.
                if (q.Radius > 1e-6f) builder.Triangle(previous[s], previous[s + 1], ring[s]);
                if (p.Radius > 1e-6f) builder.Triangle(previous[s + 1], ring[s + 1], ring[s]);
            }
        }
        previous = std::move(ring);
    }
}

// Adds its own rim vertices even where it meets a side wall, since the normals differ there and
// the edge must stay sharp. `facing` is 1 or -1, and Triangle derives the winding from it.
void Disc(MeshBuilder& builder, float radius, float height, float facing, int segments) {
    std::uint32_t centre = builder.Add({0, height, 0}, {0, facing, 0}, {0.5f, 0.5f});
    std::vector<std::uint32_t> ring;
    for (int s = 0; s <= segments; ++s) {
        float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * math::Pi;
        float c = std::cos(angle), sn = std::sin(angle);
        ring.push_back(builder.Add({radius * c, height, radius * sn}, {0, facing, 0},
                                   {0.5f + 0.5f * c, 0.5f + 0.5f * sn}));
    }
    for (int s = 0; s < segments; ++s) builder.Triangle(centre, ring[s], ring[s + 1]);
}

// Appends an arc of radius 0.5 without clearing the profile, so calls can be chained. Angles are
// measured from the equator: -90 is the bottom, 90 the top, and MakeSphere asks for the whole
// span.
void Hemisphere(std::vector<ProfilePoint>& profile, float centreY, float fromDeg, float toDeg,
                int rings, float vFrom, float vTo) {
    for (int r = 0; r <= rings; ++r) {
        float t = static_cast<float>(r) / static_cast<float>(rings);
        float phi = (fromDeg + (toDeg - fromDeg) * t) * math::Deg2Rad;
        profile.push_back({0.5f * std::cos(phi),
                           centreY + 0.5f * std::sin(phi),
                           {std::cos(phi), std::sin(phi)},
                           vFrom + (vTo - vFrom) * t});
    }
}

}  // namespace

Mesh MakeBox() {
    MeshBuilder b;
    const std::array<Vector3, 6> normals = {Vector3{1, 0, 0}, Vector3{-1, 0, 0},
                                            Vector3{0, 1, 0}, Vector3{0, -1, 0},
                                            Vector3{0, 0, 1}, Vector3{0, 0, -1}};
    for (const Vector3& n : normals) {
        // The y axis crossed with a top or bottom normal would be zero, so those faces take x
        // instead. For n = (0, 0, 1), u is (1, 0, 0) and v is (0, 1, 0).
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : glm::cross(Vector3{0, 1, 0}, n);
        Vector3 v = glm::cross(n, u);
        auto corner = [&](float su, float sv) {
            return b.Add(n * 0.5f + u * (0.5f * su) + v * (0.5f * sv), n,
                         {0.5f + 0.5f * su, 0.5f + 0.5f * sv});
        };
        b.QuadFace(corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1));
    }
    return b.Finish();
}

Mesh MakeSphere(int segments, int rings) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, 0.0f, -90.0f, 90.0f, rings, 0.0f, 1.0f);
    Revolve(b, profile, segments);
    return b.Finish();
}

Mesh MakeCylinder(int segments) {
    MeshBuilder b;
    Revolve(b, {{0.5f, -1.0f, {1, 0}, 0.0f}, {0.5f, 1.0f, {1, 0}, 1.0f}}, segments);
    Disc(b, 0.5f, 1.0f, 1.0f, segments);
    Disc(b, 0.5f, -1.0f, -1.0f, segments);
    return b.Finish();
}

Mesh MakeCapsule(int segments, int capRings) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    // The first arc ends and the second starts at radius 0.5, at heights -0.5 and 0.5; Revolve
    // joins those two rings into the straight wall, where v runs from 0.25 to 0.75.
    Hemisphere(profile, -0.5f, -90.0f, 0.0f, capRings, 0.0f, 0.25f);
    Hemisphere(profile, 0.5f, 0.0f, 90.0f, capRings, 0.75f, 1.0f);
    Revolve(b, profile, segments);
    return b.Finish();
}

Mesh MakeCone(int segments) {
    MeshBuilder b;
    // The side's normal leans up by the slope: rise 1 over run 0.5.
    Vector2 slope = glm::normalize(Vector2{1.0f, 0.5f});
    // The tip is a ring of radius 0, not a single vertex, so each segment keeps its own slope
    // normal there.
    Revolve(b, {{0.5f, -0.5f, slope, 0.0f}, {0.0f, 0.5f, slope, 1.0f}}, segments);
    Disc(b, 0.5f, -0.5f, -1.0f, segments);
    return b.Finish();
}

Mesh MakeTorus(int segments, int tubeSegments) {
    MeshBuilder b;
    const float ring = 0.4f, tube = 0.1f;
    std::vector<ProfilePoint> profile;
    // The profile closes on itself: its last point repeats the first with v = 1 instead of 0.
    // Radius stays between 0.3 and 0.5, so there is no pole.
    for (int t = 0; t <= tubeSegments; ++t) {
        float v = static_cast<float>(t) / static_cast<float>(tubeSegments);
        float psi = v * 2.0f * math::Pi;
        profile.push_back(
            {ring + tube * std::cos(psi), tube * std::sin(psi), {std::cos(psi), std::sin(psi)}, v});
    }
    Revolve(b, profile, segments);
    return b.Finish();
}

Mesh MakeQuad() {
    MeshBuilder b;
    Vector3 n{0, 0, -1};
    // Listed this way the corners wind towards +z; Triangle finds that this opposes n and swaps
    // them.
    b.QuadFace(b.Add({-0.5f, -0.5f, 0}, n, {0, 0}), b.Add({0.5f, -0.5f, 0}, n, {1, 0}),
               b.Add({0.5f, 0.5f, 0}, n, {1, 1}), b.Add({-0.5f, 0.5f, 0}, n, {0, 1}));
    return b.Finish();
}

Mesh MakePlane(int cells) {
    MeshBuilder b;
    const float size = 10.0f;
    std::vector<std::uint32_t> grid;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            grid.push_back(b.Add({(u - 0.5f) * size, 0, (v - 0.5f) * size}, {0, 1, 0}, {u, v}));
        }
    // Rows hold cells + 1 vertices: with 10 cells, corner (3, 2) is 2 * 11 + 3 = 25.
    auto at = [&](int x, int z) { return grid[static_cast<std::size_t>(z * (cells + 1) + x)]; };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            b.QuadFace(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
    return b.Finish();
}

Mesh Weld(const Mesh& mesh) {
    Mesh welded;
    std::map<std::array<float, 3>, std::uint32_t> corners;
    welded.Indices.reserve(mesh.Indices.size());
    for (std::uint32_t index : mesh.Indices) {
        const Vector3& p = mesh.Vertices[index].Position;
        // Corners match only when all three floats are equal. The vertex count so far is the index
        // a new corner will get; for a known one try_emplace ignores it and returns the entry
        // already there.
        auto [it, added] = corners.try_emplace(std::array<float, 3>{p.x, p.y, p.z},
                                               static_cast<std::uint32_t>(welded.Vertices.size()));
        if (added) welded.Vertices.push_back({p, Vector3(0), Vector2(0)});
        welded.Indices.push_back(it->second);
    }
    welded.UpdateBounds();
    return welded;
}

namespace {

using MeshSet = std::array<std::shared_ptr<const Mesh>, 9>;

MeshSet Build(Detail detail) {
    const bool full = detail == Detail::Full;
    // Slots follow the enum's values, so a new kind needs a larger MeshSet and its own put. None
    // is not filled and stays null.
    MeshSet all{};
    auto put = [&](PrimitiveKind kind, Mesh mesh) {
        all[static_cast<std::size_t>(kind)] = std::make_shared<const Mesh>(std::move(mesh));
    };
    put(PrimitiveKind::Box, MakeBox());
    put(PrimitiveKind::Sphere, full ? MakeSphere() : MakeSphere(16, 10));
    put(PrimitiveKind::Cylinder, full ? MakeCylinder() : MakeCylinder(16));
    put(PrimitiveKind::Capsule, full ? MakeCapsule() : MakeCapsule(16, 4));
    put(PrimitiveKind::Cone, full ? MakeCone() : MakeCone(16));
    put(PrimitiveKind::Torus, full ? MakeTorus() : MakeTorus(20, 8));
    put(PrimitiveKind::Quad, MakeQuad());
    // Lit per pixel, a flat sheet looks the same as one quad.
    put(PrimitiveKind::Plane, full ? MakePlane() : MakePlane(1));
    return all;
}

MeshSet Welded(const MeshSet& meshes) {
    MeshSet all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        if (meshes[i]) all[i] = std::make_shared<const Mesh>(Weld(*meshes[i]));
    return all;
}

// Built once on first use and never changed afterwards, so sharing them is safe.
const MeshSet& Meshes(Detail detail, bool welded) {
    // Order matters: the welded sets are made from the plain ones. All four are built on the first
    // call, whichever is asked for, and C++ lets only one thread do so.
    static const MeshSet full = Build(Detail::Full);
    static const MeshSet low = Build(Detail::Low);
    static const MeshSet fullWelded = Welded(full);
    static const MeshSet lowWelded = Welded(low);
    if (detail == Detail::Full) return welded ? fullWelded : full;
    return welded ? lowWelded : low;
}

std::shared_ptr<const Mesh> Pick(const MeshSet& meshes, PrimitiveKind kind) {
    // None gives its empty slot, and a value beyond the array gives null instead of reading past
    // the end.
    auto index = static_cast<std::size_t>(kind);
    return index < meshes.size() ? meshes[index] : nullptr;
}

}  // namespace

std::shared_ptr<const Mesh> Get(PrimitiveKind kind, Detail detail) {
    return Pick(Meshes(detail, false), kind);
}

std::shared_ptr<const Mesh> GetWelded(PrimitiveKind kind, Detail detail) {
    return Pick(Meshes(detail, true), kind);
}

bool IsClosed(PrimitiveKind kind) {
    // A new kind counts as closed unless it is named here.
    return kind != PrimitiveKind::None && kind != PrimitiveKind::Quad &&
           kind != PrimitiveKind::Plane;
}

}  // namespace engine::Primitives
