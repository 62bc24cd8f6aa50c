#pragma once

#include <epoxy/gl.h>

#include "engine/render/MergedGeometry.h"

namespace engine {

// Merged copies on the GPU: world-space corners with their tints, read by the same lit and
// shadow shaders as instanced meshes, their per-instance matrix held at the identity.
class GpuMergedMesh {
public:
    GpuMergedMesh();
    ~GpuMergedMesh();
    GpuMergedMesh(const GpuMergedMesh&) = delete;
    GpuMergedMesh& operator=(const GpuMergedMesh&) = delete;

    // Replaces what the buffers hold with this frame's geometry.
    void Upload(const MergedGeometry& geometry);
    // Draws one run of what was uploaded last.
    void Draw(const MergedRange& range) const;

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
};

}  // namespace engine
