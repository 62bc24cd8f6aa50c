/*
 * Holds the shipped level list, scene files and look templates to rules that span the whole set.
 * LevelSetTest reads the list from the static data and parses each level's scene as plain JSON;
 * only the check test runs the level tool. The list's order matters, because gems and looks are
 * compared between neighbours. LookTemplatesTest works on templates loaded by a test engine
 * instead, and compares their meshes and materials. The loops that could pass by finding nothing
 * end with a count, so an empty search fails too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "authoring/CommandScript.h"
#include "authoring/LevelTool.h"
#include "engine/core/GameObject.h"
#include "engine/data/Json.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/TemplateLibrary.h"
#include "tests/support/TestEngine.h"

namespace authoring_test {
namespace {

// The game's own level set, as shipped: every level of the list is built, checked, and
// together they keep the set's promises.
class LevelSetTest : public ::testing::Test {
protected:
    // The directory is fixed at compile time by SR_ASSETS_DIR and is used directly, with no copy
    // made for the test. A test added here should therefore only read from it.
    static std::filesystem::path Assets() { return SR_ASSETS_DIR; }
    // A file that cannot be opened gives an empty text, and that is what parse receives.
    static engine::Json ReadJson(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return engine::Json::parse(text.str());
    }
    // Names come back in the order of the list, which the tests that compare a level with the one
    // before it depend on.
    static std::vector<std::string> Levels() {
        const auto data = ReadJson(Assets() / "StaticData" / "GameStaticData.json");
        std::vector<std::string> levels;
        for (const auto& name : data["Levels"]) levels.push_back(name.get<std::string>());
        return levels;
    }
    // The templates a level places, with how often.
    static std::map<std::string, int> Templates(const std::string& level) {
        // Only the scene's top-level objects are counted. A template nested in another object's
        // children, such as a module under the road, does not appear here.
        std::map<std::string, int> used;
        auto scene = ReadJson(Assets() / "scenes" / (level + ".json"));
        for (const auto& object : scene["objects"])
            if (object.contains("template")) ++used[object["template"].get<std::string>()];
        return used;
    }
    // The amount comes from the first LevelController found on a top-level object. A controller
    // that does not state _levelGemsCount counts as 100.
    static int Gems(const std::string& level) {
        auto scene = ReadJson(Assets() / "scenes" / (level + ".json"));
        for (const auto& object : scene["objects"])
            for (const auto& component : object.value("components", engine::Json::array()))
                if (component.value("type", "") == "LevelController")
                    return component.value("_levelGemsCount", 100);
        // No controller at all. As the running amount starts at 0, a first level without a
        // controller fails the growth check instead of passing as a level that pays nothing.
        return -1;
    }
};

TEST_F(LevelSetTest, EveryLevelOfTheListIsBuiltFromItsCommandFileAndPassesCheck) {
    const auto levels = Levels();
    ASSERT_GE(levels.size(), 20u);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Names are tied to places: index 0 must be "Level 1", index 1 "Level 2". A gap, a swap or
        // a duplicate in the list fails here.
        EXPECT_EQ(levels[i], "Level " + std::to_string(i + 1));
        EXPECT_TRUE(std::filesystem::exists(Assets() / "levels" / (levels[i] + ".txt")))
            << levels[i];
        // The options are built afresh for each level because Run's tool takes them by move. With
        // check as the only command, the status is the verdict on the scene as it is stored.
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
    // The set gathers template names over all levels, while the map inside the loop belongs to a
    // single level.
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
        // Equal amounts are allowed between neighbours, and the comparison of last with first
        // after the loop rules out a list that never grows. Amounts of 100, 100, 120 pass both;
        // 100, 100, 100 pass here and fail there.
        EXPECT_GE(gems, previousGems) << level << " pays less than the level before";
        previousGems = gems;
        // The map is sorted by name, so if a level placed two environments the alphabetically last
        // one would count as its look.
        std::string look;
        for (const auto& [name, count] : templates)
            if (name.starts_with("Environment")) look = name;
        EXPECT_FALSE(look.empty()) << level << " has no environment look";
        // The look before the first level is empty, so the first level passes as soon as it has
        // any look.
        EXPECT_NE(look, previousLook) << level << " repeats the look of the level before";
        previousLook = look;
    }
    EXPECT_GE(bossLevels, 4);
    EXPECT_GE(bossWithGloves, 1);
    EXPECT_GT(Gems(Levels().back()), Gems(Levels().front()));
    // One use in one level is enough for a family, but it has to be a top-level object, since that
    // is all Templates sees.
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
                // For an item bought "ForLevel" the price is a level number counted from 1. In a
                // set of 20 levels, 20 passes and 21 fails; an item without a price reads as 0 and
                // fails the lower bound.
                const int level = item.value("_price", 0);
                EXPECT_GE(level, 1);
                EXPECT_LE(level, static_cast<int>(levels.size())) << "a prize beyond the set";
            }
    EXPECT_GT(prizes, 0);
}

// The look a level is dressed in: its scenery's name, with "Boss" before it on a boss level
// ("BossDusk"), as the road templates of the look are named.
std::string LookOf(const engine::Json& scene) {
    // The boss flag is joined on only after the loop, so it does not matter whether the boss or
    // the scenery comes first in the file.
    std::string look;
    bool boss = false;
    for (const auto& object : scene["objects"]) {
        const std::string name = object.value("template", "");
        // Cutting the prefix from "EnvironmentDusk" leaves "Dusk". Scenery called just
        // "Environment" leaves an empty look.
        if (name.starts_with("Environment")) look = name.substr(std::string("Environment").size());
        if (name == "Boss") boss = true;
    }
    return (boss ? "Boss" : "") + look;
}

TEST_F(LevelSetTest, EveryLevelRunsOnItsOwnLooksRoadFromTheStartModuleToTheFinish) {
    for (const auto& level : Levels()) {
        const auto scene = ReadJson(Assets() / "scenes" / (level + ".json"));
        const std::string look = LookOf(scene);
        ASSERT_FALSE(look.empty()) << level;
        int modules = 0;
        for (const auto& object : scene["objects"]) {
            // Template instances are known by their template, objects written out in full by their
            // name.
            const std::string name = object.value("template", object.value("name", ""));
            if (name.starts_with("Finish")) {
                EXPECT_EQ(name, "Finish" + look) << level;
            }
            // The finish is checked above this line because everything but the road is skipped
            // from here on.
            if (object.value("name", "") != "Road") continue;
            for (const auto& component : object.value("components", engine::Json::array())) {
                if (component.value("type", "") == "RoadConstruction") {
                    // This field names the template for modules added later, so it has to follow
                    // the look just like the modules already laid.
                    EXPECT_EQ(component["_roadModuleTemplate"].value("template", ""),
                              "RoadModule" + look)
                        << level << ": AddModule would lay another look's module";
                }
            }
            const auto& children = object["children"];
            // This has to stop the test, since the next line takes the first child.
            ASSERT_FALSE(children.empty()) << level;
            EXPECT_EQ(children.front().value("template", ""), "RoadModuleStart" + look) << level;
            for (const auto& module : children) {
                const std::string kind = module.value("template", "");
                // The middle of the name is left open, so "RoadModuleStartDusk" and
                // "RoadModuleFreeDusk" both fit the look "Dusk". On a boss level the ending must
                // be the whole "BossDusk".
                EXPECT_TRUE(kind.starts_with("RoadModule") && kind.ends_with(look))
                    << level << ": a " << kind << " on a road of the look " << look;
                ++modules;
            }
        }
        // The start module alone is not a road. A scene without any object called Road fails here
        // as well, because the count stays 0.
        EXPECT_GT(modules, 1) << level;
    }
}

// A boss's size trigger is marked over the boss's lane, red where the boss grows and blue
// where it shrinks: a mark that says the opposite of what the boss does misleads the race.
TEST_F(LevelSetTest, BossTriggerMarksLieInTheBossLaneAndTellGrowFromShrink) {
    int marks = 0;
    for (const auto& level : Levels()) {
        const auto scene = ReadJson(Assets() / "scenes" / (level + ".json"));
        float bossX = 0;
        // The pointers lead into this level's parsed scene, which outlives them within the loop
        // body. Sorting moves the pairs and leaves the scene untouched.
        std::vector<std::pair<float, const engine::Json*>> triggers;
        for (const auto& object : scene["objects"]) {
            const std::string name = object.value("template", "");
            const auto position = object.value("position", engine::Json::array({0, 0, 0}));
            if (name == "Boss") bossX = position[0].get<float>();
            if (name == "BossControlTrigger")
                triggers.emplace_back(position[2].get<float>(), &object);
        }
        // Each trigger is judged against the size left by the one before it along z, so the order
        // in the file must not matter.
        std::sort(triggers.begin(), triggers.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        float size = 0.18f;  // the size control's default, where the boss starts
        for (const auto& [z, trigger] : triggers) {
            // A trigger that does not override _value counts as 1.0.
            const float value = trigger->value("fields", engine::Json::object())
                                    .value("BossControlTrigger", engine::Json::object())
                                    .value("_value", 1.0f);
            const auto mark = trigger->value("overrides", engine::Json::object())
                                  .value("Mark", engine::Json::object());
            const std::string material =
                mark.value("MeshRenderer", engine::Json::object()).value("_material", "");
            const std::string where = level + " trigger at z " + std::to_string(z);
            // From 0.18, a trigger of 0.5 must be marked as growing, and a following one of 0.3 as
            // shrinking, although 0.3 is still above the starting size. An equal value counts as
            // shrinking.
            EXPECT_EQ(material,
                      value > size ? "materials/BossMarkGrow" : "materials/BossMarkShrink")
                << where;
            ASSERT_TRUE(mark.contains("position")) << where;
            // The product is positive only when both x values have the same sign, so the mark must
            // lie on the boss's side of the middle. A boss at x 0, or no boss at all, fails.
            EXPECT_GT(mark["position"][0].get<float>() * bossX, 0.0f) << where;
            size = value;
            ++marks;
        }
    }
    EXPECT_GT(marks, 0);
}

// The look templates as the game loads them: each look is its own on the road itself, and
// dressing the road costs only a few more batches (mesh and material pairs) than the plain
// road and finish, since a software rasteriser pays for every draw.
class LookTemplatesTest : public ::testing::Test {
protected:
    using Batches = std::set<std::pair<int, const engine::Material*>>;

    // Walks the object and everything below it into one shared set. Materials are told apart by
    // address, so a mesh and material pair used by many parts counts once.
    void Collect(engine::GameObject& object, Batches& batches) {
        for (const auto& c : object.components())
            if (auto* renderer = dynamic_cast<engine::MeshRenderer*>(c.get()))
                batches.insert({static_cast<int>(renderer->mesh()), renderer->material().get()});
        for (const auto& child : object.children()) Collect(*child, batches);
    }
    // Unites the batches of the three road modules and the finish for one look; an empty suffix
    // gives the plain road to compare with.
    Batches Of(const std::string& suffix) {
        Batches batches;
        for (const char* base : {"RoadModule", "RoadModuleFree", "RoadModuleStart", "Finish"}) {
            std::string name = base;
            // "RoadModuleBossDusk", "RoadModuleFreeBossDusk", "FinishBossDusk"
            name += suffix;
            engine::GameObject* prototype = _engine->templates().Get(name);
            // A missing template is recorded as a failure, and the remaining ones are still
            // collected.
            EXPECT_NE(prototype, nullptr) << name;
            if (prototype) Collect(*prototype, batches);
        }
        return batches;
    }
    // Gives null when the template, the part or its renderer is missing, so the caller has to
    // check before reading colours.
    const engine::Material* Part(const std::string& name, const std::string& path) {
        engine::GameObject* prototype = _engine->templates().Get(name);
        if (!prototype) return nullptr;
        engine::Transform* part = prototype->transform().Find(path);
        auto* renderer = part ? part->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
        return renderer ? renderer->material().get() : nullptr;
    }

    // Both colours of the pattern: two looks may share one of them (a white kerb) but not both.
    static bool SameColours(const engine::Material& a, const engine::Material& b) {
        // Alpha is left out: colours that differ only in transparency count as the same.
        auto same = [](const engine::Color& x, const engine::Color& y) {
            return x.r == y.r && x.g == y.g && x.b == y.b;
        };
        // Without a texture on the first material its second colour is ignored, and equal base
        // colours alone make the two the same.
        return same(a.BaseColor, b.BaseColor) &&
               (a.Texture == engine::TextureKind::None || same(a.SecondColor, b.SecondColor));
    }

    support::TestEngine _engine;
};

TEST_F(LookTemplatesTest, EachLookHasItsOwnRoadColoursAndAddsAtMostFourBatches) {
    const std::size_t plain = Of("").size();
    struct Piece {
        const char* template_;
        const char* path;
    };
    // The Boss entry stands for the boss version of every look; its name is taken apart in the
    // loop below.
    const Piece parts[] = {{"RoadModule", "Surface"},    {"RoadModule", "EdgeL"},
                           {"RoadModule", "RailR"},      {"RoadModuleStart", "Surface"},
                           {"Finish", "Arch/Pad"},       {"Finish", "Arch/Banner"},
                           {"RoadModuleBoss", "Surface"}};
    const std::vector<std::string> looks = {"Meadow", "Lagoon", "Dusk"};
    for (const auto& look : looks) {
        // The limit is on the total over the four templates: if the plain set had 10 batches, a
        // look could have up to 14.
        EXPECT_LE(Of(look).size(), plain + 4) << look;
        EXPECT_LE(Of("Boss" + look).size(), plain + 4) << "Boss" << look;
    }
    for (const auto& part : parts) {
        std::string base = part.template_;
        const bool boss = base.ends_with("Boss");
        // "RoadModuleBoss" is cut back to "RoadModule", and "Boss" goes in again before the look
        // to give "RoadModuleBossDusk". The plain piece it is compared with is thus the ordinary
        // RoadModule.
        if (boss) base.resize(base.size() - 4);
        std::vector<const engine::Material*> colours;
        for (const auto& look : looks) {
            const auto* material = Part(base + (boss ? "Boss" : "") + look, part.path);
            ASSERT_NE(material, nullptr) << base << look << "/" << part.path;
            EXPECT_NE(material, Part(base, part.path)) << look << " keeps the plain " << part.path;
            colours.push_back(material);
        }
        // Every pair is compared once: for three looks that is Meadow with Lagoon, Meadow with
        // Dusk, and Lagoon with Dusk.
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j)
                EXPECT_FALSE(SameColours(*colours[i], *colours[j]))
                    << looks[i] << " and " << looks[j] << " share the colours of " << base << "/"
                    << part.path;
    }
}

}  // namespace
}  // namespace authoring_test
