/*
 * Drives widgets by path, as a scripted player would, and checks both the lookups and the input
 * they queue. Paths run from a canvas root down through the object names; a hidden object can be
 * found but not clicked. Actions return whether they queued input, and nothing reaches a widget
 * until RunInput ticks the engine, so the action tests act, run the input, then look at what the
 * listeners collected.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class UIDriverTest : public UiFixture {
protected:
    // Hud/WinScreen with a collect button (label inside), a caption, a hidden next button and
    // a decorative image; a second canvas Popup with a toggle.
    UIDriverTest() {
        // Children are placed from the lower-left corner of this 1000 x 1600 panel, which lies at
        // (40, 160) on the canvas: the button at (500, 300) is centred on canvas point (540, 460).
        GameObject* win = Element("WinScreen", hud, {540, 960}, {1000, 1600});
        collect = MakeButton("CollectButton", win, {500, 300});
        GameObject* label = Stretched("Label", &collect->gameObject());
        label->AddComponent<Text>()->SetText("Collect! x2");
        caption = Box("Gems", win, {500, 1200}, {400, 100});
        caption->AddComponent<Text>()->SetText("+50");
        next = MakeButton("NextButton", win, {500, 150});
        next->gameObject().SetActive(false);
        Box("Glow", win, {500, 800}, {300, 300});

        GameObject* popup = t->CreateGameObject("Popup");
        popup->AddComponent<Canvas>()->SetSortOrder(2);
        Box("Sound", popup, {1000, 1800}, {100, 100})->AddComponent<Toggle>();
    }

    Button* collect = nullptr;
    Button* next = nullptr;
    GameObject* caption = nullptr;
};

TEST_F(UIDriverTest, FindsWidgetsByTheirPathFromTheCanvasRoot) {
    EXPECT_EQ(driver.FindWidget<Button>("Hud/WinScreen/CollectButton"), collect);
    EXPECT_EQ(driver.Find("Hud"), hud);
    EXPECT_EQ(driver.FindWidget<Button>("Hud/WinScreen/NextButton"), next);  // hidden, found
    EXPECT_NE(driver.FindWidget<Toggle>("Popup/Sound"), nullptr);
    EXPECT_EQ(driver.Find("Hud/WinScreen/Missing"), nullptr);
    EXPECT_EQ(driver.Find("WinScreen/CollectButton"), nullptr);  // must start at the root
    EXPECT_EQ(UIDriver::PathOf(collect->gameObject()), "Hud/WinScreen/CollectButton");
}

TEST_F(UIDriverTest, ReadsTheTextShownAtAPath) {
    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"Hud/WinScreen/Gems", "+50"},                   // a label
        {"Hud/WinScreen/CollectButton", "Collect! x2"},  // the label inside a button
        {"Hud/WinScreen/CollectButton/Label", "Collect! x2"},
        {"Hud/WinScreen/Glow", std::nullopt},  // no text at all
        {"Hud/Nothing", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(driver.ReadText(c.path), c.text) << c.path;
}

TEST_F(UIDriverTest, ListsTheVisibleWidgetsAndLabelsInDrawOrder) {
    // A parent comes before its child, and the Popup canvas comes last because of its sort order
    // of 2. Glow is left out as it has neither text nor a control, NextButton because it is
    // hidden.
    EXPECT_EQ(driver.ListWidgetPaths(),
              (std::vector<std::string>{"Hud/WinScreen/CollectButton",
                                        "Hud/WinScreen/CollectButton/Label", "Hud/WinScreen/Gems",
                                        "Popup/Sound"}));
    next->gameObject().SetActive(true);
    auto paths = driver.ListWidgetPaths();
    EXPECT_NE(std::find(paths.begin(), paths.end(), "Hud/WinScreen/NextButton"), paths.end());
}

TEST_F(UIDriverTest, ActionsOnMissingOrHiddenWidgetsQueueNothingAndSaySo) {
    engine::LogCapture capture;
    EXPECT_FALSE(driver.Click("Hud/WinScreen/Missing"));
    EXPECT_FALSE(driver.Click("Hud/WinScreen/NextButton"));
    // This object is there and visible, so the lack of a Slider alone makes the call fail.
    EXPECT_FALSE(driver.SetSlider("Hud/WinScreen/CollectButton", 0.5f));
    EXPECT_FALSE(ui.HasQueuedInput());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "Click 'Hud/WinScreen/Missing': no UI object has that path"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "'Hud/WinScreen/NextButton': the object is hidden"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "has no Slider"));
}

TEST_F(UIDriverTest, ClickGoesThroughTheRealPointerPath) {
    int clicks = 0;
    collect->onClick().AddListener([&] { ++clicks; });
    ASSERT_TRUE(driver.Click("Hud/WinScreen/CollectButton"));
    RunInput();
    EXPECT_EQ(clicks, 1);

    // Whatever covers the button takes the finger instead.
    GameObject* cover = Box("Cover", hud, {540, 960}, {1080, 1920});
    // The cover joins Hud after WinScreen, so it lies on top. The call still succeeds, since the
    // button itself is visible, but the pointer lands on the cover and the count stays at 1.
    ASSERT_TRUE(driver.Click("Hud/WinScreen/CollectButton"));
    RunInput();
    EXPECT_EQ(clicks, 1);
    // The cover stays drawn but lets the pointer through, which the press below needs to reach the
    // button.
    cover->GetComponent<Image>()->SetRaycastTarget(false);

    // Press and release in separate frames still click.
    ASSERT_TRUE(driver.Press("Hud/WinScreen/CollectButton"));
    RunInput();
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(driver.Release("Hud/WinScreen/CollectButton"));
    RunInput();
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIDriverTest, DragOffsetsAreInCanvasUnits) {
    ui.SetScreenSize({540, 960});
    std::vector<std::string> log;
    Record(&collect->gameObject(), log);
    int clicks = 0;
    collect->onClick().AddListener([&] { ++clicks; });
    // The screen has half a pixel per canvas unit, so the button reaches 50 pixels either side of
    // its centre. An offset taken as 60 pixels would leave it during the drag and log an exit
    // before the end; 30 pixels stay inside, and the exit comes only with the release.
    ASSERT_TRUE(driver.Drag("Hud/WinScreen/CollectButton", {0, 0}, {60, 0}, 3));
    RunInput();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "CollectButton:drag"), 3);
    // 60 canvas units are 30 pixels on this screen: the button (200 wide) stays under the finger.
    EXPECT_EQ(log.back(), "CollectButton:exit");
    EXPECT_EQ(std::count(log.begin(), log.end(), "CollectButton:exit"), 1);
}

TEST_F(UIDriverTest, EntersTextIntoAnInput) {
    GameObject* field = Box("Name", hud, {540, 400}, {600, 100});
    auto* input = field->AddComponent<InputField>();
    input->SetContentType(InputField::ContentType::Name);
    std::vector<std::string> ended;
    input->onEndEdit().AddListener([&](std::string text) { ended.push_back(text); });
    // Two spaces become one and both words get a capital, while the n after the apostrophe stays
    // small; the listener gets this corrected text once.
    ASSERT_TRUE(driver.EnterText("Hud/Name", "john  o'neil"));
    RunInput();
    EXPECT_EQ(input->text(), "John O'neil");
    EXPECT_EQ(ended, std::vector<std::string>{"John O'neil"});
}

}  // namespace
}  // namespace uitest
