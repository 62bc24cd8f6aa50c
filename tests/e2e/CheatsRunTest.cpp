/*
 * Checks the progress record a cheats run saved to its prefs database: every skin and hat in the
 * game's catalogue must be marked as purchased.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/PrefsStore.h"
#include "engine/runtime/Resources.h"
#include "game/shop/PlayerStaticData.h"
#include "tests/support/TestEngine.h"

namespace {

// Run by CTest after `runner --cheats` pressed "Unlock all" (tests/e2e/cheats.cmake), which
// names the run's data folder; skipped when run on its own.
TEST(CheatsRun, UnlockAllOwnsEveryItemInTheSavedRecord) {
    const char* dir = std::getenv("SR_CHEATS_DATA_DIR");
    if (!dir) GTEST_SKIP() << "needs the runner's cheats run first";
    auto prefs = engine::PrefsStore::OpenFile(std::filesystem::path(dir) / "prefs.sqlite");
    ASSERT_TRUE(prefs->HasKey("Progress"));
    const auto record = nlohmann::json::parse(prefs->GetString("Progress", ""));

    support::TestEngine t;
    auto catalogue =
        t->resources().Load<StaticData::PlayerStaticData>("StaticData/PlayerStaticData");
    // With no skins the loop below would pass without checking one.
    ASSERT_FALSE(catalogue->Skins().empty());
    const auto& skins = record["GameData"]["Skin"]["PurchasedItems"];
    const auto& hats = record["GameData"]["Hat"]["PurchasedItems"];
    for (const auto& skin : catalogue->Skins()) {
        // The saved list is indexed by type number and an owned entry holds its own index, so type
        // 3 needs a 3 at position 3. A list that is too short makes at() throw, which fails the
        // test.
        const int type = static_cast<int>(skin.TypeSkin());
        EXPECT_EQ(skins.at(type).get<int>(), type) << "skin " << type;
    }
    for (const auto& hat : catalogue->Hats()) {
        const int type = static_cast<int>(hat.TypeHat());
        EXPECT_EQ(hats.at(type).get<int>(), type) << "hat " << type;
    }
}

}  // namespace
