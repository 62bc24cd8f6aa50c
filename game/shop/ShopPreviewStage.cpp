/*
 * Keeps a 3D character lined up with a rectangle of the shop panel. OnEnable shows the character
 * and places it at once, LateUpdate places it again so that it follows the camera and the layout,
 * and OnDisable hides it. Place turns the rectangle into a ray, a scale and a rotation, and leaves
 * the character as it is when the stage, canvas or camera is missing.
 */
#include "game/shop/ShopPreviewStage.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/CharacterSkinUI.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopPreviewStage)

namespace ShopGame {

void ShopPreviewStage::Reflect(engine::Reflector& r) {
    r.Field("_stage", _stage);
    r.Field("_distance", _distance);
    r.Field("_modelHeight", _modelHeight);
    r.Field("_turn", _turn);
    r.Field("_seenFromAbove", _seenFromAbove);
}

void ShopPreviewStage::Constructor(CharacterSkinUI* characterSkinUI) {
    _characterSkinUI = characterSkinUI;
}

void ShopPreviewStage::OnEnable() {
    if (!_characterSkinUI) return;
    _characterSkinUI->gameObject().SetActive(true);
    Place();
}

void ShopPreviewStage::OnDisable() {
    if (_characterSkinUI) _characterSkinUI->gameObject().SetActive(false);
}

void ShopPreviewStage::LateUpdate() {
    Place();
}

void ShopPreviewStage::Place() {
    engine::ui::RectTransform* stage = _stage.Get();
    engine::Camera* camera = engine::Camera::Main(engine());
    if (!_characterSkinUI || !stage || !camera) return;
    engine::ui::Canvas* canvas = stage->canvas();
    if (!canvas) return;
    const engine::Vector2 canvasSize = canvas->size();
    // The canvas height is a divisor below, so a canvas without a size yet is skipped until a
    // later call.
    if (canvasSize.x <= 0 || canvasSize.y <= 0) return;
    const engine::ui::Rect rect = stage->GetWorldRect();

    // Feet on the middle of the rectangle's lower edge, head at its upper edge.
    const engine::Ray ray =
        camera->ScreenPointToRay({rect.x + rect.width * 0.5f, rect.y}, canvasSize);
    const float halfFov = camera->fieldOfView() * 0.5f * 3.14159265f / 180.0f;
    const float viewHeight = 2.0f * _distance * std::tan(halfFov);
    // The rectangle's share of the canvas height is taken of the world height visible at
    // _distance. With a 60 degree field of view and distance 4 that height is about 4.62, so a
    // rectangle 600 high on a canvas of 1920 gives 0.3125 * 4.62 / 2.45, a scale of about 0.59.
    const float scale = rect.height / canvasSize.y * viewHeight / _modelHeight;

    engine::Transform& preview = _characterSkinUI->transform();
    const engine::Vector3 back = camera->transform().forward() * -1.0f;
    engine::Vector3 facing{back.x, 0, back.z};
    // A camera looking straight up or down has no horizontal direction to turn towards, so a fixed
    // one stands in.
    if (facing.x * facing.x + facing.z * facing.z < 1e-6f) facing = {0, 0, -1};
    const float yaw = std::atan2(facing.x, facing.z) * 180.0f / 3.14159265f - _turn;
    // The stage is above the eye, so the preview leans towards the camera until it is seen
    // from a little above, its stage's top in view.
    const float length =
        std::sqrt(ray.Direction.x * ray.Direction.x + ray.Direction.y * ray.Direction.y +
                  ray.Direction.z * ray.Direction.z);
    // Rounding could push the ratio just past 1, where asin gives NaN, hence the clamp.
    const float elevation =
        length > 0
            ? std::asin(std::clamp(ray.Direction.y / length, -1.0f, 1.0f)) * 180.0f / 3.14159265f
            : 0.0f;
    // A ray rising 10 degrees leans the character by 10 + 14 = 24 degrees; one rising 40 stops at
    // 45.
    const float lean = std::clamp(elevation + _seenFromAbove, 0.0f, 45.0f);
    preview.SetPositionAndRotation(ray.GetPoint(_distance), engine::math::Euler({lean, yaw, 0}));
    preview.SetLocalScale({scale, scale, scale});
}

}  // namespace ShopGame
