#pragma once

#include <epoxy/gl.h>

#include "engine/render/Mesh.h"

namespace engine {

// A mesh's vertices and indices on the GPU, with a vertex array that also reads per-instance
// data (a model matrix and a tint) from a shared instance buffer.
class GpuMesh {
public:
    // Per-instance record as the shaders read it.
    struct Instance {
        Matrix4 Model;
        Vector4 Tint;
    };

    GpuMesh(const Mesh& mesh, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws `count` instances whose records start at `firstInstance` in the instance buffer.
    void DrawInstanced(std::size_t firstInstance, std::size_t count) const;
    std::size_t TriangleCount() const { return static_cast<std::size_t>(_indexCount) / 3; }

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLuint _instanceBuffer = 0;
    GLsizei _indexCount = 0;
};

}  // namespace engine
