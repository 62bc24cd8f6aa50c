/*
 * Checks that a toggle flips on a click, mirrors its state in the check mark's enabled flag, and
 * reports changes made by clicks and by SetIsOn. The constructor puts the mark inside the toggle's
 * own box and collects each reported state in changes; Tap queues a click through the driver and
 * ticks until it has been delivered.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class ToggleTest : public UiFixture {
protected:
    ToggleTest() {
        GameObject* object = Box("Whole", hud, {540, 960}, {80, 80});
        toggle = object->AddComponent<Toggle>();
        check = Box("Check", object, {40, 40}, {60, 60})->GetComponent<Image>();
        toggle->SetGraphic(check);
        toggle->onValueChanged().AddListener([this](bool on) { changes.push_back(on); });
    }
    void Tap() {
        ASSERT_TRUE(driver.Click("Hud/Whole"));
        RunInput();
    }

    Toggle* toggle = nullptr;
    Image* check = nullptr;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, ClickFlipsItAndTheCheckMarkFollows) {
    EXPECT_TRUE(toggle->isOn());
    Tap();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    Tap();  // the hidden check mark no longer takes the pointer; the toggle's own image does
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(check->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, SettingNotifiesOnlyOnAChangeAndNotWhenSilent) {
    // A new toggle is already on, so this reports nothing; the silent switch to off then makes the
    // last call a change, leaving one true.
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(true);
    EXPECT_EQ(changes, std::vector<bool>{true});
}

TEST_F(ToggleTest, NonInteractableToggleIgnoresClicks) {
    toggle->SetInteractable(false);
    Tap();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(changes.empty());
}

}  // namespace
}  // namespace uitest
