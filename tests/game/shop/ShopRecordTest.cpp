/*
 * Tests the ownership record on a bare ShopItem, with no scene or store: a bought item keeps its
 * own number in the slot of that number.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "game/flow/data/ShopItem.h"
#include "game/shop/ShopRecord.h"

namespace {

using ShopGame::ShopRecord;

TEST(ShopRecordTest, TheStartingItemIsOwnedWithoutAWriteAndABoughtOneInItsSlot) {
    ShopItem item;
    EXPECT_TRUE(ShopRecord::IsOwned(item, 0));
    EXPECT_FALSE(ShopRecord::IsOwned(item, 8));
    ShopRecord::SetPurchased(item, 8);
    EXPECT_TRUE(ShopRecord::IsOwned(item, 8));
    EXPECT_EQ(item.PurchasedItems[8], 8);
    EXPECT_EQ(item.PurchasedItems.size(), 20u);
}

TEST(ShopRecordTest, AValueWithoutASlotIsRefusedWithAnErrorAndNothingWritten) {
    // -1 lies just below the 20 slots and 20 just past them. Both setters refuse, which makes two
    // errors.
    for (int type : {-1, 20, 999}) {
        ShopItem item;
        engine::LogCapture log;
        ShopRecord::SetPurchased(item, type);
        ShopRecord::SetRevisedAds(item, type, 3);
        EXPECT_EQ(item, ShopItem{}) << type;
        EXPECT_EQ(ShopRecord::RevisedAds(item, type), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 2) << type;
    }
}

}  // namespace
