/*
 * Moves the shop panel between HiddenY and its resting height in answer to the open and close
 * buttons. Both directions tween the same transform, so each one first kills the tween still
 * running on it. The panel stays active while it slides down and is switched off only when that
 * slide completes.
 */
#include "game/shop/ShopAnimation.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"

ENGINE_REGISTER_COMPONENT(ShopGame::ShopAnimation)

namespace ShopGame {

void ShopAnimation::Reflect(engine::Reflector& r) {
    r.Field("_shop", _shop);
    r.Field("_openShopButton", _openShopButton);
    r.Field("_closeShopButton", _closeShopButton);
}

void ShopAnimation::Awake() {
    if (auto* open = _openShopButton.Get())
        open->onClick().AddListener(this, &ShopAnimation::OpenShopAnimation);
    if (auto* close = _closeShopButton.Get())
        close->onClick().AddListener(this, &ShopAnimation::CloseShopAnimation);
}

void ShopAnimation::OnDestroy() {
    if (auto* open = _openShopButton.Get())
        open->onClick().RemoveListener(this, &ShopAnimation::OpenShopAnimation);
    if (auto* close = _closeShopButton.Get())
        close->onClick().RemoveListener(this, &ShopAnimation::CloseShopAnimation);
}

void ShopAnimation::OpenShopAnimation() {
    engine::GameObject* panel = _shop.Get();
    if (!panel) return;
    engine::Transform& transform = panel->transform();
    // A close still sliding would hide the panel when it ends: it stops here, and the panel
    // rises to its resting place rather than to wherever the close had taken it.
    if (engine::Tweens::Kill(transform) > 0) transform.SetLocalPosition({0, 0, 0});
    panel->SetActive(true);
    // The height to return to is read from the panel itself, so this has to come after the reset
    // above and before the jump to HiddenY. A panel resting at y 0 is put at -2000 and rises to 0
    // in 0.3 seconds.
    engine::Vector3 resting = transform.localPosition();
    const float restingY = resting.y;
    resting.y = HiddenY;
    transform.SetLocalPosition(resting);
    engine::LocalMoveY(transform, restingY, OpenDuration).SetEase(engine::Ease::OutBack);
}

void ShopAnimation::CloseShopAnimation() {
    engine::GameObject* panel = _shop.Get();
    if (!panel) return;
    engine::Transform& transform = panel->transform();
    engine::Tweens::Kill(transform);
    // The completion runs after this method has returned, so it holds a Ref and looks the panel up
    // again instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> target(panel);
    engine::LocalMoveY(transform, HiddenY, CloseDuration).OnComplete([target] {
        if (auto* closed = target.Get()) {
            closed->SetActive(false);
            // Without this the panel would stay at -2000, and the next opening would read that as
            // its resting height and never rise into view.
            closed->transform().SetLocalPosition({0, 0, 0});
        }
    });
}

}  // namespace ShopGame
