/*
 * Checks the local analytics service through the files it uses: a remote configuration it reads
 * and an SQLite log it writes. After Initialize, the configuration is read in the next frame and
 * subscribers are notified; later polls pick up changes to the file. Events are accepted only
 * after the start and go to a store that falls back to memory when its file cannot be used. Tests
 * write the files directly and advance simulated time to let the polls happen.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "game/toolkit/ads/GameAnalyticsRemoteConfig.h"
#include "game/toolkit/sdk/AnalyticsStore.h"
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"
#include "tests/game/toolkit/ToolkitFixture.h"

namespace toolkittest {
namespace {

using Runtime::Sdk::AnalyticsStore;
using Runtime::Sdk::LocalAnalyticsSdk;
using Runtime::Sdk::StoredAnalyticsEvent;

class LocalAnalyticsSdkTest : public ToolkitTest {
protected:
    // The reference cast throws std::bad_cast if the host holds a different analytics service.
    LocalAnalyticsSdk& Sdk() { return dynamic_cast<LocalAnalyticsSdk&>(ToolkitHost::Analytics()); }
    void WriteRemote(const std::string& text) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next poll sees the complete text. Truncating makes each call replace the whole file.
        std::ofstream(dataDir / "remote_config.json", std::ios::trunc) << text;
    }
    void CountUpdates() {
        // Counts from the moment of subscribing, so tests call this before Initialize to catch the
        // first notification too.
        Sdk().OnRemoteConfigsUpdatedEvent().Subscribe([this] { ++updates; });
    }
    int updates = 0;
};

TEST_F(LocalAnalyticsSdkTest, RemoteValuesArriveAfterTheStartWithTheNotification) {
    WriteRemote(R"({"configs": {"inters_cd": "45", "inters_level": 3}, "abTestingId": "ab-7"})");
    CountUpdates();
    Sdk().Initialize();
    EXPECT_EQ(updates, 0);
    // Until the first frame after the start the caller's default is returned, so early readers get
    // 30 and must ask again after the notification.
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "30");  // not yet
    Tick();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Sdk().IsRemoteConfigsReady());
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "45");
    // The file holds the bare number 3, but values are handed out as text whether or not they were
    // quoted.
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_level", "2"), "3");
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("absent", "d"), "d");
    EXPECT_EQ(Sdk().GetABTestingId(), "ab-7");
    TickSeconds(3.0f);
    EXPECT_EQ(updates, 1);  // nothing changed
}

// The poll looks at the file's stamp; the text is read only when the stamp changed, so the
// game thread does not read the whole file every second.
TEST_F(LocalAnalyticsSdkTest, AFileWhoseStampDidNotChangeIsNotReadAgain) {
    WriteRemote(R"({"configs": {"inters_cd": "45"}})");
    Sdk().Initialize();
    Tick();
    const auto file = dataDir / "remote_config.json";
    const auto stamp = std::filesystem::last_write_time(file);
    WriteRemote(R"({"configs": {"inters_cd": "99"}})");  // same size
    // The rewrite changed the stamp, so it is put back before any time passes. With size and stamp
    // both equal, the polls of the next 2.5 s must leave the old 45 in place.
    std::filesystem::last_write_time(file, stamp);
    TickSeconds(2.5f);
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "45");
    // One second later is enough to count as a change, which also proves that the 99 was in the
    // file all along and had merely not been read.
    std::filesystem::last_write_time(file, stamp + std::chrono::seconds(1));
    TickSeconds(1.5f);
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "99");
}

// The two limits are 2^64 - 1 and -2^63, and no single 64-bit integer type holds both. Keeping the
// text avoids a wrapped value such as -1.
TEST(RemoteConfigTest, WholeNumbersOfAnySizeAreKeptAsTheirText) {
    const auto config = LocalAnalyticsSdk::ParseRemoteConfig(
        R"({"configs": {"big": 18446744073709551615, "small": -9223372036854775808, "t": "x"}})",
        "remote.json");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->values.at("big"), "18446744073709551615");  // not -1
    EXPECT_EQ(config->values.at("small"), "-9223372036854775808");
    EXPECT_EQ(config->values.at("t"), "x");
}

TEST(RemoteConfigTest, NumbersThatOverflowOrDeepNestingAreOneErrorNamingTheFieldAndTheFile) {
    struct Case {
        std::string text;
        const char* said;
    } cases[] = {
        {R"({"configs": {"inters_cd": 1e400}})", "field configs.inters_cd: number overflow"},
        {std::string(3000, '[') + std::string(3000, ']'), "nested deeper than 128 levels"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so the counts of one cover only its own parse.
        engine::LogCapture log;
        EXPECT_FALSE(LocalAnalyticsSdk::ParseRemoteConfig(c.text, "remote.json"));
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "remote.json"), 1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.said), 1) << c.said;
    }
}

TEST_F(LocalAnalyticsSdkTest, AChangedFileIsReadAgainAndABrokenOneKeepsThePreviousValues) {
    WriteRemote(R"({"configs": {"inters_cd": "45"}})");
    CountUpdates();
    Sdk().Initialize();
    Tick();
    WriteRemote(R"({"configs": {"inters_cd": "60"}})");
    TickSeconds(1.5f);
    // The first read gave one notification and the changed file the second.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "60");

    // Cut off in the middle of the object, as when a file is caught half written. The parse fails
    // as a whole, so there is no notification and 60 stays in force.
    WriteRemote(R"({"configs": {"inters_cd": )");
    TickSeconds(1.5f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "60");
    EXPECT_EQ(GameLogCount(engine::LogLevel::Error, "remote_config.json"), 1);
    TickSeconds(3.0f);
    EXPECT_EQ(GameLogCount(engine::LogLevel::Error, "remote_config.json"), 1);  // once per change

    WriteRemote(R"({"configs": {"inters_cd": true, "inters_level": "5"}})");
    TickSeconds(1.5f);
    // This file parses, so it replaces the old values and notifies. Only the field with the wrong
    // type is left out, so the default of 30 comes back instead of the earlier 60: values are not
    // merged across files.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "30");
    EXPECT_EQ(GameLogCount(engine::LogLevel::Error, "field \"configs.inters_cd\": expected"), 1);
}

TEST_F(LocalAnalyticsSdkTest, WithoutAFileTheNotificationStillComesWithTheDefaults) {
    CountUpdates();
    Sdk().Initialize();
    Tick();
    // Code that waits for the notification before reading its settings is thus not stuck when
    // there is no file.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Sdk().GetRemoteConfigsValueAsString("inters_cd", "30"), "30");
}

TEST_F(LocalAnalyticsSdkTest, TestingIdsAreSettable) {
    Sdk().SetABTestingIds("group-a", "variant-2");
    EXPECT_EQ(Sdk().GetABTestingId(), "group-a");
    EXPECT_EQ(Sdk().GetABTestingVariantId(), "variant-2");
}

TEST_F(LocalAnalyticsSdkTest, TheRemoteHandlerRetunesThePacingThroughTheService) {
    WriteRemote(R"({"configs": {"inters_cd": "45"}})");
    // Set before the handler is built, because its constructor already reports both ids.
    Sdk().SetABTestingIds("ab", "v1");
    Runtime::GameAnalyticsRemoteConfig handler;
    EXPECT_EQ(Messages().back(), " GA ABTesting_Id: abGA ABTesting_Variant_Id: v1");
    int updates = 0;
    // Counts through the handler, not through the service as CountUpdates does, so it shows that
    // the handler passes the service's notification on.
    handler.RegisterUpdate([&] { ++updates; });
    EXPECT_EQ(handler.GetValue("inters_cd", "30"), "30");
    EXPECT_EQ(Messages().back(),
              "GA_RemoteConfig Handler tried to get name = inters_cd with defaul value = 30");
    Sdk().Initialize();
    Tick();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(handler.GetValue("inters_cd", "30"), "45");
}

TEST_F(LocalAnalyticsSdkTest, EventsSurviveInTheFileAndAreDroppedBeforeTheStart) {
    // An event sent before the start is counted as dropped and never stored, so the log below
    // holds two events, not three.
    Sdk().NewDesignEvent("early", {}, false);
    EXPECT_EQ(Sdk().DroppedEvents(), 1);
    Sdk().Initialize();
    Sdk().NewProgressionEvent(Runtime::Sdk::AnalyticsProgressionStatus::Start, "World", "1",
                              "Phase", {{"level_number", 1}}, false);
    Sdk().NewAdEvent(2, Runtime::Sdk::AnalyticsAdType::RewardedVideo, "max", "multiplay_gems");
    EXPECT_TRUE(Sdk().IsStorePersistent());
    // Copied out before the reset, so it can be compared with what a newly opened store reads from
    // the file.
    const auto inMemory = Sdk().StoredEvents();
    ToolkitHost::ResetProcessState();  // a new run reads the same file
    AnalyticsStore reopened(dataDir / "analytics.sqlite");
    EXPECT_EQ(reopened.ReadAll(), inMemory);
    ASSERT_EQ(inMemory.size(), 2u);
    EXPECT_EQ(inMemory[1].Category, "ad");
    EXPECT_EQ(inMemory[1].Fields,
              (Runtime::Sdk::AnalyticsFields{{"ad_type", std::string("RewardedVideo")},
                                             {"ad_sdk_name", std::string("max")},
                                             {"ad_placement", std::string("multiplay_gems")}}));
}

TEST_F(LocalAnalyticsSdkTest, AFileThatIsNotOursIsLeftAloneAndEventsStayInMemory) {
    const auto file = dataDir / "analytics.sqlite";
    std::ofstream(file, std::ios::binary) << "this is not a database, it is somebody's notes";
    AnalyticsStore store(file);
    // The file is not an SQLite database, so the store reports one error naming it and works from
    // memory instead of overwriting it.
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(GameLogCount(engine::LogLevel::Error, file.string()), 1);
    StoredAnalyticsEvent event;
    event.Category = "design";
    event.Name = "x";
    event.RecordedAt = "now";
    store.Add(event);
    EXPECT_EQ(store.ReadAll().size(), 1u);
    std::ifstream in(file);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "this is not a database, it is somebody's notes");
}

// Another process holding the log: the event waits in memory (one warning) instead of the
// frame waiting seconds for the lock, and is written, in order, once the lock is gone.
TEST_F(LocalAnalyticsSdkTest, ALockedLogKeepsEventsInOrderForALaterFrame) {
    const auto file = dataDir / "analytics.sqlite";
    AnalyticsStore store(file);
    ASSERT_TRUE(store.IsPersistent());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write, so the
    // store's own writes are blocked from here on.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    StoredAnalyticsEvent first;
    first.Category = "design";
    first.Name = "first";
    StoredAnalyticsEvent second = first;
    second.Name = "second";
    store.Add(first);
    store.Add(second);
    // The second event has to queue behind the first, or the order in the file could change. The
    // warning is given once, not per event.
    EXPECT_EQ(store.PendingCount(), 2u);
    EXPECT_EQ(GameLogCount(engine::LogLevel::Warning, "kept in memory"), 1);
    // Reading includes the waiting events, so callers see the full list even while nothing can be
    // written.
    EXPECT_EQ(store.ReadAll(), (std::vector<StoredAnalyticsEvent>{first, second}));

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Once the lock is released, Flush reports success. The second store reads only what reached
    // the file, which confirms that both events were written and in order.
    EXPECT_TRUE(store.Flush());
    AnalyticsStore reopened(file);
    EXPECT_EQ(reopened.ReadAll(), (std::vector<StoredAnalyticsEvent>{first, second}));
}

}  // namespace
}  // namespace toolkittest
