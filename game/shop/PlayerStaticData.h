/*
 * Holds the character's tuning numbers and the lists of skins and hats, filled in through Reflect
 * and read through const accessors. Lookups hand out pointers to entries inside the vectors, with
 * null for no entry, so the catalogue must outlive any pointer taken from it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "game/shop/ShopTypes.h"

namespace engine {
class Random;
}

namespace StaticData {

// One skin on sale: the material it puts on the character's body, and its shop icon (a
// sprite name).
class Skin {
public:
    ShopGame::TypeSkin TypeSkin() const { return _typeSkin; }
    // The enum needs its qualified name because this method hides it inside the class.
    StaticData::PurchaseType PurchaseType() const { return _purchaseType; }
    const std::string& Icon() const { return _icon; }
    const std::shared_ptr<engine::Material>& Material() const { return _material; }
    int Price() const { return _price; }
    void Reflect(engine::Reflector& r);

    ShopGame::TypeSkin _typeSkin = ShopGame::TypeSkin::Blue;
    StaticData::PurchaseType _purchaseType = StaticData::PurchaseType::ForGems;
    std::string _icon;
    // Shared, so whoever copies the pointer keeps the material alive even after this entry is
    // gone.
    std::shared_ptr<engine::Material> _material;
    int _price = 0;
};

// One hat on sale; its look is a hat model on the character.
class Hat {
public:
    ShopGame::TypeHat TypeHat() const { return _typeHat; }
    StaticData::PurchaseType PurchaseType() const { return _purchaseType; }
    const std::string& Icon() const { return _icon; }
    int Price() const { return _price; }
    void Reflect(engine::Reflector& r);

    ShopGame::TypeHat _typeHat = ShopGame::TypeHat::Without;
    StaticData::PurchaseType _purchaseType = StaticData::PurchaseType::ForGems;
    std::string _icon;
    int _price = 0;
};

// The character's tuning and the cosmetics catalogue.
class PlayerStaticData : public engine::Record {
public:
    float ScaleSpeed() const { return _scaleSpeed; }
    float PlayerSpeed() const { return _playerSpeed; }
    engine::Vector2 MinMaxScale() const { return _minMaxScale; }
    const std::shared_ptr<engine::Material>& InvincibilityMaterial() const {
        return _invincibilityMaterial;
    }
    const std::vector<Skin>& Skins() const { return _skins; }
    const std::vector<Hat>& Hats() const { return _hats; }

    // Null when the type is not in the list, so callers have to check before use.
    const Skin* GetSkin(ShopGame::TypeSkin typeSkin) const;
    const Hat* GetHat(ShopGame::TypeHat typeHat) const;
    // Null when the list is empty. The choice ignores the purchase type and ownership, so it may
    // land on a level prize.
    const Skin* GetRandomSkin(engine::Random& random) const;
    const Hat* GetRandomHat(engine::Random& random) const;

    void Reflect(engine::Reflector& r) override;

private:
    // These values hold until Reflect supplies others.
    float _scaleSpeed = 5.0f;
    float _playerSpeed = 6.0f;
    engine::Vector2 _minMaxScale{0.6f, 2.2f};
    std::shared_ptr<engine::Material> _invincibilityMaterial;
    std::vector<Skin> _skins;
    std::vector<Hat> _hats;
};

}  // namespace StaticData
