/*
 * Names the catalogue's fields for the reflector and looks entries up by type or at random.
 */
#include "game/shop/PlayerStaticData.h"

#include "engine/core/Random.h"
#include "engine/data/Reflector.h"

namespace StaticData {

void Skin::Reflect(engine::Reflector& r) {
    r.Field("_typeSkin", _typeSkin);
    r.Field("_purchaseType", _purchaseType);
    r.Field("_icon", _icon);
    r.Field("_material", _material);
    r.Field("_price", _price);
}

void Hat::Reflect(engine::Reflector& r) {
    r.Field("_typeHat", _typeHat);
    r.Field("_purchaseType", _purchaseType);
    r.Field("_icon", _icon);
    r.Field("_price", _price);
}

void PlayerStaticData::Reflect(engine::Reflector& r) {
    r.Field("_scaleSpeed", _scaleSpeed);
    r.Field("_playerSpeed", _playerSpeed);
    r.Field("_minMaxScale", _minMaxScale);
    r.Field("_invincibilityMaterial", _invincibilityMaterial);
    r.Field("_skins", _skins);
    r.Field("_hats", _hats);
}

// Returns the first match, so a second entry of the same type is never found here. The pointer
// goes into _skins and must not outlive the catalogue or a change to that vector.
const Skin* PlayerStaticData::GetSkin(ShopGame::TypeSkin typeSkin) const {
    for (const Skin& skin : _skins)
        if (skin.TypeSkin() == typeSkin) return &skin;
    return nullptr;
}

const Hat* PlayerStaticData::GetHat(ShopGame::TypeHat typeHat) const {
    for (const Hat& hat : _hats)
        if (hat.TypeHat() == typeHat) return &hat;
    return nullptr;
}

const Skin* PlayerStaticData::GetRandomSkin(engine::Random& random) const {
    if (_skins.empty()) return nullptr;
    // Range must leave out its upper bound: with 3 skins the indices wanted are 0 to 2. The check
    // above keeps it from being asked for an empty range.
    return &_skins[static_cast<std::size_t>(random.Range(0, static_cast<int>(_skins.size())))];
}

const Hat* PlayerStaticData::GetRandomHat(engine::Random& random) const {
    if (_hats.empty()) return nullptr;
    return &_hats[static_cast<std::size_t>(random.Range(0, static_cast<int>(_hats.size())))];
}

}  // namespace StaticData
