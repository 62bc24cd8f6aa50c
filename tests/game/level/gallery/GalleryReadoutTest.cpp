/*
 * Opens gallery scenes and checks the text lines of the readout found in them. One parameterized
 * suite looks at which lines are active and how they are stacked; the other raises falls and
 * finishes through static Invoke calls and reads the resulting texts. Open has to come first in a
 * test, since it fills the readout pointer that Line, Text and Y dereference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/Finish.h"
#include "game/level/gallery/GalleryReadout.h"
#include "game/level/obstacles/beam/Beam.h"
#include "tests/support/GameFixture.h"

namespace {

using Level::Gallery::GalleryReadout;
using Player::TypeCharacter;

class GalleryReadoutTest : public support::GameFixture {
protected:
    void Open(const std::string& scene) {
        StartGame(scene);
        ASSERT_EQ(t->scenes().GetActiveSceneName(), scene);
        t.Tick(2);
        readout = t->FindObjectOfType<GalleryReadout>();
        ASSERT_NE(readout, nullptr);
    }
    // The name must be a child of the readout, because the result of Find is dereferenced at once.
    // Hidden lines are looked up here too, so a hidden line has to stay in the hierarchy as an
    // inactive object.
    engine::GameObject& Line(const std::string& name) const {
        return readout->transform().Find(name)->gameObject();
    }
    std::string Text(const std::string& name) const {
        return Line(name).GetComponent<engine::ui::Text>()->text();
    }
    float Y(const std::string& name) const {
        return Line(name).GetComponent<engine::ui::RectTransform>()->anchoredPosition().y;
    }

    GalleryReadout* readout = nullptr;
};

struct LinesCase {
    const char* scene;
    std::vector<const char*> shown;  // in order, from the top
    std::vector<const char*> hidden;
};

class GalleryReadoutLinesTest : public GalleryReadoutTest,
                                public ::testing::WithParamInterface<LinesCase> {};

// A line whose subject the gallery lacks is hidden and the shown ones stand one under the
// other without a gap.
TEST_P(GalleryReadoutLinesTest, ShowsTheLinesWithASubjectOneUnderTheOther) {
    const LinesCase& c = GetParam();
    Open(c.scene);
    for (const char* name : c.hidden) EXPECT_FALSE(Line(name).activeSelf()) << name;
    // Each line is compared with the one listed before it, so the first has no spacing check. In
    // Gallery Fans, Lift sits 60 under Falls and Gems 60 under Lift; in Gallery Walls, where Lift
    // is hidden, Gems must be 60 under Falls, not 120.
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_TRUE(Line(c.shown[i]).activeSelf()) << c.shown[i];
        if (i > 0) {
            EXPECT_NEAR(Y(c.shown[i - 1]) - Y(c.shown[i]), 60.0f, 0.01f) << c.shown[i];
        }
    }
    // No fall or finish has been raised yet, so the result still has its starting text.
    EXPECT_EQ(Text("Result"), "Waiting");
}

INSTANTIATE_TEST_SUITE_P(
    Galleries, GalleryReadoutLinesTest,
    ::testing::Values(LinesCase{"Gallery Walls", {"Result", "Falls", "Gems"}, {"Lift", "BossSize"}},
                      LinesCase{"Gallery Fans", {"Result", "Falls", "Lift", "Gems"}, {"BossSize"}},
                      LinesCase{"Gallery Boss", {"Result", "Falls", "Gems", "BossSize"}, {"Lift"}}),
    [](const auto& info) {
        std::string name = info.param.scene;
        // Test names may not contain spaces, so the part after the first one is kept: "Gallery
        // Walls" becomes "Walls".
        return name.substr(name.find(' ') + 1);
    });

struct OutcomeCase {
    const char* name;
    std::vector<const char*> events;  // "fell", "player", "boss"
    const char* result;
    const char* falls;
};

class GalleryReadoutOutcomeTest : public GalleryReadoutTest,
                                  public ::testing::WithParamInterface<OutcomeCase> {};

// The first outcome stands, and every reported fall is counted.
TEST_P(GalleryReadoutOutcomeTest, TheFirstOutcomeStandsAndEveryFallIsCounted) {
    const OutcomeCase& c = GetParam();
    Open("Gallery Walls");
    // The copy into a std::string makes the comparisons below test the characters and not the
    // pointers.
    for (const std::string event : c.events) {
        if (event == "fell") Obstacles::Beam::Beam::CharacterFellInvoke();
        if (event == "player") Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Player);
        if (event == "boss") Level::Finish::FinishHasBeenCrossedInvoke(TypeCharacter::Boss);
    }
    EXPECT_EQ(Text("Result"), c.result);
    EXPECT_EQ(Text("Falls"), c.falls);
}

// In WinThenFall the finish sets "You win!"; the fall after it leaves that text alone but still
// raises the count to 1. In BossFirst the player's later crossing changes neither line.
INSTANTIATE_TEST_SUITE_P(
    Runs, GalleryReadoutOutcomeTest,
    ::testing::Values(
        OutcomeCase{"FallThenTumbleOverTheLine", {"fell", "player"}, "Fell", "Falls: 1"},
        OutcomeCase{"WinThenFall", {"player", "fell"}, "You win!", "Falls: 1"},
        OutcomeCase{"BossFirst", {"boss", "player"}, "Boss wins!", "Falls: 0"},
        OutcomeCase{"FallReportedTwice", {"fell", "fell"}, "Fell", "Falls: 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
