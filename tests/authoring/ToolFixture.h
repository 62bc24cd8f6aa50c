#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "authoring/CommandScript.h"
#include "authoring/LevelTool.h"
#include "engine/data/Json.h"
#include "tests/support/TestEngine.h"

namespace authoring_test {

// A copy of the game's assets to edit, and the tool run on it in-process.
class ToolFixture : public ::testing::Test {
protected:
    struct Result {
        int status = 0;
        std::string out;
        std::string err;
    };

    void SetUp() override {
        ASSERT_FALSE(_temp.path().empty());
        std::filesystem::copy(SR_ASSETS_DIR, assets(), std::filesystem::copy_options::recursive);
        // The tool's cases edit a list of three small hand-written levels whose objects they
        // name; the game's own levels are built by the tool and change with the level design.
        std::vector<std::filesystem::path> levels;
        for (const auto& entry : std::filesystem::directory_iterator(assets() / "scenes"))
            if (entry.path().filename().string().starts_with("Level "))
                levels.push_back(entry.path());
        for (const auto& level : levels) std::filesystem::remove(level);
        for (const auto& entry : std::filesystem::directory_iterator(FixtureLevels()))
            std::filesystem::copy_file(entry.path(), assets() / "scenes" / entry.path().filename());
        Write(assets() / "StaticData" / "GameStaticData.json",
              R"({"InitScene": "Init", "Levels": ["Level 1", "Level 2", "Level 3"]})");
    }

    static std::filesystem::path FixtureLevels() {
        return std::filesystem::path(__FILE__).parent_path() / "fixtures";
    }
    std::filesystem::path assets() const { return _temp.path() / "assets"; }
    std::filesystem::path scene(const std::string& name) const {
        return assets() / "scenes" / (name + ".json");
    }

    // Runs the commands of `script` (one a line, as in a command file) on `sceneName`.
    Result Run(const std::string& sceneName, const std::string& script) {
        Authoring::LevelToolOptions options;
        options.assetsDir = assets();
        options.scene = sceneName;
        std::string error;
        EXPECT_TRUE(Authoring::ParseCommandScript(script, "test", options.commands, error))
            << error;
        std::ostringstream out, err;
        Result result;
        result.status = Authoring::LevelTool(std::move(options)).Run(out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    support::TempAssets _temp;
};

}  // namespace authoring_test
