/*
 * Drives the cheat menu inside a running test engine as a person at the screen would. Most tests
 * begin with Open, which hands a ProbeContent to CheatsManager and ticks once so that the canvas
 * gets built; the panel starts hidden, so rows are reached after a click on OpenButton. Clicks,
 * typed text, slider moves and drags go through the UI driver, and Run ticks frames until the
 * queued input is used up. Results are then read from the scene objects, the captured log or the
 * lists that ProbeContent fills. CheatsManager is reached through static calls and outlives a
 * single test, so the fixture deinitializes it at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/data/PrefsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/cheats/CheatContent.h"
#include "game/cheats/CheatMenuButton.h"
#include "game/cheats/CheatMenuCanvas.h"
#include "game/cheats/CheatMenuColorPicker.h"
#include "game/cheats/CheatMenuDropdown.h"
#include "game/cheats/CheatMenuInputField.h"
#include "game/cheats/CheatMenuSeparator.h"
#include "game/cheats/CheatMenuSlider.h"
#include "game/cheats/CheatsManager.h"
#include "game/cheats/WidgetsContainer.h"
#include "tests/support/TestEngine.h"

namespace {

using namespace Module::CheatMenu;
using engine::Color;

// Path prefix of the list's rows. It ends in a slash, so a row name, with a child such as
// "/Button" if needed, is appended directly.
constexpr const char* Rows = "CheatMenuCanvas/Panel/Viewport/Content/";

// A record the module has no row for.
class UnknownData : public IWidgetData {};

// A project's content: one of each row, recording what the rows hand back.
class ProbeContent : public CheatContent {
public:
    // The callbacks capture this and write into the lists below, so the object must live as long
    // as a row can still call back. That is why the fixture holds it in a shared_ptr next to the
    // one given to CheatsManager.
    explicit ProbeContent(engine::Engine& engine) : CheatContent(engine) {
        AddWidget(std::make_shared<CheatMenuButton::Data>([this] { Log.push_back("pressed"); },
                                                          "Press me"));
        // Placed between two known records, so the order test also shows that skipping it does not
        // lose the rows after it.
        AddWidget(std::make_shared<UnknownData>());
        // Range 2 to 5 with a start value of 9, which lies above the range on purpose; the slider
        // test expects it to begin at 5.
        AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float v) { Floats.push_back(v); },
                                                          "Out of range", 2.0f, 5.0f, 9.0f));
        // The integer content type filters what is typed: "42x" comes back through this callback
        // as "42".
        AddWidget(std::make_shared<CheatMenuInputField::Data>(
            [this](const std::string& s) { Log.push_back("text " + s); }, "Name",
            engine::ui::InputField::ContentType::IntegerNumber));
        AddWidget(std::make_shared<CheatMenuDropdown::Data>(
            [this](int i) { Log.push_back("chose " + std::to_string(i)); }, "Pick",
            std::vector<int>{10, 20, 30}));
        // Blue differs from the picker's authored white, so a test can tell the starting colour
        // from the one that Reset brings.
        AddWidget(std::make_shared<CheatMenuColorPicker::Data>(
            [this](const Color& c) { Colors.push_back(c); }, "Tint", Color{0, 0, 1, 1}));
    }
    int Unlocked = 0;
    std::vector<std::string> Log;
    std::vector<float> Floats;
    std::vector<Color> Colors;

protected:
    // Reached through the "Unlock all" row's button; counting shows that one click makes exactly
    // one call.
    void OnUnlockAll() override { ++Unlocked; }
};

class CheatMenuTest : public ::testing::Test {
protected:
    CheatMenuTest() : ui(engine::ui::UISystem::Of(t.engine())), driver(t.engine()) {}
    // The destructor body runs before the members are destroyed, so the menu is let go while its
    // engine still exists. Some tests have already called Deinitialize themselves, so a second
    // call must do no harm.
    ~CheatMenuTest() override { CheatsManager::Deinitialize(); }

    // The EventSystem has to exist before the canvas is built, because a canvas that finds none
    // makes its own and logs a warning. The result can be null when no canvas could be made, so
    // tests that use the pointer check it first.
    CheatMenuCanvas* Open(bool withEventSystem = true) {
        if (withEventSystem)
            t->CreateGameObject("EventSystem")->AddComponent<engine::ui::EventSystem>();
        content = std::make_shared<ProbeContent>(t.engine());
        CheatsManager::Initialize(t.engine(), content);
        t.Tick();
        return CheatsManager::Panel();
    }
    // The limit of 200 frames ends the loop if the queue never empties, so a stuck input fails a
    // test instead of hanging it. The extra tick gives the menu one more frame after the last
    // input, and it also runs when nothing was queued.
    void Run() {
        for (int i = 0; i < 200 && ui.HasQueuedInput(); ++i) t.Tick();
        t.Tick();
    }
    // The result says whether the driver queued the click, not whether the button reacted. The
    // frames run in both cases, so the effect needs its own check.
    bool Click(const std::string& path) {
        const bool queued = driver.Click(path);
        Run();
        return queued;
    }
    engine::GameObject* Find(const std::string& path) { return driver.Find(path); }
    // Scrolls the list so that a row lies in view, as a tester's finger would.
    void Reveal(const std::string& row) {
        // Neither lookup is checked for null, so the canvas must have been built and the row must
        // exist before this is called.
        auto* scroll =
            Find("CheatMenuCanvas/Panel/Viewport")->GetComponent<engine::ui::ScrollRect>();
        scroll->ScrollIntoView(*Find(Rows + row)->GetComponent<engine::ui::RectTransform>());
        t.Tick();
    }

    // Declared first because ui and driver are built from its engine: members are constructed in
    // this order and destroyed in reverse.
    support::TestEngine t;
    engine::ui::UISystem& ui;
    engine::ui::UIDriver driver;
    std::shared_ptr<ProbeContent> content;
    // Capturing from before the test body, so warnings logged while Open builds the canvas are
    // included.
    engine::LogCapture log;
};

TEST_F(CheatMenuTest, BuildsOneRowPerRecordInOrderAndSkipsUnknownRecords) {
    CheatMenuCanvas* panel = Open();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> names;
    for (const auto& widget : panel->Widgets()) names.push_back(widget->gameObject().name());
    // The first six names are not added by ProbeContent's constructor; its own five follow in
    // AddWidget order. Nothing stands between "Press me" and "Out of range", where the unknown
    // record was added.
    const std::vector<std::string> expected = {"Default",
                                               "Unlock all",
                                               "Clear progress",
                                               "Alpha cheat button",
                                               "Alpha cheat menu",
                                               "Project",
                                               "Press me",
                                               "Out of range",
                                               "Name",
                                               "Pick",
                                               "Tint"};
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "[Module.CheatMenu] No implementation for data="));
    // Rows stack from the top in record order.
    auto top = [&](const std::string& row) {
        return Find(Rows + row)->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    };
    Click("CheatMenuCanvas/OpenButton");
    // The y axis points up, so an earlier row has the greater y.
    EXPECT_GT(top("Default"), top("Unlock all"));
    EXPECT_GT(top("Name"), top("Tint"));
}

// The panel and OpenButton take turns: at each step exactly one of the two is active.
TEST_F(CheatMenuTest, PanelOpensAndClosesWithItsTwoButtons) {
    Open();
    EXPECT_FALSE(Find("CheatMenuCanvas/Panel")->activeSelf()) << "the panel starts hidden";
    EXPECT_TRUE(Find("CheatMenuCanvas/OpenButton")->activeSelf());
    ASSERT_TRUE(Click("CheatMenuCanvas/OpenButton"));
    EXPECT_TRUE(Find("CheatMenuCanvas/Panel")->activeSelf());
    EXPECT_FALSE(Find("CheatMenuCanvas/OpenButton")->activeSelf());
    ASSERT_TRUE(Click("CheatMenuCanvas/Panel/Close"));
    EXPECT_FALSE(Find("CheatMenuCanvas/Panel")->activeSelf());
    EXPECT_TRUE(Find("CheatMenuCanvas/OpenButton")->activeSelf());
}

TEST_F(CheatMenuTest, RowsCallTheProjectBack) {
    Open();
    Click("CheatMenuCanvas/OpenButton");
    Click(std::string(Rows) + "Unlock all/Button");
    Click(std::string(Rows) + "Press me/Button");
    EXPECT_EQ(content->Unlocked, 1);
    // Calling back() on an empty vector is undefined, so the test stops here if the button did not
    // report.
    ASSERT_FALSE(content->Log.empty());
    EXPECT_EQ(content->Log.back(), "pressed");

    // The row lies further down the list, so it is scrolled into view before the driver works on
    // it.
    Reveal("Name");
    driver.EnterText(std::string(Rows) + "Name/Input", "42x");
    Run();
    Click(std::string(Rows) + "Name/Apply");
    EXPECT_EQ(content->Log.back(), "text 42") << "the input keeps to its content type";

    // Checks just how the integer options turn into text. No option is chosen, so the "chose"
    // callback stays silent here.
    auto* dropdown = Find(std::string(Rows) + "Pick")->GetComponent<CheatMenuDropdown>();
    EXPECT_EQ(dropdown->ListNameOptions(), (std::vector<std::string>{"10", "20", "30"}));
}

TEST_F(CheatMenuTest, SliderStartsAtTheNearerBoundAndTellsOnlyChanges) {
    Open();
    Click("CheatMenuCanvas/OpenButton");
    auto* slider =
        Find(std::string(Rows) + "Out of range/Slider")->GetComponent<engine::ui::Slider>();
    // The record asked for 9 in a range of 2 to 5, so the nearer bound, 5, is taken.
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
    EXPECT_TRUE(content->Floats.empty()) << "setting the start value calls nothing back";
    // The current value shows two decimals, the two bounds show one.
    EXPECT_EQ(driver.ReadText(std::string(Rows) + "Out of range/Current"), "5.00");
    EXPECT_EQ(driver.ReadText(std::string(Rows) + "Out of range/Min"), "2.0");
    EXPECT_EQ(driver.ReadText(std::string(Rows) + "Out of range/Max"), "5.0");
    driver.SetSlider(std::string(Rows) + "Out of range/Slider", 3.3f);
    Run();
    ASSERT_FALSE(content->Floats.empty());
    // The value arrives through simulated input, so it is compared within 0.1 and not exactly.
    EXPECT_NEAR(content->Floats.back(), 3.3f, 0.1f);
    // The toggle turns on whole numbers.
    Click(std::string(Rows) + "Out of range/Whole");
    EXPECT_TRUE(slider->wholeNumbers());
    // A whole number equals its own rounding; a value left at 3.3 would be compared with 3 and
    // fail.
    EXPECT_FLOAT_EQ(slider->value(), std::round(slider->value()));
}

TEST_F(CheatMenuTest, ColorPickerKeepsItsStartAndResetsToTheRecordsColour) {
    Open();
    Click("CheatMenuCanvas/OpenButton");
    Reveal("Tint");
    auto* picker = Find(std::string(Rows) + "Tint/Picker")->GetComponent<engine::ui::ColorPicker>();
    // The record's blue is not applied when the row is built; it appears on the picker after
    // Reset.
    EXPECT_EQ(picker->color(), (Color{1, 1, 1, 1})) << "the authored starting colour";
    Click(std::string(Rows) + "Tint/Apply");
    // The exact sizes show that each click reports once: Apply sends the picker's current colour,
    // Reset sets the record's colour and sends that.
    ASSERT_EQ(content->Colors.size(), 1u);
    EXPECT_EQ(content->Colors.back(), (Color{1, 1, 1, 1}));
    Click(std::string(Rows) + "Tint/Reset");
    ASSERT_EQ(content->Colors.size(), 2u);
    EXPECT_EQ(content->Colors.back(), (Color{0, 0, 1, 1}));
    EXPECT_EQ(picker->color(), (Color{0, 0, 1, 1}));
}

TEST_F(CheatMenuTest, AlphaSliderAtZeroHidesTheButtonButItStillOpensThePanel) {
    Open();
    Click("CheatMenuCanvas/OpenButton");
    // Zero alpha must affect the look alone. If it also blocked clicks, nobody could reopen the
    // panel to raise the slider again.
    driver.SetSlider(std::string(Rows) + "Alpha cheat button/Slider", 0.0f);
    Run();
    Click("CheatMenuCanvas/Panel/Close");
    auto* group = Find("CheatMenuCanvas/OpenButton")->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    ASSERT_TRUE(Click("CheatMenuCanvas/OpenButton"));
    EXPECT_TRUE(Find("CheatMenuCanvas/Panel")->activeSelf());
}

TEST_F(CheatMenuTest, ClearProgressRemovesEveryKeyAndQuits) {
    t->prefs().SetString("Progress", "{}");
    t->prefs().SetInt("playedTime", 12);
    t->prefs().SetString("AcceptedConcent", "1");
    Open();
    Click("CheatMenuCanvas/OpenButton");
    Click(std::string(Rows) + "Clear progress/Button");
    EXPECT_FALSE(t->prefs().HasKey("Progress"));
    EXPECT_FALSE(t->prefs().HasKey("playedTime"));
    EXPECT_FALSE(t->prefs().HasKey("AcceptedConcent"));
    // The quit is recorded as a request with exit code 0 and the test runs on; an empty optional
    // would mean that nobody asked to quit.
    EXPECT_EQ(t->quitRequest(), std::optional<int>(0));
}

TEST_F(CheatMenuTest, DraggedOpenButtonMovesAndIsNotClicked) {
    Open();
    auto* rect = Find("CheatMenuCanvas/OpenButton")->GetComponent<engine::ui::RectTransform>();
    // Copied by value, since the drag changes the position that rect reports.
    const engine::Vector2 before = rect->anchoredPosition();
    // A drag of 200 canvas units to the left that ends over the button's new place.
    driver.Drag("CheatMenuCanvas/OpenButton", {0, 0}, {-200, 0}, 8);
    Run();
    // The button follows the pointer, so press and release both fall on it. Without telling a drag
    // from a click, this release would open the panel.
    EXPECT_FALSE(Find("CheatMenuCanvas/Panel")->activeSelf()) << "a drag is not a click";
    EXPECT_NEAR(rect->anchoredPosition().x, before.x - 200, 2.0f);
    EXPECT_TRUE(
        Find("CheatMenuCanvas/OpenButton")->GetComponent<engine::ui::Button>()->interactable());
}

TEST_F(CheatMenuTest, WithoutAnEventSystemEachCanvasMakesOneAndSaysSo) {
    CheatMenuCanvas* panel = Open(/*withEventSystem=*/false);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->CreatedEventSystem(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has "
                        "been created"),
              1);
    // Ten more frames must not repeat the warning.
    t.Tick(10);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No EventSystem found"), 1) << "once per canvas";
    // The dispatcher goes with the canvas that made it.
    engine::GameObject* created = panel->CreatedEventSystem();
    // Taken while the object is alive. The raw pointer says nothing once the object is destroyed,
    // whereas the Ref then tests false.
    engine::Ref<engine::GameObject> createdRef(created);
    CheatsManager::Deinitialize();
    t.Tick();
    EXPECT_FALSE(createdRef);
}

TEST_F(CheatMenuTest, WithoutThePanelTemplateThereIsNoCanvas) {
    support::TempAssets assets;
    // A second engine over its own temporary assets folder, which holds no panel template; the
    // fixture's engine is not used for the menu here.
    support::TestEngine bare(assets.path());
    CheatsManager::Initialize(bare.engine(), std::make_shared<ProbeContent>(bare.engine()));
    bare.Tick();
    EXPECT_EQ(CheatsManager::Panel(), nullptr);
    // The content is kept even though no canvas could be built for it.
    EXPECT_NE(CheatsManager::Content(), nullptr);
    // Has to happen in the body: bare is destroyed when the body ends, before the fixture's
    // destructor makes its own call.
    CheatsManager::Deinitialize();
    EXPECT_EQ(CheatsManager::Content(), nullptr);
}

}  // namespace
