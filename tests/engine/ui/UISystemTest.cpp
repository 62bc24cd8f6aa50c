/*
 * Feeds raw pointer events in screen pixels to the UI system and checks which object hears what,
 * and in which order. Events are queued, split into frames by EndInputFrame and delivered by
 * ticks; Frame does both, and one test ticks by hand to see the split. Recorders write into the
 * shared log and listeners count clicks, while the tests of Raycast and DrawList ask the system
 * directly, without input. One test enlarges the screen to tell canvas units from pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using Log = std::vector<std::string>;

class UISystemTest : public UiFixture {
protected:
    Log log;
};

// A 200 x 100 button at the centre with a recorder beside its Button component; each case is
// one pointer sequence, and what the button's object hears.
TEST_F(UISystemTest, ClickVersusDrag) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // press at the first point, move through the rest, release
        Log heard;
        int clicks;
    };
    const Vector2 c{540, 960};
    // The button covers x 440 to 640 and y 910 to 1010. Moving 40 to the right passes the drag
    // threshold but stays inside, so no exit comes before the release; moving 300 up leaves it,
    // and the exit is heard before the drag begins. Each move frame of a drag gives one drag
    // notification, hence two in the third case.
    const Case cases[] = {
        {"tap", {c}, {"B:enter", "B:down", "B:up", "B:click", "B:exit"}, 1},
        {"wobble below the drag threshold",
         {c, c + Vector2(6, 0), c + Vector2(0, 6)},
         {"B:enter", "B:down", "B:up", "B:click", "B:exit"},
         1},
        {"drag that ends back over the button",
         {c, c + Vector2(40, 0), c},
         {"B:enter", "B:down", "B:begin", "B:drag", "B:drag", "B:up", "B:end", "B:exit"},
         0},
        {"press that leaves and is released elsewhere",
         {c, c + Vector2(0, 300)},
         {"B:enter", "B:down", "B:exit", "B:begin", "B:drag", "B:up", "B:end"},
         0},
    };
    for (const Case& k : cases) {
        // Each case gets a new button at the same place, destroyed immediately at the end so that
        // no leftover shares the spot with the next one. The log is shared between cases and is
        // cleared before the press.
        Button* button = MakeButton("B", hud, c);
        Record(&button->gameObject(), log);
        int clicks = 0;
        button->onClick().AddListener([&] { ++clicks; });
        log.clear();
        Down(k.path.front());
        Frame();
        for (std::size_t i = 1; i < k.path.size(); ++i) {
            Move(k.path[i]);
            Frame();
        }
        Up(k.path.back());
        Frame();
        EXPECT_EQ(log, k.heard) << k.name;
        EXPECT_EQ(clicks, k.clicks) << k.name;
        t->DestroyImmediate(button->gameObject());
    }
}

TEST_F(UISystemTest, DragThresholdIsInCanvasUnits) {
    ui.SetScreenSize({2160, 3840});  // two pixels per canvas unit
    Button* button = MakeButton("B", hud, {540, 960});
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    Down({1080, 1920});
    Move({1095, 1920});  // 7.5 canvas units
    Up({1095, 1920});
    Frame();
    // This gesture goes 25 pixels out and comes back to where it was pressed. It still does not
    // click: passing the threshold once is enough, wherever the release lands.
    Down({1080, 1920});
    Move({1105, 1920});  // 12.5 canvas units
    Up({1080, 1920});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UISystemTest, NotificationsBubbleToTheNearestHandlerUpTheParents) {
    GameObject* panel = Element("Panel", hud, {540, 960}, {800, 800});
    GameObject* row = Element("Row", panel, {400, 400}, {600, 200});
    // Panel, Row and Icon are all centred on (540, 960). Only Icon has an Image to be hit, so
    // whatever Row and Panel hear has come up from it.
    GameObject* icon = Box("Icon", row, {300, 100}, {100, 100});
    Record(panel, log);
    Record(row, log);
    (void)icon;  // the hit object, without handlers of its own
    Down({540, 960});
    Up({540, 960});
    Frame();
    // Press and click go to the nearest handler only; enter and exit to the whole chain.
    EXPECT_EQ(log, (Log{"Row:enter", "Panel:enter", "Row:down", "Row:up", "Row:click", "Row:exit",
                        "Panel:exit"}));
}

TEST_F(UISystemTest, EnterAndExitFollowThePointerAcrossObjects) {
    GameObject* left = Box("Left", hud, {300, 960}, {200, 200});
    GameObject* right = Box("Right", hud, {780, 960}, {200, 200});
    GameObject* inner = Box("Inner", right, {100, 100}, {50, 50});
    for (GameObject* o : {left, right, inner}) Record(o, log);
    struct Step {
        Vector2 to;
        Log heard;
    };
    // The order matters, as each step starts where the last one left the pointer. Right covers x
    // 680 to 880 and Inner x 755 to 805, so 700 and 720 are in Right alone; (540, 300) is over
    // nothing.
    const Step steps[] = {
        {{300, 960}, {"Left:enter"}},
        {{300, 1000}, {}},
        {{700, 960}, {"Left:exit", "Right:enter"}},
        {{780, 960}, {"Inner:enter"}},  // still inside Right
        {{720, 960}, {"Inner:exit"}},
        {{540, 300}, {"Right:exit"}},
    };
    for (const Step& s : steps) {
        log.clear();
        Move(s.to);
        Frame();
        EXPECT_EQ(log, s.heard) << s.to.x << "," << s.to.y;
    }
    // Lifting the finger leaves whatever it was over.
    Move({300, 960});
    Frame();
    log.clear();
    // No press came before this release; lifting alone causes the exit.
    Up({300, 960});
    Frame();
    EXPECT_EQ(log, Log{"Left:exit"});
}

TEST_F(UISystemTest, TopMostTargetTakesThePointer) {
    struct Case {
        const char* name;
        void (*arrange)(GameObject& back, GameObject& front, Canvas& second);
        const char* hit;
    };
    const Case cases[] = {
        {"the later sibling lies on top", [](GameObject&, GameObject&, Canvas&) {}, "Front"},
        {"moved before its sibling it lies below",
         [](GameObject&, GameObject& front, Canvas&) { front.transform().SetAsFirstSibling(); },
         "Back"},
        {"a graphic that is no raycast target lets the pointer through",
         [](GameObject&, GameObject& front, Canvas&) {
             front.GetComponent<Image>()->SetRaycastTarget(false);
         },
         "Back"},
        {"a hidden object takes nothing",
         [](GameObject&, GameObject& front, Canvas&) { front.SetActive(false); }, "Back"},
        {"a disabled graphic takes nothing",
         [](GameObject&, GameObject& front, Canvas&) {
             front.GetComponent<Image>()->SetEnabled(false);
         },
         "Back"},
        {"a canvas of higher sort order lies on top of everything",
         [](GameObject&, GameObject&, Canvas& second) { second.SetSortOrder(1); }, "Popup"},
    };
    for (const Case& c : cases) {
        // All three boxes contain the tested point, so order and eligibility alone decide the hit.
        GameObject* back = Box("Back", hud, {540, 960}, {400, 400});
        GameObject* front = Box("Front", hud, {540, 960}, {200, 200});
        // A second canvas drawn first while its sort order is lower than the Hud's.
        GameObject* popupRoot = t->CreateGameObject("Popups");
        auto* second = popupRoot->AddComponent<Canvas>();
        second->SetSortOrder(-1);
        Box("Popup", popupRoot, {540, 960}, {100, 100});
        c.arrange(*back, *front, *second);
        // There is no tick between arranging and asking, so a changed order, flag or active state
        // has to count at once.
        GameObject* hit = ui.Raycast({540, 960});
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->name(), c.hit) << c.name;
        for (GameObject* o : {back, front, popupRoot}) t->DestroyImmediate(*o);
    }
}

TEST_F(UISystemTest, DrawListFollowsSortOrderThenHierarchy) {
    GameObject* a = Box("A", hud, {100, 100}, {10, 10});
    Box("A1", a, {0, 0}, {10, 10});
    Box("B", hud, {200, 100}, {10, 10});
    // Overlay is created before Under yet drawn after it, which shows that sort order and not
    // creation order ranks the canvases.
    GameObject* overlay = t->CreateGameObject("Overlay");
    overlay->AddComponent<Canvas>()->SetSortOrder(5);
    Box("Top", overlay, {0, 0}, {10, 10});
    GameObject* under = t->CreateGameObject("Under");
    under->AddComponent<Canvas>()->SetSortOrder(-5);
    Box("Bottom", under, {0, 0}, {10, 10});
    std::vector<std::string> names;
    for (Graphic* g : ui.DrawList()) names.push_back(g->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Bottom", "A", "A1", "B", "Top"}));
}

TEST_F(UISystemTest, InputWithoutAnEventSystemIsDroppedWithOneWarning) {
    Button* button = MakeButton("B", hud, {540, 960});
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    t->DestroyImmediate(*t->Find("EventSystem"));
    engine::LogCapture capture;
    for (int i = 0; i < 3; ++i) {
        Down({540, 960});
        Up({540, 960});
        Frame();
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "no active EventSystem"), 1);
    EXPECT_EQ(t->FindObjectOfType<EventSystem>(), nullptr);

    // The menu that finds none makes one; input flows again.
    t->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    Down({540, 960});
    Up({540, 960});
    Frame();
    // One click and not four: the presses made without an event system were dropped, not kept for
    // later.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UISystemTest, PressesOfTwoFingersAreSeparate) {
    Button* left = MakeButton("L", hud, {300, 960});
    Button* right = MakeButton("R", hud, {780, 960});
    Log clicks;
    left->onClick().AddListener([&] { clicks.push_back("L"); });
    right->onClick().AddListener([&] { clicks.push_back("R"); });
    ui.PointerDown(1, {300, 960});
    ui.PointerDown(2, {780, 960});
    // The second finger lifts first, and the clicks follow the order of the releases.
    ui.PointerUp(2, {780, 960});
    ui.PointerUp(1, {300, 960});
    Frame();
    EXPECT_EQ(clicks, (Log{"R", "L"}));
}

TEST_F(UISystemTest, QueuedInputWaitsForItsFrame) {
    Button* button = MakeButton("B", hud, {540, 960});
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    ui.PointerDown(0, {540, 960});
    // Puts the press and the release in separate frames: the first tick delivers the press alone
    // and leaves the release queued, the second makes the click. Frame would not do here, because
    // it ticks until the queue is empty.
    ui.EndInputFrame();
    ui.PointerUp(0, {540, 960});
    EXPECT_EQ(clicks, 0);
    t.Tick();
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ui.HasQueuedInput());
    t.Tick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.HasQueuedInput());
}

}  // namespace
}  // namespace uitest
