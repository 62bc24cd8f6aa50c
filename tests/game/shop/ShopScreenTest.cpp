/*
 * Drives the shop screen with taps and simulated time, then reads the outcome from widgets, the
 * live record and the stored one. The item tests instantiate a loose SkinItem template and fill it
 * from a hand-made Skin, so they do not depend on the catalogue. The others use the screen the
 * fixture has started. Slides and animations need engine time, so a test ticks past their duration
 * before it checks a resting state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/shop/RewardShopButton.h"
#include "game/shop/ShopAnimation.h"
#include "game/shop/ViewItemPrice.h"
#include "tests/game/shop/ShopFixture.h"

namespace {

using StaticData::PurchaseType;

class ShopScreenTest : public shoptest::ShopFixture {
protected:
    // The lookup has to find an inactive panel too, since tests read activeSelf() on it while the
    // shop is closed.
    engine::GameObject* Panel() { return driver.Find(std::string(Root) + "Panel"); }
    float PanelY() { return Panel()->transform().localPosition().y; }
};

// The meaning of price follows type: an amount of gems, a number of advertisements or a level.
// Only the advertisement text uses watched.
struct LabelCase {
    const char* name;
    PurchaseType type;
    int price;
    int watched;
    const char* label;  // the child of Lock that shows the price
    const char* text;
};

class ShopItemLabelTest : public ShopScreenTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ShopItemLabelTest, ShowsThePriceOnTheLabelOfItsKindOnly) {
    const LabelCase& c = GetParam();
    engine::GameObject* view = t->Instantiate(*t->templates().Get("SkinItem"));
    auto* item = view->GetComponent<ShopGame::ShopSkinItem>();
    StaticData::Skin skin;
    skin._purchaseType = c.type;
    skin._price = c.price;

    item->SetSkin(skin, c.watched);

    EXPECT_EQ(item->Price(), c.price);
    EXPECT_EQ(item->RevisedAd(), c.watched);
    // Looks at all three labels, so a label left on from another kind fails as surely as a missing
    // one. For the Ads case AdPrice alone is active and reads "1/3", one watched of three.
    for (const char* name : {"GemsPrice", "AdPrice", "LevelPrice"}) {
        engine::Transform* label = view->transform().Find(std::string("Lock/") + name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->gameObject().activeSelf(), std::string(name) == c.label) << name;
    }
    ASSERT_NE(item->CurrentViewItemPrice(), nullptr);
    EXPECT_EQ(item->CurrentViewItemPrice()->gameObject().name(), c.label);
    EXPECT_EQ(item->CurrentViewItemPrice()->Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, ShopItemLabelTest,
    ::testing::Values(LabelCase{"Gems", PurchaseType::ForGems, 250, 0, "GemsPrice", "250"},
                      LabelCase{"Ads", PurchaseType::ForAds, 3, 1, "AdPrice", "1/3"},
                      LabelCase{"Level", PurchaseType::ForLevel, 12, 0, "LevelPrice", "Level 12"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopScreenTest, AnUnknownPurchaseTypeKeepsTheLabelInUse) {
    engine::GameObject* view = t->Instantiate(*t->templates().Get("SkinItem"));
    auto* item = view->GetComponent<ShopGame::ShopSkinItem>();
    StaticData::Skin skin;
    skin._purchaseType = PurchaseType::ForGems;
    skin._price = 90;
    item->SetSkin(skin, 0);
    // The item has no label for this value. The new price of 5 must not reach the label in use,
    // which still reads 90 from the first SetSkin.
    skin._purchaseType = static_cast<PurchaseType>(7);
    skin._price = 5;
    item->SetSkin(skin, 0);
    EXPECT_EQ(item->CurrentViewItemPrice()->Text(), "90");
}

TEST_F(ShopScreenTest, AnItemWithoutItsPictureShowsABadgeOfItsColourAndSaysSo) {
    engine::GameObject* view = t->Instantiate(*t->templates().Get("SkinItem"));
    auto* item = view->GetComponent<ShopGame::ShopSkinItem>();
    auto* icon = view->transform().Find("Icon")->gameObject().GetComponent<engine::ui::Image>();
    StaticData::Skin skin;
    skin._icon = "icons/NoSuchPicture";
    skin._material = std::make_shared<engine::Material>();
    // The badge takes its tint from the material, so plain red here must come back as the icon's
    // colour.
    skin._material->BaseColor = {1, 0, 0, 1};

    engine::LogCapture log;
    item->SetIcons(skin);

    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "icons/NoSuchPicture"), 1);
    EXPECT_EQ(icon->sprite(), "Circle");
    EXPECT_EQ(icon->color(), (engine::Color{1, 0, 0, 1}));

    // The same item gets a real picture next. Its tint has to return to white, or the red of the
    // badge would colour the picture.
    skin._icon = "icons/SkinRed";
    item->SetIcons(skin);
    EXPECT_EQ(icon->sprite(), "icons/SkinRed");
    EXPECT_EQ(icon->color(), (engine::Color{1, 1, 1, 1}));
}

TEST_F(ShopScreenTest, TheOpenButtonSlidesThePanelUpAndTheCloseButtonDown) {
    ASSERT_NE(t->Find("Hud"), nullptr);
    EXPECT_FALSE(t->Find("Hud")->activeSelf()) << "the game's own HUD is put away in this scene";
    EXPECT_FALSE(Panel()->activeSelf());
    Tap("OpenButton");
    ASSERT_TRUE(Panel()->activeSelf());
    // Tap has already run two frames, so the slide may have begun, but the panel must still be far
    // below its resting place.
    EXPECT_LT(PanelY(), -1000.0f) << "it starts below the screen";
    // The extra 0.05 s leaves a few frames beyond the nominal duration, so that the last step of
    // the slide has run.
    t.TickSeconds(ShopGame::ShopAnimation::OpenDuration + 0.05f);
    EXPECT_NEAR(PanelY(), 0.0f, 0.5f);

    Tap("Panel/CloseButton");
    // The panel stays active while it slides down and is switched off only at the end of the
    // slide.
    EXPECT_TRUE(Panel()->activeSelf());
    t.TickSeconds(ShopGame::ShopAnimation::CloseDuration + 0.05f);
    EXPECT_FALSE(Panel()->activeSelf());
    // Once hidden, the panel is back at its resting position rather than left below the screen.
    EXPECT_EQ(Panel()->transform().localPosition(), (engine::Vector3{0, 0, 0}));
}

TEST_F(ShopScreenTest, OpeningWhileTheCloseSlidesLeavesThePanelOpenAtRest) {
    OpenShop();
    // Clicks through the driver instead of Tap, so that the test itself decides how many frames of
    // the slide run before the shop is opened again.
    ASSERT_TRUE(driver.Click(std::string(Root) + "Panel/CloseButton"));
    t.Tick(3);
    shop->GetComponent<ShopGame::ShopAnimation>()->OpenShopAnimation();
    // Gives the new slide time to finish. A close still at work behind it would show up here as a
    // hidden or displaced panel.
    t.TickSeconds(0.6f);
    EXPECT_TRUE(Panel()->activeSelf());
    EXPECT_NEAR(PanelY(), 0.0f, 0.5f);
}

TEST_F(ShopScreenTest, TheTabsSwitchPagesAndLooks) {
    OpenShop();
    auto* skinsPage = driver.Find(std::string(Root) + "Panel/Window/Skins");
    auto* hatsPage = driver.Find(std::string(Root) + "Panel/Window/Hats");
    // Reads the colour afresh on each call, so the same tab can be compared before and after a
    // switch.
    auto back = [&](const char* tab) {
        return driver
            .FindWidget<engine::ui::Image>(std::string(Root) + "Panel/Window/Tabs/" + tab + "/Back")
            ->color();
    };
    // The skins tab is active at the start, so its colour is the reference for the active look and
    // no colour value is fixed in the test.
    const engine::Color activeLook = back("SkinsTab");
    EXPECT_TRUE(skinsPage->activeSelf());
    EXPECT_FALSE(hatsPage->activeSelf());

    Tap("Panel/Window/Tabs/HatsTab");
    EXPECT_FALSE(skinsPage->activeSelf());
    EXPECT_TRUE(hatsPage->activeSelf());
    EXPECT_EQ(back("HatsTab"), activeLook);
    EXPECT_NE(back("SkinsTab"), activeLook);

    Tap("Panel/Window/Tabs/SkinsTab");
    EXPECT_TRUE(skinsPage->activeSelf());
    EXPECT_EQ(back("SkinsTab"), activeLook);
}

TEST_F(ShopScreenTest, TheRewardButtonPaysItsGemsForEachAdvertisementAndSaves) {
    auto* reward =
        driver.FindWidget<ShopGame::RewardShopButton>(std::string(Root) + "Panel/RewardButton");
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(Label("Panel/RewardButton/Text"), "+" + std::to_string(reward->Reward()));
    std::vector<int> balances;
    // Each change of the balance is recorded. From an empty store two taps must give R and then 2R
    // for a reward of R, with no other change between them.
    Game()->GemsCountChanged.Subscribe([&](int gems) { balances.push_back(gems); });

    OpenShop();
    Tap("Panel/RewardButton");
    Tap("Panel/RewardButton");

    EXPECT_EQ(balances, (std::vector<int>{reward->Reward(), 2 * reward->Reward()}));
    EXPECT_EQ(Stored()->GameData.GemsCount, 2 * reward->Reward());
}

TEST_F(ShopScreenTest, TheRewardCaptionFollowsAnEditedReward) {
    auto* reward =
        driver.FindWidget<ShopGame::RewardShopButton>(std::string(Root) + "Panel/RewardButton");
    reward->OnValidate();
    EXPECT_EQ(Label("Panel/RewardButton/Text"), "+" + std::to_string(reward->Reward()));
}

TEST_F(ShopScreenTest, ThePreviewStandsInFrontOfTheCameraOnlyWhileTheShopIsOpen) {
    auto* preview = Service<ShopGame::CharacterSkinUI>();
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->gameObject().activeSelf());

    OpenShop();
    ASSERT_TRUE(preview->gameObject().activeSelf());
    engine::Camera* camera = engine::Camera::Main(t.engine());
    ASSERT_NE(camera, nullptr);
    // Above the panel: the stage is in the screen's upper third.
    const engine::Vector3 onScreen =
        camera->WorldToScreenPoint(preview->transform().position(), {1080, 1920});
    // Screen y grows upwards, so the preview must stand above 1152 of 1920 pixels. In x it may
    // stray 60 pixels from the middle, 540 of 1080.
    EXPECT_GT(onScreen.y, 1920 * 0.6f);
    EXPECT_NEAR(onScreen.x, 540, 60);
    // The z of a screen point is its depth from the camera; a point behind the camera would have a
    // negative one.
    EXPECT_GT(onScreen.z, 1.0f) << "in front of the camera";

    Tap("Panel/CloseButton");
    t.TickSeconds(0.3f);
    EXPECT_FALSE(preview->gameObject().activeSelf());
}

TEST_F(ShopScreenTest, TheDanceEndsStanding) {
    OpenShop();
    auto* preview = Service<ShopGame::CharacterSkinUI>();
    auto* animator = preview->GetComponent<engine::Animator>();
    preview->ShopDanceAnimation();
    // The state is read after a frame, because the animator takes up a requested state when it is
    // updated.
    t.Tick();
    EXPECT_EQ(animator->currentStateName(), "ShopDance");
    t.TickSeconds(1.6f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

}  // namespace
