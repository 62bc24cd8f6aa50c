/*
 * Keeps two things apart: the materials the renderers show now, and the remembered skin and hat
 * materials to go back to. SetSkin and SetHat update both, driven by the saved progress in Start
 * and by the shop's selection events afterwards. SetInvincibilitySkin changes only what is shown,
 * which is what lets SetSimpleView restore the remembered look when the character enters the
 * finish's trigger.
 */
#include "game/player/view/CharacterView.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/Collider.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/level/Finish.h"
#include "game/player/scaler/PlayerScaler.h"
#include "game/player/view/ModelHat.h"
#include "game/shop/HatShop.h"
#include "game/shop/PlayerStaticData.h"
#include "game/shop/Shop.h"
#include "game/shop/SkinShop.h"
#include "game/ui/hud/Hud.h"

ENGINE_REGISTER_COMPONENT(Player::CharacterView)

namespace Player {

void CharacterView::Reflect(engine::Reflector& r) {
    r.Field("_modelHats", _modelHats);
    r.Field("_playerScaler", _playerScaler);
    r.Field("_renderer", _renderer);
}

// Must run before Awake, which reaches the shop through _hud and subscribes only there.
void CharacterView::Constructor(StaticData::PlayerStaticData* playerData,
                                Infrastructure::Services::PersistentProgress* progress,
                                ::Hud* hud) {
    _playerData = playerData;
    _progress = progress;
    _hud = hud;
}

void CharacterView::Awake() {
    // Until a skin is applied the authored look is the plain one the finish returns to.
    if (auto* body = _renderer.Get()) _currentSkinMaterial = body->material();
    if (auto* scaler = _playerScaler.Get())
        scaler->ActivatedInvulnerable.Subscribe(this, &CharacterView::SetInvincibilitySkin);
    // Without a HUD or a shop the character still works; it just hears no selections.
    if (ShopGame::Shop* shop = _hud ? _hud->Shop() : nullptr) {
        if (auto* skins = shop->SkinShop())
            skins->SkinSelected.Subscribe(this, &CharacterView::SetSkin);
        if (auto* hats = shop->HatShop()) hats->HatSelected.Subscribe(this, &CharacterView::SetHat);
    }
}

// Mirrors Awake, finding the shop through the HUD again, so the HUD pointer must still be valid
// when this runs.
void CharacterView::OnDestroy() {
    if (auto* scaler = _playerScaler.Get())
        scaler->ActivatedInvulnerable.Unsubscribe(this, &CharacterView::SetInvincibilitySkin);
    if (ShopGame::Shop* shop = _hud ? _hud->Shop() : nullptr) {
        if (auto* skins = shop->SkinShop())
            skins->SkinSelected.Unsubscribe(this, &CharacterView::SetSkin);
        if (auto* hats = shop->HatShop())
            hats->HatSelected.Unsubscribe(this, &CharacterView::SetHat);
    }
}

// Applies the saved selection. Without progress the authored look stays, and the hat models keep
// the active state they had.
void CharacterView::Start() {
    Data::PlayerProgress* progress = _progress ? _progress->Progress() : nullptr;
    if (!progress) return;
    const auto hat = static_cast<ShopGame::TypeHat>(progress->GameData.Hat.CurrentItem);
    const auto skinType = static_cast<ShopGame::TypeSkin>(progress->GameData.Skin.CurrentItem);
    const StaticData::Skin* skin = _playerData ? _playerData->GetSkin(skinType) : nullptr;
    if (skin)
        SetSkin(skin->Material());
    else
        engine::Debug::LogWarning(
            "CharacterView: the saved skin {} has no entry in the player "
            "static data; the character keeps its look",
            progress->GameData.Skin.CurrentItem);
    // The hat does not depend on the skin lookup, so it is applied even when the saved skin has no
    // entry.
    SetHat(hat);
}

void CharacterView::SetSkin(std::shared_ptr<engine::Material> material) {
    // Remembered even when there is no body renderer; the copy is taken first because the next
    // line moves the argument away.
    _currentSkinMaterial = material;
    if (auto* body = _renderer.Get()) body->SetMaterial(std::move(material));
}

// Visits every model, because the ones that do not match must be switched off as well. A type that
// no model carries therefore leaves all hats hidden, while _hetRenderer and _currentHatMaterial
// keep the last hat's values.
void CharacterView::SetHat(ShopGame::TypeHat typeHat) {
    for (const auto& ref : _modelHats) {
        ModelHat* hat = ref.Get();
        // Empty entries in the list are skipped.
        if (!hat) continue;
        if (hat->Hat() == typeHat) {
            hat->gameObject().SetActive(true);
            if (auto* renderer = hat->GetComponent<engine::MeshRenderer>()) {
                _hetRenderer = renderer;
                _currentHatMaterial = renderer->material();
            }
        } else {
            hat->gameObject().SetActive(false);
        }
    }
}

// Leaves _currentSkinMaterial and _currentHatMaterial alone, since SetSimpleView needs them.
// Without static data there is no such material and the look stays.
void CharacterView::SetInvincibilitySkin() {
    if (!_playerData) return;
    if (auto* body = _renderer.Get()) body->SetMaterial(_playerData->InvincibilityMaterial());
    if (auto* hat = _hetRenderer.Get()) hat->SetMaterial(_playerData->InvincibilityMaterial());
}

void CharacterView::SetSimpleView() {
    // Listeners are called before the materials are put back, so they still find the earlier look
    // on the renderers.
    if (SimpleSkinInstalled.HasSubscribers()) SimpleSkinInstalled.Invoke();
    if (auto* body = _renderer.Get()) body->SetMaterial(_currentSkinMaterial);
    // Until SetHat has matched a model with a renderer, _hetRenderer is empty and only the body is
    // restored.
    if (auto* hat = _hetRenderer.Get()) hat->SetMaterial(_currentHatMaterial);
}

void CharacterView::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<Level::Finish>()) SetSimpleView();
}

}  // namespace Player
