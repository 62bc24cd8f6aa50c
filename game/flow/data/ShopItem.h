#pragma once

#include <array>

// The saved record of one shop category: the selected item, the owned items and the
// rewarded advertisements watched towards each item. Item identifiers index the slots.
class ShopItem {
public:
    static constexpr int SlotCount = 20;

    int CurrentItem = 0;
    std::array<int, SlotCount> PurchasedItems{};
    std::array<int, SlotCount> RevisedItemAds{};

    bool operator==(const ShopItem&) const = default;
};
