/*
 * Takes hats through the shop in each way they can be gained here: for gems, by watching
 * advertisements and as a prize for a level. A tap on an entry updates the progress, announces the
 * type and dresses the preview, and the tests compare these with the stored record. Hats and skins
 * keep separate records, so several checks make sure that one is left alone while the other
 * changes.
 */
#include <gtest/gtest.h>

#include "game/player/view/ModelHat.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

using ShopGame::TypeHat;
using StaticData::PurchaseType;

class HatShopTest : public shoptest::ShopFixture {
protected:
    // The number of a type is both the value stored as the current item and the index into the
    // lists of purchases and advertisements.
    static int Slot(TypeHat type) { return static_cast<int>(type); }
};

TEST_F(HatShopTest, ABoughtHatIsWornByThePreviewAndAnnouncedByItsType) {
    const StaticData::Hat* hat = FirstHat(PurchaseType::ForGems);
    ASSERT_NE(hat, nullptr);
    // Exactly the price is given, so the stored balance of 0 below shows that all of it was taken.
    Game()->ChangeGemsCount(hat->Price());
    std::vector<TypeHat> selected;
    shop->HatShop()->HatSelected.Subscribe([&](TypeHat type) { selected.push_back(type); });

    OpenShop();
    Tap("Panel/Window/Tabs/HatsTab");
    Tap(HatPath(hat->TypeHat()));

    EXPECT_EQ(selected, std::vector<TypeHat>{hat->TypeHat()});
    auto* shown = Service<ShopGame::CharacterSkinUI>()->ShownHat();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Hat(), hat->TypeHat());
    auto stored = Stored();
    EXPECT_EQ(stored->GameData.GemsCount, 0);
    EXPECT_EQ(stored->GameData.Hat.CurrentItem, Slot(hat->TypeHat()));
    EXPECT_EQ(stored->GameData.Skin.CurrentItem, 0) << "the skin record is left alone";

    // Taking the hat off again: the starting "no hat" hides every model.
    Tap(HatPath(TypeHat::Without));
    EXPECT_EQ(Service<ShopGame::CharacterSkinUI>()->ShownHat(), nullptr);
    // Without has the number 0, so taking the hat off is stored like the choice of any other
    // entry.
    EXPECT_EQ(Stored()->GameData.Hat.CurrentItem, 0);
}

TEST_F(HatShopTest, AdvertisementsForAHatAreCountedInTheHatRecord) {
    const StaticData::Hat* hat = FirstHat(PurchaseType::ForAds, 1);
    ASSERT_NE(hat, nullptr);
    OpenShop();
    Tap("Panel/Window/Tabs/HatsTab");
    Tap(HatPath(hat->TypeHat()));
    // One advertisement is counted but the hat stays locked: at a price of 3 the label would read
    // 1/3.
    EXPECT_EQ(Label(HatPath(hat->TypeHat()) + "/Lock/AdPrice/Text"),
              "1/" + std::to_string(hat->Price()));
    auto stored = Stored();
    EXPECT_EQ(stored->GameData.Hat.RevisedItemAds[static_cast<std::size_t>(Slot(hat->TypeHat()))],
              1);
    EXPECT_EQ(stored->GameData.Skin.RevisedItemAds, ShopItem{}.RevisedItemAds);
}

TEST_F(HatShopTest, ALevelWithASkinAndAHatHandsBothOutAndTheHatsTextStays) {
    // Find a level that awards both a skin and a hat.
    int level = -1;
    // For a hat won by level the price holds the level number, so it can be put to the skin shop
    // as a level. The last match is kept, and -1 remains if there is none.
    for (const auto& hat : Catalogue().Hats())
        if (hat.PurchaseType() == PurchaseType::ForLevel &&
            shop->SkinShop()->IsWiningSkin(hat.Price()))
            level = hat.Price();
    ASSERT_GT(level, 0) << "the catalogue needs a level that awards a skin and a hat";
    std::vector<std::string> panels;
    shop->SkinShop()->SkinPurchasedWithLevel.Subscribe([&](std::string s) { panels.push_back(s); });
    shop->HatShop()->HatPurchasedWithLevel.Subscribe([&](std::string s) { panels.push_back(s); });

    ASSERT_TRUE(shop->HatShop()->IsWiningHat(level));
    shop->SkinShop()->BuySkinForLevel(level, true, true);
    // Both shops write to the same panel, so the order decides its text: the hat comes second and
    // its line replaces that of the skin.
    shop->HatShop()->BuyHatForLevel(level, true, true);

    EXPECT_EQ(panels, (std::vector<std::string>{"skin", "hat"}));
    EXPECT_EQ(shop->WinViewPanel()->Text(), "You got a new hat!");
    // The shop picks the prize, so the test reads it back from the progress. An owned item is
    // recorded by its own number at its own index.
    const TypeHat prize = static_cast<TypeHat>(Game()->Hat.CurrentItem);
    EXPECT_NE(prize, TypeHat::Without);
    EXPECT_EQ(Game()->Hat.PurchasedItems[static_cast<std::size_t>(Slot(prize))], Slot(prize));
    EXPECT_NE(Game()->Skin.CurrentItem, 0);
}

TEST_F(HatShopTest, TheSelectedHatIsWornWithoutADanceAtTheStartOfALevel) {
    const StaticData::Hat* hat = FirstHat(PurchaseType::ForGems);
    // Entered as owned before Init, which receives the selected skin and hat by number; 0 stands
    // for the starting skin.
    Game()->Hat.PurchasedItems[static_cast<std::size_t>(Slot(hat->TypeHat()))] =
        Slot(hat->TypeHat());
    shop->Init(0, Slot(hat->TypeHat()));
    auto* preview = Service<ShopGame::CharacterSkinUI>();
    ASSERT_NE(preview->ShownHat(), nullptr);
    EXPECT_EQ(preview->ShownHat()->Hat(), hat->TypeHat());
    EXPECT_TRUE(HatItem(hat->TypeHat())->IsSelectedShown());
    EXPECT_FALSE(HatItem(TypeHat::Without)->IsSelectedShown());
}

}  // namespace
