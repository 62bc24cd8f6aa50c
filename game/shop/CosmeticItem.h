#pragma once

#include "engine/core/Event.h"
#include "engine/data/Reflector.h"
#include "game/shop/ShopItemView.h"

namespace ShopGame {

// An item view that sells one catalogue entry of a kind (a skin, a hat): its authored type,
// the copy of the entry's price, and the tap that announces the type. The kind's view names
// its event and accessors; the shop of that kind works through this face.
template <class TypeT, class EntryT>
class CosmeticItem : public ShopItemView {
public:
    using Type = TypeT;
    using Entry = EntryT;

    Type ItemType() const { return _type; }
    // Copies the catalogue's purchase type and price, takes the advertisements watched and
    // shows the matching price label.
    void SetEntry(const Entry& entry, int revisedAd) {
        SetPrice(entry.PurchaseType(), entry.Price(), revisedAd);
    }
    // Raised with the item's type when the player taps it.
    virtual engine::Event<Type>& Selected() = 0;

protected:
    // The authored type sits between the shared fields, under the kind's own field name.
    void ReflectWithType(engine::Reflector& r, const char* typeField) {
        ReflectHead(r);
        r.Field(typeField, _type);
        ReflectTail(r);
    }

private:
    void OnTapped() final {
        if (Selected().HasSubscribers()) Selected().Invoke(_type);
    }

    // Zero is the first type of every kind: the item everybody starts with.
    Type _type{};
};

}  // namespace ShopGame
