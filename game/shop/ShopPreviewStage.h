#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace ShopGame {

class CharacterSkinUI;

// The place on the open shop panel where the preview character stands. The preview is a 3D
// character in the world: while the panel is shown it is brought in front of the main camera,
// sized and placed so that it stands on this rectangle of the screen, and it is hidden again
// when the panel closes.
class ShopPreviewStage : public engine::Component {
public:
    void Constructor(CharacterSkinUI* characterSkinUI);

    // Puts the preview where the rectangle is on the screen now.
    void Place();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(engine::Reflector& r) override;

private:
    engine::Ref<engine::ui::RectTransform> _stage;
    // How far in front of the camera the preview stands: nearer than any level piece at
    // the start of a road, so nothing of the level passes in front of it.
    float _distance = 4.0f;
    // The preview's height from its stage to the top of its tallest hat, at scale 1.
    float _modelHeight = 2.45f;
    // A quarter turn towards the screen's left shows the character's face and one side.
    float _turn = 20.0f;
    // Degrees above the preview's stage that the camera seems to look from.
    float _seenFromAbove = 14.0f;
    CharacterSkinUI* _characterSkinUI = nullptr;
};

}  // namespace ShopGame
