/*
 * Checks the level bar, which shows a level's place within its group of five. The parameterised
 * test starts the game at several level numbers, waits for the animations to end and reads the
 * five markers, the fill and the title. Two further tests call SetLevelBar on the running bar, to
 * see how the fill moves between levels and what remains of an animation that is cut short.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/ui/level_bar/LevelBar.h"
#include "tests/game/ui/HudFixture.h"

namespace {

// How a marker looks: passed (P), current (C) or ahead (A), and the number it shows.
struct BarCase {
    // The level number in the saved progress; the scene is "Level 1" in each case.
    int level;
    std::string looks;
    std::vector<std::string> texts;  // "" for a hidden label
    // The share of the four gaps between markers already covered. Level 7 is second in its group,
    // so 1/4 = 0.25; level 13 is third, so 2/4 = 0.5.
    float fill;
};

class LevelBarTest : public support::HudFixture, public ::testing::WithParamInterface<BarCase> {
protected:
    // Reads the look from which children are visible. A mix that fits none of the three gives '?',
    // so the compared string shows which marker is wrong.
    char LookOf(int marker) {
        const std::string base = "Hud/LevelBar/Marker" + std::to_string(marker);
        const bool done = Shown(base + "/Done"), yellow = Shown(base + "/YellowBack"),
                   text = Shown(base + "/Text");
        if (done && yellow && !text) return 'P';
        if (!done && yellow && text) return 'C';
        if (!done && !yellow && text) return 'A';
        return '?';
    }
    float Fill() { return ui.FindWidget<engine::ui::Image>("Hud/LevelBar/Fill")->fillAmount(); }
};

TEST_P(LevelBarTest, ShowsTheLevelsPlaceInItsGroupOfFive) {
    const BarCase& c = GetParam();
    StartAt("Level 1", c.level);
    // The fill tweens for 0.5 s, then the current marker pulses for 0.4 s.
    t.TickSeconds(1.0f);
    std::string looks;
    std::vector<std::string> texts;
    for (int m = 1; m <= 5; ++m) {
        looks += LookOf(m);
        const std::string label = "Hud/LevelBar/Marker" + std::to_string(m) + "/Text";
        // A passed marker hides its label, and its text is then recorded as "" whatever it still
        // holds.
        texts.push_back(Shown(label) ? TextAt(label) : "");
    }
    EXPECT_EQ(looks, c.looks);
    EXPECT_EQ(texts, c.texts);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    EXPECT_EQ(TextAt("Hud/LevelBar/Title"), "Level " + std::to_string(c.level));
}

// The last marker keeps its authored label (a star), also when it is the current one.
INSTANTIATE_TEST_SUITE_P(AcrossACycle, LevelBarTest,
                         ::testing::Values(BarCase{1, "CAAAA", {"1", "2", "3", "4", "★"}, 0.0f},
                                           BarCase{5, "PPPPC", {"", "", "", "", "★"}, 1.0f},
                                           BarCase{6, "CAAAA", {"6", "7", "8", "9", "★"}, 0.0f},
                                           BarCase{7, "PCAAA", {"", "7", "8", "9", "★"}, 0.25f},
                                           BarCase{10, "PPPPC", {"", "", "", "", "★"}, 1.0f},
                                           BarCase{13, "PPCAA", {"", "", "13", "14", "★"}, 0.5f}),
                         [](const auto& info) {
                             // Test names must be unique within the suite, so each level number
                             // can be listed only once.
                             return "Level" + std::to_string(info.param.level);
                         });

class LevelBarMovesTest : public support::HudFixture {};

TEST_F(LevelBarMovesTest, TheFillGrowsFromWhereItWasAndDropsAtOnceIntoANewGroup) {
    StartAt("Level 1", 2);
    t.TickSeconds(1.0f);
    auto* bar = ui.Find("Hud/LevelBar")->GetComponent<LevelBar>();
    auto* fill = ui.FindWidget<engine::ui::Image>("Hud/LevelBar/Fill");
    ASSERT_FLOAT_EQ(fill->fillAmount(), 0.25f);

    bar->SetLevelBar(3);
    t.TickSeconds(0.25f);
    // Half way through the 0.5 s tween the fill lies strictly between the old 0.25 and the new
    // 0.5, so it neither jumped nor began again from zero.
    EXPECT_GT(fill->fillAmount(), 0.25f);
    EXPECT_LT(fill->fillAmount(), 0.5f);
    t.TickSeconds(0.75f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);

    bar->SetLevelBar(5);
    t.TickSeconds(1.0f);
    // From 5 to 6 the group changes. The check follows without a tick, so the fill must drop
    // within the call.
    bar->SetLevelBar(6);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f) << "a new group starts empty, without a tween";
}

TEST_F(LevelBarMovesTest, AShowingCutShortLeavesNoMarkerEnlarged) {
    StartAt("Level 1", 3);
    auto* bar = ui.Find("Hud/LevelBar")->GetComponent<LevelBar>();
    // Half way into marker 3's pulse, the next level's bar is shown.
    t.TickSeconds(0.6f);
    bar->SetLevelBar(4);
    t.TickSeconds(1.0f);
    // The interrupted pulse must give marker 3 its normal scale back, although marker 4 is the
    // current one by now.
    EXPECT_FLOAT_EQ(ui.Find("Hud/LevelBar/Marker3")->transform().localScale().x, 1.0f);
}

}  // namespace
