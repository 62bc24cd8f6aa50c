/*
 * Checks the decisions of the automatic player without a scene: which slider value to ask for
 * given the hazards on the road, how a body scale maps to the slider, and how level results are
 * written out. Choose works on plain hazard lists built by the helpers here, with a position, a
 * look-ahead distance and a resting value. The remaining tests pin the scale conversion and the
 * exact text of the result and summary lines.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/autoplay/AutoplaySession.h"
#include "game/player/autoplay/LevelResult.h"
#include "game/player/autoplay/RoadReader.h"
#include "game/player/autoplay/SizeChooser.h"

namespace {

using Player::Autoplay::LevelOutcome;
using Player::Autoplay::LevelResult;
using Player::Autoplay::RoadHazard;
using Player::Autoplay::SizeChooser;

// After the two road positions come the lowest and highest slider values that pass, then the value
// asked for when nothing else narrows it: 0 within 0 to 0.3.
RoadHazard Beam(float from, float to) {
    return {from, to, 0.0f, 0.3f, 0.0f, "beam"};
}
RoadHazard Wall(float from, float to) {
    // The allowed range, 0.68 to 1, does not overlap a beam's 0 to 0.3, so one size cannot serve
    // both and the nearer hazard has to win.
    return {from, to, 0.68f, 1.0f, 0.93f, "wall"};
}
RoadHazard Cannon(float from, float to) {
    return {from, to, 0.0f, 0.02f, 0.0f, "cannon"};
}

TEST(SizeChooserTest, TheNearestHazardAheadDecidesAndTheNextOnesNarrowIt) {
    struct Case {
        const char* what;
        std::vector<RoadHazard> road;
        float z;
        float expected;
    } cases[] = {
        {"nothing ahead: rest", {}, 0.0f, 0.45f},
        {"a wall beyond the look-ahead: rest", {Wall(20, 22)}, 0.0f, 0.45f},
        {"a wall ahead: grow", {Wall(5, 7)}, 0.0f, 0.93f},
        {"inside the wall still counts", {Wall(5, 7)}, 6.0f, 0.93f},
        {"the wall behind: rest", {Wall(5, 7)}, 7.5f, 0.45f},
        {"a beam ahead: shrink", {Beam(4, 10)}, 0.0f, 0.0f},
        {"a wall before a beam: the wall first", {Beam(8, 14), Wall(3, 5)}, 0.0f, 0.93f},
        {"past the wall, the beam", {Wall(3, 5), Beam(8, 14)}, 5.5f, 0.0f},
        {"a cannon and a beam: small for both", {Cannon(2, 4), Beam(5, 11)}, 0.0f, 0.0f},
    };
    // The look-ahead is 10 and the resting value 0.45. From z 0 a wall starting at 20 is out of
    // view, and at z 7.5 a wall ending at 7 is already behind. In the wall-before-beam case the
    // beam is listed first, so position decides and not list order.
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SizeChooser::Choose(c.road, c.z, 10.0f, 0.45f), c.expected) << c.what;
}

TEST(SizeChooserTest, ARangeOutsideTheSliderAsksForItsNearestEnd) {
    // A wall no size breaks, or a cannon lower than the smallest runner.
    std::vector<RoadHazard> tooStrong{{2, 4, 1.3f, 1.0f, 1.0f, "wall"}};
    std::vector<RoadHazard> tooLow{{2, 4, 0.0f, -0.2f, 0.0f, "cannon"}};
    // The first range starts at 1.3 and the second ends at -0.2; the answers are held to the
    // slider's ends, 1 and 0.
    EXPECT_FLOAT_EQ(SizeChooser::Choose(tooStrong, 0, 10, 0.45f), 1.0f);
    EXPECT_FLOAT_EQ(SizeChooser::Choose(tooLow, 0, 10, 0.45f), 0.0f);
}

TEST(RoadReaderTest, ScalesTurnIntoSliderValuesOverTheSizeRange) {
    const Player::Autoplay::RoadReader reader(0.6f, 2.2f);
    EXPECT_FLOAT_EQ(reader.ValueForScale(0.6f), 0.0f);
    // (1.6 - 0.6) / (2.2 - 0.6) = 1 / 1.6 = 0.625.
    EXPECT_FLOAT_EQ(reader.ValueForScale(1.6f), 0.625f);  // a brick wall's threshold
    EXPECT_FLOAT_EQ(reader.ValueForScale(2.2f), 1.0f);
    // Equal ends give a range of zero width, which must yield 0 and not a division by zero.
    EXPECT_FLOAT_EQ(Player::Autoplay::RoadReader(1.0f, 1.0f).ValueForScale(1.0f), 0.0f);
}

TEST(LevelResultTest, LinesHaveTheExactFormWithOneDecimal) {
    EXPECT_EQ((LevelResult{"Level 3", LevelOutcome::Win, 31.44}).Line(),
              "RESULT level=\"Level 3\" outcome=win seconds=31.4");
    EXPECT_EQ((LevelResult{"Level 12", LevelOutcome::Undecided, 60.0}).Line(),
              "RESULT level=\"Level 12\" outcome=undecided seconds=60.0");
    // The slowest level is the one with the longest time whatever its outcome, here a loss; 35.06
    // rounds to 35.1.
    EXPECT_EQ(Player::Autoplay::AutoplaySession::SummaryLine(
                  {{"Level 1", LevelOutcome::Win, 20.0},
                   {"Level 2", LevelOutcome::Lose, 35.06},
                   {"Level 3", LevelOutcome::Undecided, 30.0}}),
              "SUMMARY levels=3 wins=1 losses=1 undecided=1 slowest=\"Level 2\" seconds=35.1");
    // With no results there is no slowest level, so the line ends after the counts.
    EXPECT_EQ(Player::Autoplay::AutoplaySession::SummaryLine({}),
              "SUMMARY levels=0 wins=0 losses=0 undecided=0");
}

}  // namespace
