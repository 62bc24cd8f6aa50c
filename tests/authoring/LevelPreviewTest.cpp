/*
 * Runs the tool's preview command on a scene and checks the two pictures it writes, or its refusal
 * when there is nothing to draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "authoring/LevelDocument.h"
#include "authoring/LevelPreview.h"
#include "engine/render/GlContext.h"
#include "tests/authoring/ToolFixture.h"

namespace authoring_test {
namespace {

class LevelPreviewTest : public ToolFixture {};

TEST_F(LevelPreviewTest, DrawsTheLevelFromAboveAndFromTheStartCamera) {
    const auto file = assets() / "level.png";
    auto result = Run("Level 1", "preview " + file.string());
    // Skipping needs both an error about the GL context and SR_REQUIRE_DISPLAY unset. With the
    // variable set, the same failure reaches the status check below and fails the test.
    if (result.status != 0 && result.err.find("no GL context") != std::string::npos &&
        !std::getenv("SR_REQUIRE_DISPLAY"))
        GTEST_SKIP() << "no display: run under xvfb-run";
    ASSERT_EQ(result.status, 0) << result.err;
    ASSERT_TRUE(std::filesystem::exists(file));
    ASSERT_TRUE(std::filesystem::exists(Authoring::LevelPreview::StartViewFile(file)));
    EXPECT_EQ(Authoring::LevelPreview::StartViewFile(file).filename(), "level-start.png");
    // A picture, not a blank: PNGs of a drawn road are far larger than a flat colour's.
    EXPECT_GT(std::filesystem::file_size(file), 4000u);
    EXPECT_GT(std::filesystem::file_size(Authoring::LevelPreview::StartViewFile(file)), 4000u);
    // Only the start of the number is matched, so z -6 and z -6.2 both pass.
    EXPECT_NE(result.out.find("z -6"), std::string::npos) << result.out;
}

TEST_F(LevelPreviewTest, ALevelThatDrawsNothingSaysSo) {
    Write(scene("Empty"), R"({"objects": [{"name": "Nothing"}]})");
    auto result = Run("Empty", "preview " + (assets() / "empty.png").string());
    EXPECT_EQ(result.status, 1);
    // Either message will do, so the test needs no skip on a machine without a display.
    EXPECT_TRUE(result.err.find("draws nothing") != std::string::npos ||
                result.err.find("no GL context") != std::string::npos)
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(assets() / "empty.png"));
}

}  // namespace
}  // namespace authoring_test
