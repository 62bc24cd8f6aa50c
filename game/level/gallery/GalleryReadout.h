#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/level/Chest.h"
#include "game/player/TypeCharacter.h"

namespace Level::Gallery {

// The corner panel of an obstacle gallery: how often a fall was reported, who crossed the
// finish and how many of the chest's gems have flown out of it. It lets a designer trying an
// obstacle in the window, and a scripted run, read what happened.
class GalleryReadout : public engine::Component {
public:
    // A gem this far from the chest's centre has left it.
    static constexpr float OutOfChestDistance = 1.2f;

    int Falls() const { return _fallCount; }
    int GemsOut() const;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void Reflect(engine::Reflector& r) override;

private:
    void CharacterFell();
    void FinishCrossed(Player::TypeCharacter typeCharacter);
    void Show();

    engine::Ref<engine::ui::Text> _falls;
    engine::Ref<engine::ui::Text> _finish;
    engine::Ref<engine::ui::Text> _gems;
    engine::Ref<Level::Chest> _chest;

    int _fallCount = 0;
    const char* _crossed = "-";
    int _shownGems = -1;
};

}  // namespace Level::Gallery
