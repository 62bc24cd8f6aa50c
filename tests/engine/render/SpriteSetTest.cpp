#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LogCapture.h"
#include "engine/render/Bitmap.h"
#include "engine/render/SpriteSet.h"
#include "tests/engine/render/GlTestContext.h"

namespace engine {
namespace {

// A sprite folder of two pictures (one in a subfolder) and a file that is not a picture.
class SpriteSetAhead : public ::testing::Test {
protected:
    void SetUp() override {
        SR_REQUIRE_GL();
        folder = std::filesystem::temp_directory_path() /
                 ("sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "icons");
        Bitmap picture;
        picture.Width = picture.Height = 2;
        picture.Pixels.assign(2 * 2 * 4, 200);
        ASSERT_TRUE(picture.WritePng(folder / "icons" / "Hat.png"));
        ASSERT_TRUE(picture.WritePng(folder / "Gem.png"));
        std::ofstream(folder / "notes.txt") << "not a picture";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // With the files gone, only what was loaded before still reads as a picture.
    static bool Loaded(SpriteSet& sprites, const std::string& name) {
        LogCapture quiet;
        return sprites.Get(name).Kind == SpriteSet::Shape::Picture;
    }

    std::filesystem::path folder;
};

TEST_F(SpriteSetAhead, EachCallLoadsOnePictureOfTheFolderUntilAllAreLoaded) {
    SpriteSet sprites(folder);
    sprites.LoadAheadOne();
    sprites.LoadAheadOne();
    sprites.LoadAheadOne();  // nothing is left: no other file is taken for a picture
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(Loaded(sprites, "icons/Hat"));
    EXPECT_TRUE(Loaded(sprites, "Gem"));
    EXPECT_FALSE(Loaded(sprites, "notes"));
}

TEST_F(SpriteSetAhead, APictureAlreadyAskedForIsNotLoadedAgainAndTheNextOneIs) {
    SpriteSet sprites(folder);
    const unsigned gem = sprites.Get("Gem").Texture;
    ASSERT_NE(gem, 0u);
    sprites.LoadAheadOne();  // the gem is skipped, so this is the hat
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(Loaded(sprites, "icons/Hat"));
    EXPECT_EQ(sprites.Get("Gem").Texture, gem);
}

TEST_F(SpriteSetAhead, AMissingFolderLeavesNothingToLoad) {
    SpriteSet sprites(folder / "absent");
    sprites.LoadAheadOne();
    EXPECT_FALSE(Loaded(sprites, "Gem"));
}

}  // namespace
}  // namespace engine
