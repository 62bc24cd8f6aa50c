/*
 * Feeds hand-written analytics logs to BuildFunnel and checks the rows, then the text table and
 * the picture made from them. Progression and Ad build events in the shape the funnel reads, and
 * the order of events in a log matters, because an ad is credited to the level started last before
 * it. The expected numbers cover medians, levels outside the list, unusable reports and levels
 * nobody reached.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/funnel/lib/FunnelChart.h"
#include "tools/funnel/lib/LevelFunnel.h"

namespace {

using Orlix::OrlixToolKit::Runtime::Sdk::AnalyticsFields;
using Orlix::OrlixToolKit::Runtime::Sdk::StoredAnalyticsEvent;

// A level report as the game sends it: `position` is the level's place in the list, from 1.
StoredAnalyticsEvent Progression(const std::string& status, int position, int seconds = -1) {
    AnalyticsFields fields = {
        {"level_cycle_number", 1}, {"level_number", position}, {"level_position", position}};
    // The default of -1 leaves level_time out altogether, as for a start, which has no played time
    // to report.
    if (seconds >= 0) fields.push_back({"level_time", seconds});
    return {"progression", status, {"World", std::to_string(position), "Phase"}, fields, false, ""};
}

// The action number travels as text in the event's name, which is what BuildFunnel compares; the
// ad type is a field.
StoredAnalyticsEvent Ad(int action, const std::string& type) {
    return {"ad",  std::to_string(action),
            {},    {{"ad_type", type}, {"ad_sdk_name", "x"}, {"ad_placement", "p"}},
            false, ""};
}

TEST(LevelFunnel, CountsEachLevelsPlaysTimesAndTheAdsShownWhileItWasPlayed) {
    const std::vector<StoredAnalyticsEvent> log = {
        Ad(2, "Interstitial"),  // before any level: no row
        Progression("Start", 1),
        Progression("Fail", 1, 12),
        Ad(2, "RewardedVideo"),
        Progression("Start", 1),
        Progression("Complete", 1, 30),
        Ad(2, "Interstitial"),
        Ad(5, "Interstitial"),  // requested, not shown
        Progression("Start", 2),
        Progression("Complete", 2, 40),
        Progression("Start", 1),
        Progression("Complete", 1, 20),
        {"design", "Something", {}, {}, false, ""},
    };
    // Level 1 ends after 12, 30 and 20 seconds, so its sorted median is 20. The rewarded ad after
    // the fail and the interstitial after the completion both count for level 1, because a level
    // stays current until another start.
    const auto rows = Tools::BuildFunnel(log, {"Level 1", "Level 2", "Level 3"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Level, "Level 1");
    EXPECT_EQ(rows[0].Position, 1);
    EXPECT_EQ(rows[0].Starts, 3);
    EXPECT_EQ(rows[0].Completions, 2);
    EXPECT_EQ(rows[0].Fails, 1);
    EXPECT_DOUBLE_EQ(rows[0].MedianSeconds, 20);
    EXPECT_EQ(rows[0].Interstitials, 1);
    EXPECT_EQ(rows[0].Rewarded, 1);
    EXPECT_EQ(rows[1].Level, "Level 2");
    EXPECT_DOUBLE_EQ(rows[1].MedianSeconds, 40);
    EXPECT_EQ(rows[1].Interstitials, 0);
    // Nobody reached the third level: the funnel shows where it ends.
    EXPECT_EQ(rows[2].Level, "Level 3");
    EXPECT_EQ(rows[2].Starts, 0);
    EXPECT_DOUBLE_EQ(rows[2].MedianSeconds, 0);
}

// Position 7 fails after 10 and 15 seconds, giving a median of 12.5. Its third fail is counted,
// but the 2147483647 is kept out of the median.
TEST(LevelFunnel, UnnamedPositionsEvenMediansUnknownTimesAndReportsWithoutAPosition) {
    std::vector<StoredAnalyticsEvent> log = {
        Progression("Start", 0),    Progression("Complete", 0, 9),  // a level outside the list
        Progression("Start", 7),    Progression("Fail", 7, 10),         Progression("Start", 7),
        Progression("Fail", 7, 15), Progression("Fail", 7, 2147483647),  // an end before any start:
                                                                         // its time is unknown
    };
    StoredAnalyticsEvent broken = Progression("Start", 3);
    // Without fields there is no level_position, so this start must not create a row for position
    // 3. The three rows expected are "Level 1", which has no events, "#7" and "#0".
    broken.Fields.clear();
    log.push_back(broken);
    const auto rows = Tools::BuildFunnel(log, {"Level 1"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Level, "Level 1");
    EXPECT_EQ(rows[1].Level, "#7");
    EXPECT_EQ(rows[1].Fails, 3);
    EXPECT_DOUBLE_EQ(rows[1].MedianSeconds, 12.5);
    EXPECT_EQ(rows[2].Level, "#0") << "outside the list comes last";
    EXPECT_EQ(rows[2].Completions, 1);
}

TEST(LevelFunnel, TableAndPictureHaveALinePerLevel) {
    const auto rows =
        Tools::BuildFunnel({Progression("Start", 1), Progression("Complete", 1, 25)}, {"Level 1"});
    const std::string table = Tools::FormatFunnel(rows);
    EXPECT_NE(table.find("Level"), std::string::npos);
    EXPECT_NE(table.find("Level 1"), std::string::npos);
    EXPECT_NE(table.find("100"), std::string::npos) << "win rate";
    const engine::Bitmap one = Tools::DrawFunnel(rows, "t");
    // An empty funnel must still give a picture, and of the same width, since only the height
    // depends on the rows.
    const engine::Bitmap none = Tools::DrawFunnel({}, "t");
    EXPECT_GT(one.Height, 0);
    EXPECT_EQ(one.Width, none.Width);
    // The won share is drawn in green somewhere on the level's line.
    bool green = false;
    for (int y = 0; y < one.Height && !green; ++y)
        for (int x = 0; x < one.Width && !green; ++x) {
            // Of the chart's colours only the won green passes both limits: 180 of 255 is about
            // 0.71 for green and 60 of 255 about 0.24 for red. The time bar's blue misses the
            // green limit, with 150 of 255.
            const engine::Color c = one.At(x, y);
            green = c.g > 0.6f && c.r < 0.4f;
        }
    EXPECT_TRUE(green);
}

// Ads per start compare the pacing of levels that different numbers of players reached; a
// level nobody reached has no rate rather than a division by zero.
TEST(LevelFunnel, TableGivesTheAdsPerStart) {
    const auto rows = Tools::BuildFunnel(
        {Progression("Start", 1), Ad(2, "Interstitial"), Progression("Complete", 1, 25),
         Progression("Start", 1), Ad(2, "RewardedVideo"), Ad(2, "Interstitial"),
         Ad(2, "Interstitial"), Progression("Complete", 1, 25)},
        {"Level 1", "Level 2"});
    const std::string table = Tools::FormatFunnel(rows);
    const std::size_t first = table.find("Level 1"), second = table.find("Level 2");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // Each level's line is cut out, so that a match cannot come from the other level. The header
    // holds "Level" followed by spaces and does not match "Level 1".
    const std::string one = table.substr(first, second - first);
    const std::string two = table.substr(second);
    // Three interstitials and one rewarded ad over two starts give 1.50 and 0.50. The runs of
    // spaces come from FormatFunnel's column widths, so changing a width there breaks these two
    // checks.
    EXPECT_NE(one.find("  3    1.50         1    0.50"), std::string::npos) << one;
    EXPECT_NE(two.find("  0       -         0       -"), std::string::npos) << two;
}

}  // namespace
