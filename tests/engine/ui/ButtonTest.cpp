/*
 * Checks which listeners a button's click event calls, in what order, and what happens once a
 * listener or its target is gone. Authored listeners send a named message to an object, where a
 * MessageSink takes it; run-time listeners are lambdas or member functions added by code. Both
 * kinds write to one shared log, so their relative order can be compared. Clicks go through the UI
 * driver and an input step, while some tests invoke the event directly. The last test loads its
 * button from scene data and copies it.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {

// Takes the messages that authored listeners send.
class MessageSink : public engine::Component {
public:
    std::vector<std::string> Received;
    // Optional and not owned. It lets several sources write to one list; a sink made from scene
    // data leaves it null and fills only Received.
    std::vector<std::string>* Shared = nullptr;
    bool HandleMessage(std::string_view message) override {
        // Returning false tells the sender that this component does not handle the message, which
        // the test for unhandled messages relies on.
        if (message == "Unknown") return false;
        Received.emplace_back(message);
        if (Shared) Shared->emplace_back(message);
        return true;
    }
};

}  // namespace uitest

// Makes the type available to scene data by name. The scene text below asks for "MessageSink"
// without the namespace.
ENGINE_REGISTER_COMPONENT(uitest::MessageSink)

namespace uitest {
namespace {

class Listener : public engine::Component {
public:
    // Must be set before the first click, since OnClick uses it unchecked.
    std::vector<std::string>* Log = nullptr;
    void OnClick() { Log->push_back("member"); }
};

class ButtonTest : public UiFixture {
protected:
    // The sink and the listener both sit on target, so destroying that one object takes away the
    // receivers of authored and member listeners alike.
    ButtonTest() {
        button = MakeButton("Collect", hud, {540, 960});
        target = t->CreateGameObject("Target");
        auto* sink = target->AddComponent<MessageSink>();
        sink->Shared = &log;
        listener = target->AddComponent<Listener>();
        listener->Log = &log;
    }
    void ClickButton() {
        // A failed ASSERT leaves only this helper: the input step is skipped, but the calling test
        // goes on to its own checks.
        ASSERT_TRUE(driver.Click("Hud/Collect"));
        RunInput();
    }

    std::vector<std::string> log;
    Button* button = nullptr;
    GameObject* target = nullptr;
    Listener* listener = nullptr;
};

// The two kinds are added alternately to show that authored listeners come first as a group and
// that each group keeps its own order of adding.
TEST_F(ButtonTest, AuthoredListenersRunFirstThenRunTimeListenersInTheOrderAdded) {
    button->onClick().AddListener([this] { log.push_back("lambda 1"); });
    button->onClick().AddAuthoredListener({target, "authored A"});
    button->onClick().AddListener(listener, &Listener::OnClick);
    button->onClick().AddAuthoredListener({target, "authored B"});
    button->onClick().AddListener([this] { log.push_back("lambda 2"); });
    ClickButton();
    EXPECT_EQ(log, (std::vector<std::string>{"authored A", "authored B", "lambda 1", "member",
                                             "lambda 2"}));
}

TEST_F(ButtonTest, RemovingListeners) {
    struct Case {
        const char* name;
        // A plain function pointer, which lambdas without captures convert to. That is why the
        // button, the listener and the token are passed in as arguments.
        void (*remove)(Button&, Listener*, engine::EventToken);
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"one member listener",
         [](Button& b, Listener* l, engine::EventToken) {
             // Member listeners are removed by the pair of object and method; no token is needed.
             b.onClick().RemoveListener(l, &Listener::OnClick);
         },
         {"authored", "lambda"}},
        {"one lambda by its token",
         [](Button& b, Listener*, engine::EventToken token) { b.onClick().RemoveListener(token); },
         {"authored", "member"}},
        {"all run-time listeners: the authored one stays",
         [](Button& b, Listener*, engine::EventToken) { b.onClick().RemoveAllListeners(); },
         {"authored"}},
        {"a listener that was never added: nothing changes",
         [](Button& b, Listener*, engine::EventToken) { b.onClick().RemoveListener(99999); },
         {"authored", "member", "lambda"}},
    };
    for (const Case& c : cases) {
        // Every case gets its own button with the same three listeners, so a removal in one case
        // cannot affect the next.
        Button* b = MakeButton(c.name, hud, {540, 300});
        b->onClick().AddAuthoredListener({target, "authored"});
        b->onClick().AddListener(listener, &Listener::OnClick);
        engine::EventToken token = b->onClick().AddListener([this] { log.push_back("lambda"); });
        c.remove(*b, listener, token);
        log.clear();
        // Invoked directly, without pointer input, so only the listener list is under test.
        b->onClick().Invoke();
        EXPECT_EQ(log, c.expected) << c.name;
        t->DestroyImmediate(b->gameObject());
    }
}

TEST_F(ButtonTest, ListenerMayRemoveItselfWhileTheClickRuns) {
    engine::EventToken once = 0;
    // The lambda needs its own token, which exists only once AddListener has returned. Hence once
    // is declared beforehand and captured by reference.
    once = button->onClick().AddListener([&] {
        log.push_back("once");
        button->onClick().RemoveListener(once);
    });
    // Stands right after the listener that removes itself, so a removal that upset the running
    // loop would skip it on the first click.
    button->onClick().AddListener([&] { log.push_back("always"); });
    ClickButton();
    ClickButton();
    EXPECT_EQ(log, (std::vector<std::string>{"once", "always", "always"}));
}

TEST_F(ButtonTest, ListenersOfDestroyedObjectsAreSkipped) {
    button->onClick().AddListener(listener, &Listener::OnClick);
    // Passing an object ties the lambda to it, so the lambda is dropped with that object although
    // it uses nothing from it.
    button->onClick().AddListener(*target, [this] { log.push_back("owned lambda"); });
    button->onClick().AddAuthoredListener({target, "authored"});
    t->DestroyImmediate(*target);
    // Has to exist before the click, because the warning is logged while the event runs.
    engine::LogCapture capture;
    ClickButton();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "'authored': its target object no longer exists"));
}

TEST_F(ButtonTest, UnhandledAuthoredMessageIsReported) {
    button->onClick().AddAuthoredListener({target, "Unknown"});
    engine::LogCapture capture;
    ClickButton();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning,
                                 "'Unknown': no component of 'Target' handles that message"));
}

TEST_F(ButtonTest, NonInteractableButtonDoesNotClick) {
    button->onClick().AddListener([this] { log.push_back("click"); });
    button->SetInteractable(false);
    // The driver must still be able to deliver this click, as ClickButton asserts; it is the
    // button that ignores it. The single log entry therefore comes from the second click.
    ClickButton();
    button->SetInteractable(true);
    ClickButton();
    EXPECT_EQ(log, std::vector<std::string>{"click"});
}

// Scene files wire buttons to objects by path; a copy of the button keeps that wiring but
// not the listeners code added to the original.
TEST(ButtonFileTest, AuthoredListenersComeFromTheSceneFileAndSurviveCopies) {
    support::TestEngine t;
    UISystem::Of(t.engine());
    // The button names its targets by path, and both messages go to the same "Shop" object, in the
    // order listed.
    t->scenes().AddSceneData("Menu", engine::Json::parse(R"({"objects": [
        {"name": "EventSystem", "components": [{"type": "EventSystem"}]},
        {"name": "Shop", "components": [{"type": "MessageSink"}]},
        {"name": "Hud", "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
         "children": [
           {"name": "OpenShop", "components": [
             {"type": "RectTransform", "_anchorMin": [0.5, 0.5], "_anchorMax": [0.5, 0.5],
              "_sizeDelta": [300, 120]},
             {"type": "Image", "_color": "#ff8800"},
             {"type": "Button", "_onClick": {"listeners": [
                {"target": {"path": "Shop"}, "message": "Open"},
                {"target": {"path": "Shop"}, "message": "Dance"}]}}]}]}]})"));
    t->scenes().LoadFirstScene("Menu");
    t.Tick();
    UIDriver driver(t.engine());
    auto* sink = t->Find("Shop")->GetComponent<MessageSink>();
    auto* original = driver.FindWidget<Button>("Hud/OpenShop");
    // Fatal, because the lines below use the pointer.
    ASSERT_NE(original, nullptr);
    int runTime = 0;
    original->onClick().AddListener([&] { ++runTime; });

    ASSERT_TRUE(driver.Click("Hud/OpenShop"));
    t.Tick();
    EXPECT_EQ(sink->Received, (std::vector<std::string>{"Open", "Dance"}));
    EXPECT_EQ(runTime, 1);

    // The copy is placed under the same Hud. It must bring both authored listeners, still aimed at
    // "Shop", and none of the run-time ones.
    Button* copy = t->Instantiate(*original, &t->Find("Hud")->transform());
    ASSERT_EQ(copy->onClick().authoredListeners().size(), 2u);
    EXPECT_EQ(copy->onClick().runtimeListenerCount(), 0u);
    sink->Received.clear();
    copy->onClick().Invoke();
    EXPECT_EQ(sink->Received, (std::vector<std::string>{"Open", "Dance"}));
    // Still 1 from the original's click: the copy's event does not reach the listener added to the
    // original.
    EXPECT_EQ(runTime, 1);
}

}  // namespace
}  // namespace uitest
