#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "authoring/CommandScript.h"
#include "authoring/LevelTool.h"
#include "engine/data/Json.h"

namespace authoring_test {
namespace {

// The game's own level set, as shipped: every level of the list is built, checked, and
// together they keep the set's promises.
class LevelSetTest : public ::testing::Test {
protected:
    static std::filesystem::path Assets() { return SR_ASSETS_DIR; }
    static engine::Json ReadJson(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return engine::Json::parse(text.str());
    }
    static std::vector<std::string> Levels() {
        const auto data = ReadJson(Assets() / "StaticData" / "GameStaticData.json");
        std::vector<std::string> levels;
        for (const auto& name : data["Levels"]) levels.push_back(name.get<std::string>());
        return levels;
    }
    // The templates a level places, with how often.
    static std::map<std::string, int> Templates(const std::string& level) {
        std::map<std::string, int> used;
        auto scene = ReadJson(Assets() / "scenes" / (level + ".json"));
        for (const auto& object : scene["objects"])
            if (object.contains("template")) ++used[object["template"].get<std::string>()];
        return used;
    }
    static int Gems(const std::string& level) {
        auto scene = ReadJson(Assets() / "scenes" / (level + ".json"));
        for (const auto& object : scene["objects"])
            for (const auto& component : object.value("components", engine::Json::array()))
                if (component.value("type", "") == "LevelController")
                    return component.value("_levelGemsCount", 100);
        return -1;
    }
};

TEST_F(LevelSetTest, EveryLevelOfTheListIsBuiltFromItsCommandFileAndPassesCheck) {
    const auto levels = Levels();
    ASSERT_GE(levels.size(), 20u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(levels[i], "Level " + std::to_string(i + 1));
        EXPECT_TRUE(std::filesystem::exists(Assets() / "levels" / (levels[i] + ".txt")))
            << levels[i];
        Authoring::LevelToolOptions options;
        options.assetsDir = Assets();
        options.scene = levels[i];
        options.commands = {Authoring::ToolCommand{{"check"}, "test"}};
        std::ostringstream out, err;
        EXPECT_EQ(Authoring::LevelTool(std::move(options)).Run(out, err), 0)
            << levels[i] << "\n"
            << out.str() << err.str();
    }
}

TEST_F(LevelSetTest, TheSetHasEveryFamilyFourBossLevelsAndGrowingGems) {
    std::set<std::string> used;
    int bossLevels = 0, bossWithGloves = 0, previousGems = 0;
    std::string previousLook;
    for (const auto& level : Levels()) {
        auto templates = Templates(level);
        for (const auto& [name, count] : templates) used.insert(name);
        if (templates.contains("Boss")) {
            ++bossLevels;
            if (templates.contains("BoxingGloves")) ++bossWithGloves;
        }
        const int gems = Gems(level);
        EXPECT_GE(gems, previousGems) << level << " pays less than the level before";
        previousGems = gems;
        std::string look;
        for (const auto& [name, count] : templates)
            if (name.starts_with("Environment")) look = name;
        EXPECT_FALSE(look.empty()) << level << " has no environment look";
        EXPECT_NE(look, previousLook) << level << " repeats the look of the level before";
        previousLook = look;
    }
    EXPECT_GE(bossLevels, 4);
    EXPECT_GE(bossWithGloves, 1);
    EXPECT_GT(Gems(Levels().back()), Gems(Levels().front()));
    for (const char* family : {"BrickWall",
                               "Plonko",
                               "PlonkoGold",
                               "EmojiObstacles",
                               "Beam",
                               "BeamLong",
                               "Water",
                               "Cannon",
                               "BoxingGloves",
                               "Fan",
                               "Abyss",
                               "Spikes",
                               "BarrierElement",
                               "Stairs",
                               "FreezeControl",
                               "MovingObstacle",
                               "TrackHeavy",
                               "TrackLight",
                               "SpeedBooster",
                               "InvincibilityBooster",
                               "Boss",
                               "BossControlTrigger",
                               "Gift"})
        EXPECT_TRUE(used.contains(family)) << "no level uses " << family;
}

TEST_F(LevelSetTest, EveryLevelPrizeOfTheCatalogueFallsOnALevelOfTheSet) {
    const auto levels = Levels();
    auto catalogue = ReadJson(Assets() / "StaticData" / "PlayerStaticData.json");
    int prizes = 0;
    for (const char* list : {"_skins", "_hats"})
        for (const auto& item : catalogue[list])
            if (item.value("_purchaseType", "") == "ForLevel") {
                ++prizes;
                const int level = item.value("_price", 0);
                EXPECT_GE(level, 1);
                EXPECT_LE(level, static_cast<int>(levels.size())) << "a prize beyond the set";
            }
    EXPECT_GT(prizes, 0);
}

}  // namespace
}  // namespace authoring_test
