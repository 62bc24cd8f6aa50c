#include <gtest/gtest.h>

#include <random>

#include "engine/core/LogCapture.h"
#include "engine/data/PrefsStore.h"
#include "game/flow/data/DataExtensions.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"

namespace {

using Data::PlayerProgress;
using Data::SaveLoad;

const char* const NewProgressText =
    R"({"GameData":{"Level":"Level 1","LevelNumber":1,"GemsCount":0,"Sound":true,)"
    R"("Skin":{"CurrentItem":0,"PurchasedItems":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
    R"("RevisedItemAds":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},)"
    R"("Hat":{"CurrentItem":0,"PurchasedItems":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],)"
    R"("RevisedItemAds":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]}}})";

class ProgressTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::PrefsStore> prefs = engine::PrefsStore::InMemory();
    Infrastructure::Services::PersistentProgress holder;
    SaveLoad saveLoad{&holder, prefs.get()};
};

TEST_F(ProgressTest, NewProgressIsStoredAsTheExactText) {
    holder.SetProgress(std::make_unique<PlayerProgress>("Level 1"));
    saveLoad.SaveProgress();
    EXPECT_EQ(prefs->GetString("Progress"), NewProgressText);
}

TEST_F(ProgressTest, NoStoredKeyGivesNoProgressAndWritesNothing) {
    EXPECT_EQ(saveLoad.LoadProgress(), nullptr);
    EXPECT_FALSE(prefs->HasKey("Progress"));
    EXPECT_FALSE(prefs->HasKey(SaveLoad::UnreadableKey));
}

TEST_F(ProgressTest, SavedRecordReadsBackEqual) {
    auto progress = std::make_unique<PlayerProgress>("Level 7");
    auto& data = progress->GameData;
    data.LevelNumber = 27;
    data.GemsCount = -40;
    data.Sound = false;
    data.Skin.CurrentItem = 8;
    data.Skin.PurchasedItems[8] = 8;
    data.Hat.RevisedItemAds[3] = 2;
    holder.SetProgress(std::move(progress));
    saveLoad.SaveProgress();

    auto loaded = saveLoad.LoadProgress();
    ASSERT_NE(loaded, nullptr);
    const auto& read = loaded->GameData;
    EXPECT_EQ(read.Level, "Level 7");
    EXPECT_EQ(read.LevelNumber, 27);
    EXPECT_EQ(read.GemsCount, -40);
    EXPECT_FALSE(read.Sound);
    EXPECT_EQ(read.Skin, data.Skin);
    EXPECT_EQ(read.Hat, data.Hat);
    EXPECT_FALSE(read.GemsCountChanged.HasSubscribers());
}

TEST(GameDataTest, ChangeGemsCountIsNeverClampedAndAnnouncesTheBalance) {
    Data::GameData data("Level 1");
    data.GemsCount = 20;
    std::vector<int> seen;
    data.GemsCountChanged.Subscribe([&](int balance) { seen.push_back(balance); });
    data.ChangeGemsCount(-30);
    EXPECT_EQ(data.GetGemsCount(), -10);
    EXPECT_EQ(seen, std::vector<int>{-10});
}

TEST(GameDataTest, ChangeGemsCountWithoutSubscribersOnlyChangesTheBalance) {
    Data::GameData data("Level 1");
    data.ChangeGemsCount(100);
    EXPECT_EQ(data.GetGemsCount(), 100);
}

struct RepairCase {
    const char* name;
    const char* stored;
    const char* expectedLevel;
    int expectedLevelNumber;
    int expectedGems;
    int expectedSkinSlot8;
};

class ProgressRepairTest : public ProgressTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ProgressRepairTest, DamagedFieldsTakeNewProgressValuesAndKeepTheRest) {
    const RepairCase& c = GetParam();
    prefs->SetString("Progress", c.stored);
    engine::LogCapture log;
    auto loaded = saveLoad.LoadProgress();
    ASSERT_NE(loaded, nullptr);
    const auto& d = loaded->GameData;
    EXPECT_EQ(d.Level, c.expectedLevel);
    EXPECT_EQ(d.LevelNumber, c.expectedLevelNumber);
    EXPECT_EQ(d.GemsCount, c.expectedGems);
    EXPECT_EQ(d.Skin.PurchasedItems.size(), 20u);
    EXPECT_EQ(d.Skin.PurchasedItems[8], c.expectedSkinSlot8);
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "The saved progress was repaired"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressRepairTest,
    ::testing::Values(
        RepairCase{"MissingGems", R"({"GameData":{"Level":"Level 3","LevelNumber":5}})", "Level 3", 5, 0, 0},
        RepairCase{"WrongTypes",
                   R"({"GameData":{"Level":7,"LevelNumber":"five","GemsCount":12.5,"Sound":1}})",
                   "Level 1", 1, 0, 0},
        RepairCase{"ShortArrayIsPadded",
                   R"({"GameData":{"Level":"Level 2","LevelNumber":2,"GemsCount":9,"Skin":{"CurrentItem":0,"PurchasedItems":[0,1],"RevisedItemAds":[]}}})",
                   "Level 2", 2, 9, 0},
        RepairCase{"LongArrayIsCut",
                   R"({"GameData":{"Level":"Level 2","LevelNumber":2,"GemsCount":9,"Skin":{"CurrentItem":8,"PurchasedItems":[0,0,0,0,0,0,0,0,8,0,0,0,0,0,0,0,0,0,0,0,5,5],"RevisedItemAds":[0]}}})",
                   "Level 2", 2, 9, 8},
        RepairCase{"NoGameData", R"({"Other":1})", "Level 1", 1, 0, 0},
        RepairCase{"LevelNumberOutOfRange",
                   R"({"GameData":{"Level":"Level 2","LevelNumber":99999999999,"GemsCount":3}})",
                   "Level 2", 1, 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, UnreadableTextIsKeptAsideAndANewProgressStarts) {
    const std::string garbage = "{\"GameData\": {\"Level\": \"Lev";
    for (const std::string& stored : {garbage, std::string("[1,2,3]"), std::string("42")}) {
        prefs->DeleteAll();
        prefs->SetString("Progress", stored);
        engine::LogCapture log;
        EXPECT_EQ(saveLoad.LoadProgress(), nullptr) << stored;
        EXPECT_EQ(prefs->GetString(SaveLoad::UnreadableKey), stored);
        EXPECT_EQ(prefs->GetString("Progress"), stored) << "the original stays until a save";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Progress.unreadable"), 1);
    }
}

}  // namespace

namespace {

// Damaged records as a disk or a bad update might leave them: random cuts, byte flips and
// insertions of a valid record must never crash the reader nor yield a malformed record.
TEST_F(ProgressTest, RandomlyDamagedRecordsAlwaysReadAsAUsableRecord) {
    std::mt19937 random(1234);
    const std::string valid = NewProgressText;
    const std::string noise = "{}[]\":,0123456789-eE.truefalsnul \\";
    for (int i = 0; i < 3000; ++i) {
        std::string text = valid;
        int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text.erase(at, 1 + random() % 8); break;
                case 1: text[at] = noise[random() % noise.size()]; break;
                default: text.insert(at, 1, noise[random() % noise.size()]); break;
            }
        }
        Data::ReadReport report;
        auto read = Data::DataExtensions::ToDeserialized<PlayerProgress>(text, &report);
        if (report.unreadable) {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        ASSERT_NE(read, nullptr) << text;
        EXPECT_FALSE(read->GameData.Level.empty()) << text;
        // Whatever was read writes back in the canonical form with full arrays.
        auto again = engine::Json::parse(Data::DataExtensions::ToJson(*read));
        for (const char* item : {"Skin", "Hat"})
            for (const char* slots : {"PurchasedItems", "RevisedItemAds"})
                ASSERT_EQ(again["GameData"][item][slots].size(), 20u) << text;
    }
}

}  // namespace
