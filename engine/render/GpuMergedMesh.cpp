#include "engine/render/GpuMergedMesh.h"

#include <cstddef>

namespace engine {

namespace {
constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kModelFirstColumn = 3, kTint = 7;

void Point(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE,
                          static_cast<GLsizei>(sizeof(MergedVertex)),
                          reinterpret_cast<const void*>(offset));
}
}  // namespace

GpuMergedMesh::GpuMergedMesh() {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Point(kPosition, 3, offsetof(MergedVertex, Position));
    Point(kNormal, 3, offsetof(MergedVertex, Normal));
    Point(kUv, 2, offsetof(MergedVertex, Uv));
    Point(kTint, 4, offsetof(MergedVertex, Tint));
    // The model matrix's columns stay switched off: the shaders then read the constant
    // values set before each draw.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);
}

GpuMergedMesh::~GpuMergedMesh() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GpuMergedMesh::Upload(const MergedGeometry& geometry) {
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    // A fresh store each frame: the driver may still be drawing from last frame's.
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.vertices().size() * sizeof(MergedVertex)),
                 geometry.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices().size() * sizeof(std::uint32_t)),
                 geometry.indices().data(), GL_STREAM_DRAW);
    glBindVertexArray(0);
}

void GpuMergedMesh::Draw(const MergedRange& range) const {
    if (range.IndexCount == 0) return;
    glBindVertexArray(_vertexArray);
    // Constant attribute values belong to the context, not the vertex array: set them for
    // every draw, since instanced meshes read these locations from arrays in between.
    for (GLuint column = 0; column < 4; ++column) {
        Vector4 value(0.0f);
        value[static_cast<int>(column)] = 1.0f;
        glVertexAttrib4fv(kModelFirstColumn + column, &value[0]);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.IndexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(range.FirstIndex * sizeof(std::uint32_t)));
}

}  // namespace engine
