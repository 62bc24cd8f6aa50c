/*
 * Checks that a bitmap written as PNG leaves a file with content, and that a refused write returns
 * false and logs one error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/LogCapture.h"
#include "engine/render/Bitmap.h"

namespace {

engine::Bitmap Small() {
    engine::Bitmap image;
    image.Width = 4;
    image.Height = 2;
    image.Pixels.assign(4 * 2 * 4, 200);
    return image;
}

TEST(BitmapTest, AWrittenPngIsAWholeFile) {
    // The process id keeps test programs running side by side from sharing a file.
    const auto file =
        std::filesystem::temp_directory_path() / ("bitmap-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(Small().WritePng(file));
    // A PNG signature alone takes 8 bytes.
    EXPECT_GT(std::filesystem::file_size(file), 8u);
    std::filesystem::remove(file);
}

// A full disk used to leave an empty file and report success.
TEST(BitmapTest, AFullDiskIsAFailureWithOneLine) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    engine::LogCapture log;
    // This device can be opened, but every write to it fails for lack of space.
    EXPECT_FALSE(Small().WritePng("/dev/full"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Screenshot /dev/full: writing the file failed"),
              1);
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

}  // namespace
