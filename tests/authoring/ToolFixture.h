#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
