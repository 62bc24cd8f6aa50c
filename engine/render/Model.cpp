/*
 * Passes a model's primitive parts through the Reflector field by field, and builds each part's
 * matrix from its position, rotation and scale.
 */
#include "engine/render/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/data/Reflector.h"

namespace engine {

void ModelPart::Reflect(Reflector& r) {
    r.Field("Name", Name);
    r.Field("Shape", Shape);
    r.Field("Position", Position);
    r.Field("Rotation", Rotation);
    // A single number scales all three axes alike.
    const Json& node = r.node();
    if (r.reading() && node.is_object() && node.contains("Scale") && node["Scale"].is_number()) {
        float uniform = 1.0f;
        r.Field("Scale", uniform);
        Scale = Vector3(uniform);
    } else {
        r.Field("Scale", Scale);
    }
    r.Field("Tint", Tint);
    r.Field("Material", Surface);
}

Matrix4 ModelPart::LocalMatrix() const {
    // A point is scaled along the part's own axes first, then turned, then moved, so Position is
    // neither scaled nor rotated.
    Matrix4 m = glm::translate(Matrix4(1.0f), Position);
    m *= glm::mat4_cast(Rotation);
    return glm::scale(m, Scale);
}

void Model::Reflect(Reflector& r) {
    r.Field("Parts", Parts);
}

}  // namespace engine
