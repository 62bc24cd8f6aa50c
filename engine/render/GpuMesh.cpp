/*
 * Uploads a mesh's vertices and indices once, at construction, and records in a vertex array how
 * they are read alongside per-instance records from a buffer the caller supplies. Drawing only
 * aims the instance attributes at the wanted run of records, so those must be in the buffer before
 * the draw. A GL context must be current from construction through destruction.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace engine {

namespace {
// Each pointer call captures the buffer then bound to GL_ARRAY_BUFFER, so both the vertex array
// and the instance buffer must be bound first. A matrix takes one location per column, hence 3 to
// 6 for Model.
void PointInstanceAttributes(std::size_t firstInstance) {
    const auto stride = static_cast<GLsizei>(sizeof(GpuMesh::Instance));
    const std::size_t base = firstInstance * sizeof(GpuMesh::Instance);
    for (int column = 0; column < 4; ++column) {
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * sizeof(Vector4)));
    }
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(GpuMesh::Instance, Tint)));
}
}  // namespace

GpuMesh::GpuMesh(const Mesh& mesh, GLuint instanceBuffer)
    : _instanceBuffer(instanceBuffer), _indexCount(static_cast<GLsizei>(mesh.Indices.size())) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices.size() * sizeof(Vertex)),
                 mesh.Vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, Position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, Normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, Uv)));
    // The vertex array remembers this binding, so it has to be made while the array is bound;
    // draws then need not repeat it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);

    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    for (int attribute = 3; attribute <= 7; ++attribute) {
        glEnableVertexAttribArray(attribute);
        // Divisor 1 steps these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(attribute, 1);
    }
    PointInstanceAttributes(0);
    glBindVertexArray(0);
}

// The instance buffer is shared with other users and is not deleted here.
GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GpuMesh::DrawInstanced(std::size_t firstInstance, std::size_t count) const {
    if (count == 0 || _indexCount == 0) return;
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // GL 3.3 has no base-instance draw, so the start goes in through the pointers: with 80-byte
    // records, firstInstance 10 makes the first copy read from byte 800.
    PointInstanceAttributes(firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
}

}  // namespace engine
