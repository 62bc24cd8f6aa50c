/*
 * Reads and writes the two slot lists of a saved shop record, one for purchases and one for
 * advertisement counts. Both writers test IsSlot first and leave the record unchanged when it
 * fails, while RevisedAds answers 0 for such a value without an error line.
 */
#include "game/shop/ShopRecord.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/flow/data/ShopItem.h"

namespace ShopGame {

bool ShopRecord::IsSlot(int type) {
    return type >= 0 && type < ShopItem::SlotCount;
}

bool ShopRecord::IsOwned(const ShopItem& item, int type) {
    return std::find(item.PurchasedItems.begin(), item.PurchasedItems.end(), type) !=
           item.PurchasedItems.end();
}

void ShopRecord::SetPurchased(ShopItem& item, int type) {
    if (!IsSlot(type)) {
        engine::Debug::LogError("Shop: item {} has no slot in the saved record (0..{})", type,
                                ShopItem::SlotCount - 1);
        return;
    }
    // A slot stores its own number: buying item 3 writes 3 into slot 3, which IsOwned then finds
    // by value. Buying it twice changes nothing.
    item.PurchasedItems[static_cast<std::size_t>(type)] = type;
}

int ShopRecord::RevisedAds(const ShopItem& item, int type) {
    return IsSlot(type) ? item.RevisedItemAds[static_cast<std::size_t>(type)] : 0;
}

void ShopRecord::SetRevisedAds(ShopItem& item, int type, int count) {
    if (!IsSlot(type)) {
        engine::Debug::LogError("Shop: item {} has no slot in the saved record (0..{})", type,
                                ShopItem::SlotCount - 1);
        return;
    }
    item.RevisedItemAds[static_cast<std::size_t>(type)] = count;
}

}  // namespace ShopGame
