#pragma once

class ShopItem;

namespace ShopGame {

// The ownership and advertisement-count rules of a saved shop record. Item values index the
// record's slots, so a value outside them is refused with an error line instead of being
// written past the end of the record.
class ShopRecord {
public:
    // The value occurs in some slot; value 0 (the starting item) always does.
    static bool IsOwned(const ShopItem& item, int type);
    static void SetPurchased(ShopItem& item, int type);
    static int RevisedAds(const ShopItem& item, int type);
    static void SetRevisedAds(ShopItem& item, int type, int count);
    static bool IsSlot(int type);
};

}  // namespace ShopGame
