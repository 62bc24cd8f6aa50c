#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Infrastructure::Services {
class PersistentProgress;
}
namespace Data {
class SaveLoad;
}

// The sound switch: turns every sound of the game on or off and keeps the choice in the
// saved progress. It hides itself when a level's end screen comes up.
class SoundSetting : public engine::Component {
public:
    void Constructor(Data::SaveLoad* saveLoad);
    void Init(Infrastructure::Services::PersistentProgress* progress);

    bool IsSound() const { return _isSound; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void ChangeSoundStatus();
    void HideSoundSetting();
    void ApplyVolume() const;
    void UpdateIcon();

    std::string _soundOn;
    std::string _soundOff;
    engine::Ref<engine::ui::Image> _buttonIcon;
    engine::Ref<engine::ui::Button> _button;
    Infrastructure::Services::PersistentProgress* _progress = nullptr;
    Data::SaveLoad* _saveLoad = nullptr;
    bool _isSound = true;
};
