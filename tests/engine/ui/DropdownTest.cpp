/*
 * Drives a three-option dropdown through simulated clicks and direct calls, checking its value,
 * caption and change events together. The fixture's listener appends each reported index to a
 * vector, so a test sees both which changes were reported and which stayed silent. Clicks need the
 * input frames run after them before the result can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

class DropdownTest : public UiFixture {
protected:
    DropdownTest() {
        GameObject* object = Box("Level", hud, {540, 1500}, {400, 80});
        dropdown = object->AddComponent<Dropdown>();
        caption = Stretched("Caption", object)->AddComponent<Text>();
        dropdown->SetCaptionText(caption);
        dropdown->AddOptions({"Easy", "Normal", "Hard"});
        dropdown->onValueChanged().AddListener([this](int i) { chosen.push_back(i); });
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(driver.Click(path));
        RunInput();
    }

    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> chosen;
};

TEST_F(DropdownTest, ChoosingAnOptionFromTheOpenedList) {
    EXPECT_EQ(caption->text(), "Easy");
    Click("Hud/Level");
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(driver.ReadText("Hud/DropdownList/Item2"), "Hard");
    Click("Hud/DropdownList/Item2");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(caption->text(), "Hard");
    // One entry only: opening the list reports nothing, and neither does the caption update.
    EXPECT_EQ(chosen, std::vector<int>{2});

    // The same option again changes nothing; a tap beside the list just closes it.
    Click("Hud/Level");
    Click("Hud/DropdownList/Item2");
    Click("Hud/Level");
    Down({50, 50});
    Up({50, 50});
    Frame();
    t.Tick();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(driver.Find("Hud/DropdownList"), nullptr);
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(DropdownTest, ValueIsClampedToTheOptions) {
    struct Case {
        int set;
        int value;
    };
    // With three options the last index is 2, so 7 becomes 2 and -3 becomes 0. Starting from 0,
    // each case also changes the value, which is why all three are reported.
    const Case cases[] = {{1, 1}, {7, 2}, {-3, 0}};
    for (const Case& c : cases) {
        dropdown->SetValue(c.set);
        EXPECT_EQ(dropdown->value(), c.value) << c.set;
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 2, 0}));
}

TEST_F(DropdownTest, ClearingTheOptionsResetsTheValueSilently) {
    dropdown->SetValue(2);
    // Drops the 2 just reported, so the final check covers only clearing, refilling and the silent
    // set.
    chosen.clear();
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text(), "");
    dropdown->SetValue(1);  // nothing to choose from
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->AddOptions({"A", "B"});
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text(), "B");
    EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace uitest
