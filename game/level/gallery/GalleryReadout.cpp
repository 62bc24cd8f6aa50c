#include "game/level/gallery/GalleryReadout.h"

#include <glm/geometric.hpp>
#include <string>

#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"

ENGINE_REGISTER_COMPONENT(Level::Gallery::GalleryReadout)

namespace Level::Gallery {

void GalleryReadout::Reflect(engine::Reflector& r) {
    r.Field("_falls", _falls);
    r.Field("_finish", _finish);
    r.Field("_gems", _gems);
    r.Field("_chest", _chest);
}

void GalleryReadout::Awake() {
    Obstacles::Beam::Beam::CharacterFell.Subscribe(this, &GalleryReadout::CharacterFell);
    Finish::FinishHasBeenCrossed.Subscribe(this, &GalleryReadout::FinishCrossed);
}

void GalleryReadout::OnDestroy() {
    Obstacles::Beam::Beam::CharacterFell.Unsubscribe(this, &GalleryReadout::CharacterFell);
    Finish::FinishHasBeenCrossed.Unsubscribe(this, &GalleryReadout::FinishCrossed);
}

void GalleryReadout::Start() {
    Show();
}

void GalleryReadout::Update() {
    if (GemsOut() != _shownGems) Show();
}

int GalleryReadout::GemsOut() const {
    Chest* chest = _chest.Get();
    if (!chest) return 0;
    const engine::Vector3 centre = chest->transform().position();
    int out = 0;
    for (const auto& gem : chest->Gems())
        if (gem && glm::distance(gem->transform().position(), centre) > OutOfChestDistance) ++out;
    return out;
}

void GalleryReadout::CharacterFell() {
    ++_fallCount;
    Show();
}

void GalleryReadout::FinishCrossed(Player::TypeCharacter typeCharacter) {
    _crossed = typeCharacter == Player::TypeCharacter::Boss ? "Boss" : "Player";
    Show();
}

void GalleryReadout::Show() {
    if (auto* text = _falls.Get()) text->SetText("Falls: " + std::to_string(_fallCount));
    if (auto* text = _finish.Get()) text->SetText(std::string("Finish: ") + _crossed);
    _shownGems = GemsOut();
    if (auto* text = _gems.Get()) {
        const std::size_t total = _chest ? _chest->Gems().size() : 0;
        text->SetText("Gems out: " + std::to_string(_shownGems) + "/" + std::to_string(total));
    }
}

}  // namespace Level::Gallery
