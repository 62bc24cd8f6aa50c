/*
 * Loads a consent screen from scene data built in code, clicks its buttons through the UI driver
 * and checks which links open, whether the callback runs and whether the screen closes. The
 * fixture replaces the link handler with one that records URLs, loads the scene and finds the
 * screen's component. Tests then call SetUp with a policy URL and an optional callback before
 * pressing, as the buttons have no effect until then. Whether the screen is open is judged by
 * whether the driver still finds the "Consent" object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/toolkit/consent/UserConsentUI.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

// The consent screen as a scene file would author it: a canvas "Consent" with the buttons
// "Continue" and "Policy" and the screen's component referring to them.
engine::Json ConsentScene() {
    // Equal minimum and maximum anchors pin the button to a point, so _sizeDelta is its full size,
    // 500 by 150. Only the name and the height on the screen differ between the two buttons.
    auto button = [](const char* name, double y) {
        return engine::Json{{"name", name},
                            {"components",
                             {{{"type", "RectTransform"},
                               {"_anchorMin", {0.5, y}},
                               {"_anchorMax", {0.5, y}},
                               {"_sizeDelta", {500, 150}}},
                              {{"type", "Image"}},
                              {{"type", "Button"}}}}};
    };
    return engine::Json{{"objects",
                         {{{"name", "EventSystem"}, {"components", {{{"type", "EventSystem"}}}}},
                          {{"name", "Consent"},
                           {"components",
                            {{{"type", "Canvas"}},
                             {{"type", "RectTransform"}},
                             {{"type", "UserConsentUI"},
                              {"_continue", {{"path", "Consent/Continue"}}},
                              {"_privacyPolicy", {{"path", "Consent/Policy"}}}}}},
                           {"children", {button("Continue", 0.3), button("Policy", 0.6)}}}}}};
}

class UserConsentUITest : public ToolkitTest {
protected:
    UserConsentUITest() : driver(t.engine()) {
        engine::ui::UISystem::Of(t.engine());
        // Set before any button can be pressed. Returning true reports the link as opened.
        t->links().SetHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // The data must be registered under the name before LoadScene asks for it, and the tick
        // lets the load happen before the component is searched for.
        t->scenes().AddSceneData("Consent", ConsentScene());
        t->scenes().LoadScene("Consent");
        Tick();
        screen = t->FindObjectOfType<Runtime::UserConsentUI>();
    }
    // A failed ASSERT leaves this helper but not the calling test. The click is queued as input,
    // so frames run until the queue is empty, at most 10 so that stuck input cannot hang the test.
    // The last tick lets the effects of the click, such as closing the screen, take place.
    void Press(const char* path) {
        ASSERT_TRUE(driver.Click(path));
        for (int i = 0; i < 10 && engine::ui::UISystem::Of(t.engine()).HasQueuedInput(); ++i)
            Tick();
        Tick();
    }

    engine::ui::UIDriver driver;
    // Owned by the scene; it stays null if the component was not found.
    Runtime::UserConsentUI* screen = nullptr;
    std::vector<std::string> opened;
};

TEST_F(UserConsentUITest, BeforeSetUpTheButtonsDoNothing) {
    ASSERT_NE(screen, nullptr);
    Press("Consent/Policy");
    Press("Consent/Continue");
    EXPECT_TRUE(opened.empty());
    EXPECT_NE(driver.Find("Consent"), nullptr);
}

TEST_F(UserConsentUITest, ThePolicyOpensEachTimeAndTheScreenStays) {
    screen->SetUp("https://example.com/privacy", nullptr);
    screen->SetUp("https://example.com/privacy", nullptr);  // set up twice, bound once
    Press("Consent/Policy");
    Press("Consent/Policy");
    // Two presses give two entries; a second binding from the repeated SetUp would give four.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/privacy",
                                                "https://example.com/privacy"}));
    EXPECT_NE(driver.Find("Consent"), nullptr);
}

TEST_F(UserConsentUITest, OnlyWebLinksOpen) {
    screen->SetUp("file:///etc/passwd", nullptr);
    Press("Consent/Policy");
    // The recording handler never saw the link: the scheme is refused before it, with one warning.
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(GameLogCount(engine::LogLevel::Warning, "scheme 'file'"), 1);
}

TEST_F(UserConsentUITest, ContinueRunsTheCallbackAndClosesTheScreen) {
    int continued = 0;
    // Counts instead of setting a flag, so a callback that ran twice would show.
    screen->SetUp("https://example.com/privacy", [&] { ++continued; });
    Press("Consent/Continue");
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(driver.Find("Consent"), nullptr);
}

TEST_F(UserConsentUITest, ContinueWithoutACallbackOnlyCloses) {
    screen->SetUp("https://example.com/privacy", nullptr);
    Press("Consent/Continue");
    EXPECT_EQ(driver.Find("Consent"), nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(UserConsentUITest, TheScreenSurvivesASceneLoad) {
    // Loading another scene would normally remove the objects of the first; the consent screen has
    // to outlive it.
    t->scenes().LoadScene("ToolkitExample");
    Tick(3);
    EXPECT_NE(driver.Find("Consent"), nullptr);
}

}  // namespace
}  // namespace toolkittest
