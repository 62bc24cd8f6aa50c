/*
 * Covers how the player's progress travels between memory and the prefs store: its exact text, the
 * round trip, the repair of damaged fields, and what happens to text that cannot be read at all.
 * SaveLoad writes the record held by PersistentProgress under "Progress" and reads it back as a
 * new object. A readable but damaged record loads with new-progress values in the bad fields; an
 * unreadable one gives null and is copied to another key, so that nothing is lost. Most tests use
 * an in-memory store, while those about value types and locking work on real SQLite files.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/data/PrefsStore.h"
#include "game/flow/data/DataExtensions.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/SaveLoad.h"

namespace {

using Data::PlayerProgress;
using Data::SaveLoad;

// The full text of a fresh record, with no spaces, in a fixed key order and with 20 slots in each
// array. It is compared as a string, so a change of order, spacing or default value shows up. The
// random damage test also starts from it.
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
    // Keeps pointers to the two members above, so it is declared after them and destroyed before
    // them.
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
    // A missing key is not damage, so no copy is put aside either.
    EXPECT_FALSE(prefs->HasKey(SaveLoad::UnreadableKey));
}

TEST_F(ProgressTest, SavedRecordReadsBackEqual) {
    auto progress = std::make_unique<PlayerProgress>("Level 7");
    auto& data = progress->GameData;
    data.LevelNumber = 27;
    // A balance below zero is a legal value and must come back as it was, without repair to 0.
    data.GemsCount = -40;
    data.Sound = false;
    data.Skin.CurrentItem = 8;
    // The skin's purchases and the hat's ads get different slots and values, so a mix-up of items
    // or arrays would show.
    data.Skin.PurchasedItems[8] = 8;
    data.Hat.RevisedItemAds[3] = 2;
    // Moving the unique_ptr leaves the record itself in place, so data still refers to it while
    // the holder owns it.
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
    // Subscribers are not part of the saved text; a loaded record starts without them.
    EXPECT_FALSE(read.GemsCountChanged.HasSubscribers());
}

TEST(GameDataTest, ChangeGemsCountIsNeverClampedAndAnnouncesTheBalance) {
    Data::GameData data("Level 1");
    data.GemsCount = 20;
    std::vector<int> seen;
    data.GemsCountChanged.Subscribe([&](int balance) { seen.push_back(balance); });
    data.ChangeGemsCount(-30);
    EXPECT_EQ(data.GetGemsCount(), -10);
    // 20 - 30 gives -10: listeners receive the new balance, not the change of -30.
    EXPECT_EQ(seen, std::vector<int>{-10});
}

TEST(GameDataTest, ChangeGemsCountWithoutSubscribersOnlyChangesTheBalance) {
    Data::GameData data("Level 1");
    data.ChangeGemsCount(100);
    EXPECT_EQ(data.GetGemsCount(), 100);
}

// One stored text and the values expected after loading it. The name becomes part of the test's
// name, so it must be unique and made of letters, digits or underscores.
struct RepairCase {
    const char* name;
    std::string stored;
    const char* expectedLevel;
    int expectedLevelNumber;
    int expectedGems;
    int expectedSkinSlot8;
};

class ProgressRepairTest : public ProgressTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ProgressRepairTest, DamagedFieldsTakeNewProgressValuesAndKeepTheRest) {
    const RepairCase& c = GetParam();
    prefs->SetString("Progress", c.stored);
    // Created after the text is stored, so the count covers just the load.
    engine::LogCapture log;
    auto loaded = saveLoad.LoadProgress();
    ASSERT_NE(loaded, nullptr);
    const auto& d = loaded->GameData;
    EXPECT_EQ(d.Level, c.expectedLevel);
    EXPECT_EQ(d.LevelNumber, c.expectedLevelNumber);
    EXPECT_EQ(d.GemsCount, c.expectedGems);
    // Short, long and absent arrays alike come out with 20 slots, which makes reading slot 8 below
    // valid.
    EXPECT_EQ(d.Skin.PurchasedItems.size(), 20u);
    EXPECT_EQ(d.Skin.PurchasedItems[8], c.expectedSkinSlot8);
    // At least one, since the test does not fix how many warnings a record with several bad fields
    // gives.
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "The saved progress was repaired"), 1);
}

// Each field is judged alone. In LevelNumberOutOfRange, 99999999999 does not fit an int and
// becomes 1, while the level name and the 3 gems stay. In WrongTypes, 7 is no text, "five" no
// number and 12.5 no integer, so all three fall back to "Level 1", 1 and 0. ShortArrayIsPadded
// fills up with zeros; LongArrayIsCut drops the trailing fives and keeps the 8 in slot 8. The
// value -2147483649 is one below the smallest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressRepairTest,
    ::testing::Values(
        RepairCase{"MissingGems", R"({"GameData":{"Level":"Level 3","LevelNumber":5}})", "Level 3",
                   5, 0, 0},
        RepairCase{"WrongTypes",
                   R"({"GameData":{"Level":7,"LevelNumber":"five","GemsCount":12.5,"Sound":1}})",
                   "Level 1", 1, 0, 0},
        RepairCase{
            "ShortArrayIsPadded",
            R"({"GameData":{"Level":"Level 2","LevelNumber":2,"GemsCount":9,"Skin":{"CurrentItem":0,"PurchasedItems":[0,1],"RevisedItemAds":[]}}})",
            "Level 2", 2, 9, 0},
        RepairCase{
            "LongArrayIsCut",
            R"({"GameData":{"Level":"Level 2","LevelNumber":2,"GemsCount":9,"Skin":{"CurrentItem":8,"PurchasedItems":[0,0,0,0,0,0,0,0,8,0,0,0,0,0,0,0,0,0,0,0,5,5],"RevisedItemAds":[0]}}})",
            "Level 2", 2, 9, 8},
        RepairCase{"NoGameData", R"({"Other":1})", "Level 1", 1, 0, 0},
        RepairCase{"LevelNumberOutOfRange",
                   R"({"GameData":{"Level":"Level 2","LevelNumber":99999999999,"GemsCount":3}})",
                   "Level 2", 1, 3, 0},
        // Above 2^63 the parser keeps a number unsigned; read as signed it was -1.
        RepairCase{
            "GemsAboveTwoToThe63",
            R"({"GameData":{"Level":"Level 2","LevelNumber":2,"GemsCount":18446744073709551615}})",
            "Level 2", 2, 0, 0},
        RepairCase{"GemsBelowTheIntRange",
                   R"({"GameData":{"Level":"Level 2","LevelNumber":2,"GemsCount":-2147483649}})",
                   "Level 2", 2, 0, 0},
        // Names no scene file can have, or that reach outside the scenes folder.
        RepairCase{"LevelNameTooLong",
                   R"({"GameData":{"Level":")" + std::string(251, 'L') + R"(","LevelNumber":4}})",
                   "Level 1", 4, 0, 0},
        RepairCase{"LevelNameWithAFolder", R"({"GameData":{"Level":"../Init","LevelNumber":4}})",
                   "Level 1", 4, 0, 0},
        RepairCase{"LevelNameEmpty", R"({"GameData":{"Level":"","LevelNumber":4}})", "Level 1", 4,
                   0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, UnreadableTextIsKeptAsideAndANewProgressStarts) {
    // Breaks off inside a string, as a write that stopped halfway would.
    const std::string garbage = "{\"GameData\": {\"Level\": \"Lev";
    // 1e400 is beyond what a double can hold (about 1.8e308). This makes the whole text
    // unreadable, unlike an integer that is merely out of range, which is repaired as a single
    // field.
    const std::string overflow = R"({"GameData":{"Level":"Level 2","GemsCount":1e400}})";
    // Well-formed but nested 5000 levels deep. Such text has to be turned down as unreadable and
    // must not use up the stack.
    const std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The same idea with 3000 nested objects, under the key that the reader looks for.
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 3000; ++i) text += "{\"GameData\":";
        return text + "1" + std::string(3000, '}');
    }();
    // "[1,2,3]" and "42" are valid JSON, but neither is an object, so they count as unreadable and
    // not as damaged.
    for (const std::string& stored :
         {garbage, std::string("[1,2,3]"), std::string("42"), overflow, deep, deepObject}) {
        // Also removes the copy kept in the previous round; otherwise the next one would go to a
        // key with a suffix and the check below would find the old text.
        prefs->DeleteAll();
        prefs->SetString("Progress", stored);
        engine::LogCapture log;
        EXPECT_EQ(saveLoad.LoadProgress(), nullptr) << stored;
        EXPECT_EQ(prefs->GetString(SaveLoad::UnreadableKey), stored);
        EXPECT_EQ(prefs->GetString("Progress"), stored) << "the original stays until a save";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Progress.unreadable"), 1);
    }
}

// A value of another type than text (written by a tool, or another version) is no progress
// to play, but it is not lost either.
TEST(SaveLoadTest, AValueOfAnotherTypeIsKeptAsideAsText) {
    struct Case {
        const char* sql;
        // The blob x'7b00' is "{" followed by a zero byte. Its expected text is built with an
        // explicit length of 2, because a plain C string would end at the zero.
        std::string kept;
        const char* type;
    } cases[] = {{"42", "42", "integer"},
                 {"2.5", "2.5", "real"},
                 {"x'7b00'", std::string("{\0", 2), "blob"}};
    for (const auto& c : cases) {
        // Process id and type name keep test processes and rounds out of each other's folders.
        const auto dir = std::filesystem::temp_directory_path() /
                         ("saveload-" + std::to_string(::getpid()) + "-" + c.type);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto file = dir / "prefs.sqlite";
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            // The value column has no declared type, so SQLite stores 42 as an integer and 2.5 as
            // a real. In a TEXT column both would be turned into text and the case would be gone.
            const std::string sql =
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                "INSERT INTO prefs VALUES ('Progress', " +
                std::string(c.sql) + ");";
            ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the store opens the same file, so the two connections do not meet.
            sqlite3_close(db);
        }
        auto prefs = engine::PrefsStore::OpenFile(file);
        Infrastructure::Services::PersistentProgress holder;
        SaveLoad saveLoad{&holder, prefs.get()};
        engine::LogCapture log;
        EXPECT_EQ(saveLoad.LoadProgress(), nullptr) << c.type;
        EXPECT_EQ(prefs->GetString(SaveLoad::UnreadableKey), c.kept) << c.type;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string("stored as ") + c.type), 1);
        // The store lets go of the file before its folder is deleted.
        prefs.reset();
        std::filesystem::remove_all(dir);
    }
}

TEST_F(ProgressTest, AnEarlierKeptCopyIsNotWrittenOver) {
    prefs->SetString(SaveLoad::UnreadableKey, "older");
    prefs->SetString("Progress", "newer {");
    EXPECT_EQ(saveLoad.LoadProgress(), nullptr);
    EXPECT_EQ(prefs->GetString(SaveLoad::UnreadableKey), "older");
    // The first kept copy stays as it is, and the newer text goes under the same key with "-2"
    // added.
    EXPECT_EQ(prefs->GetString(std::string(SaveLoad::UnreadableKey) + "-2"), "newer {");
}

// The message names where the record went only once it is there; until then the record
// under "Progress" is not replaced, since the store writes in order.
TEST(SaveLoadTest, WhileTheCopyCannotBeWrittenTheMessageSaysSoAndTheRecordStays) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("saveload-lock-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "prefs.sqlite";
    auto prefs = engine::PrefsStore::OpenFile(file);
    // Stored before the lock below is taken, so the broken record is not held up by it.
    prefs->SetString("Progress", "{broken");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once. A plain BEGIN would wait for its first write,
    // and the store could still write its copy.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    Infrastructure::Services::PersistentProgress holder;
    SaveLoad saveLoad{&holder, prefs.get()};
    engine::LogCapture log;
    EXPECT_EQ(saveLoad.LoadProgress(), nullptr);
    // Neither message may claim too much: while the other connection holds the lock, the log must
    // not say that the copy is kept.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is kept under"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not written yet"), 1);
    holder.SetProgress(std::make_unique<PlayerProgress>("Level 1"));
    // Saves a new record while the lock still stands, so this write has to wait behind the copy of
    // the broken one.
    saveLoad.SaveProgress();

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // With the lock gone, the waiting writes go through: first the copy, then the new record.
    ASSERT_TRUE(prefs->RetryPendingWrites());
    // A second store reads from the file, so the checks show what was really written and not what
    // the first store holds in memory.
    auto reopened = engine::PrefsStore::OpenFile(file);
    EXPECT_EQ(reopened->GetString(SaveLoad::UnreadableKey), "{broken");
    EXPECT_EQ(reopened->GetString("Progress"), NewProgressText);
    prefs.reset();
    reopened.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Damaged records as a disk or a bad update might leave them: random cuts, byte flips and
// insertions of a valid record must never crash the reader nor yield a malformed record.
TEST_F(ProgressTest, RandomlyDamagedRecordsAlwaysReadAsAUsableRecord) {
    // The fixed seed makes each run produce the same 3000 records, so a failure can be repeated.
    std::mt19937 random(1234);
    const std::string valid = NewProgressText;
    // Made of JSON punctuation, digits and the letters of true, false and null, so that many edits
    // leave text that is nearly valid.
    const std::string noise = "{}[]\":,0123456789-eE.truefalsnul \\";
    for (int i = 0; i < 3000; ++i) {
        std::string text = valid;
        // One to four edits for each record.
        int edits = 1 + static_cast<int>(random() % 4);
        // The check for empty text matters because the next line takes a remainder by its size,
        // which must not be zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0:
                    // Removes one to eight characters; erase stops at the end of the string when
                    // fewer are left.
                    text.erase(at, 1 + random() % 8);
                    break;
                case 1:
                    text[at] = noise[random() % noise.size()];
                    break;
                default:
                    text.insert(at, 1, noise[random() % noise.size()]);
                    break;
            }
        }
        Data::ReadReport report;
        // Calls the reader directly, without a store. The report tells the two allowed outcomes
        // apart: unreadable with a null result, or a usable record.
        auto read = Data::DataExtensions::ToDeserialized<PlayerProgress>(text, &report);
        if (report.unreadable) {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        ASSERT_NE(read, nullptr) << text;
        // Damage can empty the level name, and the reader must then have put the new-progress name
        // in its place.
        EXPECT_FALSE(read->GameData.Level.empty()) << text;
        // Whatever was read writes back in the canonical form with full arrays.
        auto again = engine::Json::parse(Data::DataExtensions::ToJson(*read));
        for (const char* item : {"Skin", "Hat"})
            for (const char* slots : {"PurchasedItems", "RevisedItemAds"})
                ASSERT_EQ(again["GameData"][item][slots].size(), 20u) << text;
    }
}

}  // namespace
