#include "game/ui/hud/GemsHud.h"

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/flow/data/PersistentProgress.h"

ENGINE_REGISTER_COMPONENT(GemsHud)

void GemsHud::Reflect(engine::Reflector& r) {
    r.Field("_gemsText", _gemsText);
}

void GemsHud::Init(Infrastructure::Services::PersistentProgress* progress) {
    gameObject().SetActive(true);
    // The HUD lives for the whole run and is initialised at every level: one subscription
    // is enough, however many levels have been played.
    Unsubscribe();
    _progress = progress;
    Data::PlayerProgress* record = _progress ? _progress->Progress() : nullptr;
    if (!record) return;
    record->GameData.GemsCountChanged.Subscribe(this, &GemsHud::SetCountGems);
    SetCountGems(record->GameData.GemsCount);
}

void GemsHud::OnDestroy() {
    Unsubscribe();
}

void GemsHud::Unsubscribe() {
    Data::PlayerProgress* record = _progress ? _progress->Progress() : nullptr;
    if (record) record->GameData.GemsCountChanged.Unsubscribe(this, &GemsHud::SetCountGems);
}

void GemsHud::SetCountGems(int countGems) {
    if (auto* text = _gemsText.Get()) text->SetText(std::to_string(countGems));
}
