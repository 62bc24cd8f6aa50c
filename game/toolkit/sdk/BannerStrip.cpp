/*
 * Builds the banner's canvas, background strip and caption under its own game object, once per
 * component however often Build is called.
 */
#include "game/toolkit/sdk/BannerStrip.h"

#include "engine/di/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/toolkit/sdk/OverlayLayout.h"

ENGINE_REGISTER_COMPONENT(Orlix::OrlixToolKit::Runtime::Sdk::BannerStrip)

namespace Orlix::OrlixToolKit::Runtime::Sdk {

void BannerStrip::Build(engine::Color background) {
    _background = background;
    if (_built) return;
    _built = true;
    OverlayLayout::Canvas(gameObject(), SortOrder);
    engine::GameObject* strip = OverlayLayout::Stretched(gameObject(), "Strip");
    auto* rect = strip->GetComponent<engine::ui::RectTransform>();
    // Both anchors lie on the bottom edge, so the strip spans the full width and its height comes
    // from the size delta alone: 170 units, growing upwards from the pivot.
    rect->SetAnchors({0, 0}, {1, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetSizeDelta({0, Height});
    rect->SetAnchoredPosition({0, 0});
    OverlayLayout::Box(*strip, background);
    OverlayLayout::Label(*OverlayLayout::Stretched(*strip, "Caption"), "Banner advertisement", 48,
                         engine::Color{0.9f, 0.9f, 0.9f, 1});
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
