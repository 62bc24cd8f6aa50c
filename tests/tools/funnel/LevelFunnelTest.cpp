#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/funnel/lib/FunnelChart.h"
#include "tools/funnel/lib/LevelFunnel.h"

namespace {

using Orlix::OrlixToolKit::Runtime::Sdk::AnalyticsFields;
using Orlix::OrlixToolKit::Runtime::Sdk::StoredAnalyticsEvent;

StoredAnalyticsEvent Progression(const std::string& status, int position, int seconds = -1) {
    AnalyticsFields fields = {
        {"level_cycle_number", 1}, {"level_number", position + 1}, {"level_position", position}};
    if (seconds >= 0) fields.push_back({"level_time", seconds});
    return {"progression", status, {"World", std::to_string(position + 1), "Phase"},
            fields,        false,  ""};
}

StoredAnalyticsEvent Ad(int action, const std::string& type) {
    return {"ad",  std::to_string(action),
            {},    {{"ad_type", type}, {"ad_sdk_name", "x"}, {"ad_placement", "p"}},
            false, ""};
}

TEST(LevelFunnel, CountsEachLevelsPlaysTimesAndTheAdsShownWhileItWasPlayed) {
    const std::vector<StoredAnalyticsEvent> log = {
        Ad(2, "Interstitial"),  // before any level: no row
        Progression("Start", 0),
        Progression("Fail", 0, 12),
        Ad(2, "RewardedVideo"),
        Progression("Start", 0),
        Progression("Complete", 0, 30),
        Ad(2, "Interstitial"),
        Ad(5, "Interstitial"),  // requested, not shown
        Progression("Start", 1),
        Progression("Complete", 1, 40),
        Progression("Start", 0),
        Progression("Complete", 0, 20),
        {"design", "Something", {}, {}, false, ""},
    };
    const auto rows = Tools::BuildFunnel(log, {"Level 1", "Level 2"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Level, "Level 1");
    EXPECT_EQ(rows[0].Starts, 3);
    EXPECT_EQ(rows[0].Completions, 2);
    EXPECT_EQ(rows[0].Fails, 1);
    EXPECT_DOUBLE_EQ(rows[0].MedianSeconds, 20);
    EXPECT_EQ(rows[0].Interstitials, 1);
    EXPECT_EQ(rows[0].Rewarded, 1);
    EXPECT_EQ(rows[1].Level, "Level 2");
    EXPECT_DOUBLE_EQ(rows[1].MedianSeconds, 40);
    EXPECT_EQ(rows[1].Interstitials, 0);
}

TEST(LevelFunnel, UnnamedPositionsEvenMediansAndReportsWithoutAPosition) {
    std::vector<StoredAnalyticsEvent> log = {Progression("Start", 7), Progression("Fail", 7, 10),
                                             Progression("Start", 7), Progression("Fail", 7, 15)};
    StoredAnalyticsEvent broken = Progression("Start", 3);
    broken.Fields.clear();
    log.push_back(broken);
    const auto rows = Tools::BuildFunnel(log, {"Level 1"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Level, "#7");
    EXPECT_DOUBLE_EQ(rows[0].MedianSeconds, 12.5);
}

TEST(LevelFunnel, TableAndPictureHaveALinePerLevel) {
    const auto rows =
        Tools::BuildFunnel({Progression("Start", 0), Progression("Complete", 0, 25)}, {"Level 1"});
    const std::string table = Tools::FormatFunnel(rows);
    EXPECT_NE(table.find("Level"), std::string::npos);
    EXPECT_NE(table.find("Level 1"), std::string::npos);
    EXPECT_NE(table.find("100"), std::string::npos) << "win rate";
    const engine::Bitmap one = Tools::DrawFunnel(rows, "t");
    const engine::Bitmap none = Tools::DrawFunnel({}, "t");
    EXPECT_GT(one.Height, 0);
    EXPECT_EQ(one.Width, none.Width);
    // The won share is drawn in green somewhere on the level's line.
    bool green = false;
    for (int y = 0; y < one.Height && !green; ++y)
        for (int x = 0; x < one.Width && !green; ++x) {
            const engine::Color c = one.At(x, y);
            green = c.g > 0.6f && c.r < 0.4f;
        }
    EXPECT_TRUE(green);
}

}  // namespace
