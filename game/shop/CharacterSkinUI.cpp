/*
 * Dresses a preview model by swapping the body's material and switching hat models on and off,
 * then triggers a dance if the caller asks for one. When the "OnShopDanceEnded" message arrives,
 * the animator is sent back to "Idle".
 */
#include "game/shop/CharacterSkinUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/view/ModelHat.h"

ENGINE_REGISTER_COMPONENT(ShopGame::CharacterSkinUI)

namespace ShopGame {

// The hash is computed on the first call and kept for later ones.
int CharacterSkinUI::ShopDance() {
    static const int id = engine::Animator::StringToHash("ShopDance");
    return id;
}

void CharacterSkinUI::Reflect(engine::Reflector& r) {
    r.Field("_modelHats", _modelHats);
    r.Field("_renderer", _renderer);
    r.Field("_animator", _animator);
}

void CharacterSkinUI::SetSkin(std::shared_ptr<engine::Material> material, bool danceAnimation) {
    if (auto* body = _renderer.Get()) body->SetMaterial(std::move(material));
    if (danceAnimation) ShopDanceAnimation();
}

// Each hat model is switched on or off by comparing its type, so a type that no model has hides
// them all.
void CharacterSkinUI::SetHat(ShopGame::TypeHat typeHat, bool danceAnimation) {
    for (const auto& ref : _modelHats)
        if (auto* hat = ref.Get()) hat->gameObject().SetActive(hat->Hat() == typeHat);
    if (danceAnimation) ShopDanceAnimation();
}

Player::ModelHat* CharacterSkinUI::ShownHat() const {
    for (const auto& ref : _modelHats)
        if (auto* hat = ref.Get(); hat && hat->gameObject().activeSelf()) return hat;
    return nullptr;
}

void CharacterSkinUI::ShopDanceAnimation() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(ShopDance());
}

}  // namespace ShopGame

namespace ShopGame {

// True means the message was recognised, even when there is no animator to trigger.
bool CharacterSkinUI::HandleMessage(std::string_view message) {
    if (message != "OnShopDanceEnded") return false;
    if (auto* animator = _animator.Get()) animator->SetTrigger("Idle");
    return true;
}

}  // namespace ShopGame
