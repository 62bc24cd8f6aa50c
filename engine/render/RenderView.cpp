#include "engine/render/RenderView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Matrix4 RenderView::ViewMatrix() const {
    Matrix4 world = glm::translate(Matrix4(1.0f), Position) * glm::mat4_cast(Rotation);
    // The world looks along +z; OpenGL's eye looks along -z, so the z axis flips.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

Matrix4 RenderView::ProjectionMatrix(float aspect) const {
    return glm::perspective(FieldOfView * math::Deg2Rad, aspect, Near, Far);
}

}  // namespace engine
