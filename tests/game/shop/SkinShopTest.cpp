/*
 * Follows a skin from its locked state to owned and selected, comparing the live record, the
 * stored record, the widgets and the events. Skins are picked from the catalogue by how they are
 * sold, and prices are read from there, so a new price does not break a case while a fitting skin
 * exists. Tests that write the skin record by hand call shop->Init afterwards to make the page
 * show it. Stored() loads what was saved, while Game() gives the live data, and the difference
 * matters where a change is made without saving.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

using ShopGame::TypeSkin;
using StaticData::PurchaseType;

class SkinShopTest : public shoptest::ShopFixture {
protected:
    TypeSkin Type(const StaticData::Skin* skin) { return skin->TypeSkin(); }
    int Slot(TypeSkin type) { return static_cast<int>(type); }
    // Reads the raw slot: skin 5 is owned when slot 5 holds 5. It does not use
    // ShopRecord::IsOwned, which also counts the starting item as owned without a write.
    bool Owned(const ShopItem& item, TypeSkin type) {
        return item.PurchasedItems[static_cast<std::size_t>(Slot(type))] == Slot(type);
    }
};

TEST_F(SkinShopTest, AFreshRecordShowsTheStartingSkinSelectedAndTheOthersWithTheirPrices) {
    EXPECT_TRUE(SkinItem(TypeSkin::Blue)->IsSelectedShown());
    EXPECT_FALSE(SkinItem(TypeSkin::Blue)->IsLockShown());
    for (const auto& skin : Catalogue().Skins()) {
        // The starting skin is owned from the outset and shows no lock, so it was checked
        // separately above.
        if (skin.TypeSkin() == TypeSkin::Blue) continue;
        ShopGame::ShopSkinItem* item = SkinItem(skin.TypeSkin());
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->IsLockShown());
        EXPECT_FALSE(item->IsSelectedShown());
        EXPECT_EQ(item->PurchaseType(), skin.PurchaseType());
        EXPECT_EQ(item->Price(), skin.Price());
    }
}

TEST_F(SkinShopTest, TappingTheSelectedSkinDoesNothingAndSavesNothing) {
    OpenShop();
    Tap(SkinPath(TypeSkin::Blue));
    // The store starts empty, so a missing key proves that no save took place.
    EXPECT_FALSE(t->prefs().HasKey("Progress"));
    EXPECT_EQ(Game()->Skin.CurrentItem, 0);
}

struct SkinGemsCase {
    const char* name;
    int extra;  // gems beyond the price
    bool bought;
};

class SkinForGemsTest : public SkinShopTest, public ::testing::WithParamInterface<SkinGemsCase> {};

// With a price of 250 the three cases start at 250, 249 and 257 gems. They end at 0, at 249 with
// nothing bought, and at 7.
TEST_P(SkinForGemsTest, PaysTheExactPriceOrNothing) {
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForGems);
    ASSERT_NE(skin, nullptr);
    const int start = skin->Price() + GetParam().extra;
    Game()->ChangeGemsCount(start);
    int selectedEvents = 0;
    shop->SkinShop()->SkinSelected.Subscribe(
        [&](std::shared_ptr<engine::Material>) { ++selectedEvents; });

    OpenShop();
    Tap(SkinPath(Type(skin)));

    // Judges the purchase by the saved record, so one that changed only the memory would fail.
    auto stored = Stored();
    ASSERT_NE(stored, nullptr) << "a tap on a locked item saves, whatever it achieved";
    const auto& data = stored->GameData;
    if (GetParam().bought) {
        EXPECT_EQ(data.GemsCount, start - skin->Price());
        EXPECT_TRUE(Owned(data.Skin, Type(skin)));
        EXPECT_EQ(data.Skin.CurrentItem, Slot(Type(skin)));
        EXPECT_EQ(selectedEvents, 1);
        EXPECT_TRUE(SkinItem(Type(skin))->IsSelectedShown());
        // Selecting a skin also has to take the mark off the previous one.
        EXPECT_FALSE(SkinItem(TypeSkin::Blue)->IsSelectedShown());
    } else {
        // A refused purchase must leave everything as it was: gems, ownership, selection and the
        // lock, and no event may be raised.
        EXPECT_EQ(data.GemsCount, start);
        EXPECT_FALSE(Owned(data.Skin, Type(skin)));
        EXPECT_EQ(data.Skin.CurrentItem, 0);
        EXPECT_EQ(selectedEvents, 0);
        EXPECT_TRUE(SkinItem(Type(skin))->IsLockShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Gems, SkinForGemsTest,
                         ::testing::Values(SkinGemsCase{"ExactPriceLeavesNothing", 0, true},
                                           SkinGemsCase{"OneGemShortDoesNothing", -1, false},
                                           SkinGemsCase{"MoreThanThePriceKeepsTheRest", 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinShopTest, AdvertisementsCountOneByOneUntilTheSkinIsOwnedAndSelected) {
    // The bound is exclusive, so a limit of 2 finds a price of at least 3. That leaves two or more
    // taps on which the skin must stay locked.
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForAds, 2);
    ASSERT_NE(skin, nullptr) << "the catalogue needs a skin of three or more advertisements";
    const TypeSkin type = Type(skin);
    const std::string label = SkinPath(type) + "/Lock/AdPrice/Text";
    OpenShop();
    EXPECT_EQ(Label(label), "0/" + std::to_string(skin->Price()));

    // For a price of 3 the loop sees "1/3" and "2/3" with the lock on. The tap after the loop
    // reaches "3/3", and that same tap makes the skin owned and selected.
    for (int watched = 1; watched < skin->Price(); ++watched) {
        Tap(SkinPath(type));
        EXPECT_EQ(Label(label), std::to_string(watched) + "/" + std::to_string(skin->Price()));
        auto stored = Stored();
        ASSERT_NE(stored, nullptr);
        // The count is saved after each advertisement, so progress towards the skin is kept even
        // before it is complete.
        EXPECT_EQ(stored->GameData.Skin.RevisedItemAds[static_cast<std::size_t>(Slot(type))],
                  watched);
        EXPECT_FALSE(Owned(stored->GameData.Skin, type));
        EXPECT_TRUE(SkinItem(type)->IsLockShown());
    }
    Tap(SkinPath(type));
    EXPECT_EQ(Label(label), std::to_string(skin->Price()) + "/" + std::to_string(skin->Price()));
    EXPECT_TRUE(SkinItem(type)->IsSelectedShown());
    EXPECT_FALSE(SkinItem(type)->IsLockShown());
    auto stored = Stored();
    EXPECT_TRUE(Owned(stored->GameData.Skin, type));
    EXPECT_EQ(stored->GameData.Skin.CurrentItem, Slot(type));
}

TEST_F(SkinShopTest, AnOwnedSkinIsSelectedByATapAndThePreviewDances) {
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForGems);
    // Ownership is written straight into the slot, without a purchase, so the tap below can only
    // be a selection.
    Game()->Skin.PurchasedItems[static_cast<std::size_t>(Slot(Type(skin)))] = Slot(Type(skin));
    // Rebuilds the page from the edited record with skin 0 still selected. Without this the item
    // would go on showing its lock.
    shop->Init(0, 0);
    std::vector<std::shared_ptr<engine::Material>> selected;
    // Subscribes after Init, so that only selections made by the taps are counted.
    shop->SkinShop()->SkinSelected.Subscribe(
        [&](std::shared_ptr<engine::Material> material) { selected.push_back(material); });

    OpenShop();
    Tap(SkinPath(Type(skin)));

    ASSERT_EQ(selected.size(), 1u);
    // Compares pointers: the event must carry the catalogue's own material, not an equal copy.
    EXPECT_EQ(selected[0], skin->Material());
    auto* preview = Service<ShopGame::CharacterSkinUI>();
    EXPECT_EQ(preview->BodyRenderer()->material(), skin->Material());
    t.Tick();
    EXPECT_EQ(preview->GetComponent<engine::Animator>()->currentStateName(), "ShopDance");
    EXPECT_TRUE(SkinItem(Type(skin))->IsSelectedShown());
    EXPECT_FALSE(SkinItem(TypeSkin::Blue)->IsSelectedShown());
    EXPECT_EQ(Stored()->GameData.Skin.CurrentItem, Slot(Type(skin)));

    // Back on the starting skin: owned without ever being bought.
    Tap(SkinPath(TypeSkin::Blue));
    EXPECT_EQ(Stored()->GameData.Skin.CurrentItem, 0);
    // Exactly one more event for the second tap, which brings the total to two.
    EXPECT_EQ(selected.size(), 2u);
}

TEST_F(SkinShopTest, ALevelPrizeCannotBeBought) {
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForLevel);
    ASSERT_NE(skin, nullptr);
    // Ample gems, so a shortage of them cannot be the reason why the tap buys nothing.
    Game()->ChangeGemsCount(100000);
    OpenShop();
    Tap(SkinPath(Type(skin)));
    EXPECT_FALSE(Owned(Stored()->GameData.Skin, Type(skin)));
    EXPECT_EQ(Stored()->GameData.GemsCount, 100000);
    EXPECT_EQ(Label(SkinPath(Type(skin)) + "/Lock/LevelPrice/Text"),
              "Level " + std::to_string(skin->Price()));
}

TEST_F(SkinShopTest, LevelPrizesAreHandedOutSelectedAndAnnouncedButNotSaved) {
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForLevel);
    // For a level prize Price() holds the number of the level that awards it.
    const int level = skin->Price();
    std::vector<std::string> panels;
    shop->SkinShop()->SkinPurchasedWithLevel.Subscribe(
        [&](std::string text) { panels.push_back(text); });

    EXPECT_TRUE(shop->SkinShop()->IsWiningSkin(level));
    // With both flags true the prize is selected and announced as well as owned. The next test
    // passes false for both and gets ownership alone.
    shop->SkinShop()->BuySkinForLevel(level, true, true);

    EXPECT_TRUE(Owned(Game()->Skin, Type(skin)));
    EXPECT_EQ(Game()->Skin.CurrentItem, Slot(Type(skin)));
    EXPECT_TRUE(SkinItem(Type(skin))->IsSelectedShown());
    ASSERT_EQ(panels, std::vector<std::string>{"skin"});
    EXPECT_EQ(shop->WinViewPanel()->Text(), "You got a new skin!");
    EXPECT_TRUE(shop->WinViewPanel()->gameObject().activeSelf());
    // BuySkinForLevel changes the live record only, so whoever calls it has to see that a save
    // follows.
    EXPECT_FALSE(t->prefs().HasKey("Progress")) << "the level change that follows saves";
}

TEST_F(SkinShopTest, ASkippedLevelHandsItsPrizeOutQuietly) {
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForLevel);
    int panels = 0;
    shop->SkinShop()->SkinPurchasedWithLevel.Subscribe([&](std::string) { ++panels; });
    shop->SkinShop()->BuySkinForLevel(skin->Price(), false, false);
    EXPECT_TRUE(Owned(Game()->Skin, Type(skin)));
    EXPECT_EQ(Game()->Skin.CurrentItem, 0);
    EXPECT_EQ(panels, 0);
    EXPECT_FALSE(shop->WinViewPanel()->gameObject().activeSelf());
    // The lock goes as soon as the skin is owned, even though the selection stays on the starting
    // skin.
    EXPECT_FALSE(SkinItem(Type(skin))->IsLockShown());
}

TEST_F(SkinShopTest, ALevelWithoutAPrizeWinsNothing) {
    int level = 1;
    // Used to find the lowest level that awards no skin: with prizes at levels 1 and 2 the search
    // would stop at 3.
    auto isPrize = [&](int l) {
        for (const auto& skin : Catalogue().Skins())
            if (skin.PurchaseType() == PurchaseType::ForLevel && skin.Price() == l) return true;
        return false;
    };
    while (isPrize(level)) ++level;
    EXPECT_FALSE(shop->SkinShop()->IsWiningSkin(level));
    // A copy of the whole record, so that a change to any slot, count or selection would be
    // noticed.
    const ShopItem before = Game()->Skin;
    shop->SkinShop()->BuySkinForLevel(level, true, true);
    EXPECT_EQ(Game()->Skin, before);
}

TEST_F(SkinShopTest, TheSavedRecordRebuildsThePageAtTheNextLevel) {
    // The price must be above 1, since one watched advertisement has to leave the skin unfinished,
    // as in "1/2".
    const StaticData::Skin* adSkin = FirstSkin(PurchaseType::ForAds, 1);
    const StaticData::Skin* gemSkin = FirstSkin(PurchaseType::ForGems);
    auto& skins = Game()->Skin;
    skins.RevisedItemAds[static_cast<std::size_t>(Slot(Type(adSkin)))] = 1;
    skins.PurchasedItems[static_cast<std::size_t>(Slot(Type(gemSkin)))] = Slot(Type(gemSkin));
    skins.CurrentItem = Slot(Type(gemSkin));

    // Nothing is tapped or bought here: the whole page has to follow from the record and the
    // selection passed in.
    shop->Init(skins.CurrentItem, 0);

    EXPECT_EQ(Label(SkinPath(Type(adSkin)) + "/Lock/AdPrice/Text"),
              "1/" + std::to_string(adSkin->Price()));
    EXPECT_TRUE(SkinItem(Type(gemSkin))->IsSelectedShown());
    EXPECT_FALSE(SkinItem(TypeSkin::Blue)->IsSelectedShown());
    EXPECT_FALSE(SkinItem(TypeSkin::Blue)->IsLockShown());
    // The preview must wear the saved skin at once, without waiting for a tap.
    EXPECT_EQ(Service<ShopGame::CharacterSkinUI>()->BodyRenderer()->material(),
              gemSkin->Material());
}

}  // namespace

namespace {

TEST_F(SkinShopTest, AFullCountOnAnItemNotOwnedAsksForNoMoreAdvertisements) {
    const StaticData::Skin* skin = FirstSkin(PurchaseType::ForAds);
    const auto slot = static_cast<std::size_t>(Slot(Type(skin)));
    // Fills the count without granting ownership, a state that tapping does not lead to, because
    // the last advertisement also hands over the skin.
    Game()->Skin.RevisedItemAds[slot] = skin->Price();
    shop->Init(0, 0);
    OpenShop();
    Tap(SkinPath(Type(skin)));
    EXPECT_FALSE(Owned(Stored()->GameData.Skin, Type(skin)));
    // With a price of 3 the count stays at 3 and does not go on to 4. The tap still saves, so the
    // stored record can be read.
    EXPECT_EQ(Stored()->GameData.Skin.RevisedItemAds[slot], skin->Price());
    EXPECT_EQ(Game()->Skin.CurrentItem, 0);
}

}  // namespace
