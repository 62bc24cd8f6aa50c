/*
 * Keeps the sound flag, the listener's volume, the button's icon and the saved record in step.
 * Init reads the flag from the record, and a click flips it, applies it and then saves it.
 * Constructor has to supply the saver before a click can write the choice out.
 */
#include "game/ui/hud/SoundSetting.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/level/LevelController.h"

ENGINE_REGISTER_COMPONENT(SoundSetting)

void SoundSetting::Reflect(engine::Reflector& r) {
    r.Field("_soundOn", _soundOn);
    r.Field("_soundOff", _soundOff);
    r.Field("_buttonIcon", _buttonIcon);
    r.Field("_button", _button);
}

void SoundSetting::Constructor(Data::SaveLoad* saveLoad) {
    _saveLoad = saveLoad;
}

void SoundSetting::Awake() {
    if (auto* button = _button.Get())
        button->onClick().AddListener(this, &SoundSetting::ChangeSoundStatus);
    // The event is static, so OnDestroy must unsubscribe this object from it.
    Level::LevelController::ScreenShown.Subscribe(this, &SoundSetting::HideSoundSetting);
}

void SoundSetting::OnDestroy() {
    if (auto* button = _button.Get())
        button->onClick().RemoveListener(this, &SoundSetting::ChangeSoundStatus);
    Level::LevelController::ScreenShown.Unsubscribe(this, &SoundSetting::HideSoundSetting);
}

void SoundSetting::Init(Infrastructure::Services::PersistentProgress* progress) {
    _progress = progress;
    Data::PlayerProgress* record = _progress ? _progress->Progress() : nullptr;
    // With no record to read, sound starts on.
    _isSound = record ? record->GameData.Sound : true;
    ApplyVolume();
    UpdateIcon();
}

void SoundSetting::ChangeSoundStatus() {
    _isSound = !_isSound;
    ApplyVolume();
    UpdateIcon();
    Data::PlayerProgress* record = _progress ? _progress->Progress() : nullptr;
    // Without a record the new setting is still heard and shown, but not stored.
    if (!record) return;
    // The record has to change before SaveProgress is called, or the old choice would be the one
    // saved.
    record->GameData.Sound = _isSound;
    if (_saveLoad) _saveLoad->SaveProgress();
}

void SoundSetting::HideSoundSetting() {
    gameObject().SetActive(false);
}

void SoundSetting::ApplyVolume() const {
    // Sets the listener's volume and leaves the individual sounds untouched.
    engine::AudioListener::SetVolume(_isSound ? 1.0f : 0.0f);
}

void SoundSetting::UpdateIcon() {
    if (auto* icon = _buttonIcon.Get()) icon->SetSprite(_isSound ? _soundOn : _soundOff);
}
