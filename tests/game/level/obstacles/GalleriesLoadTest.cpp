#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"
#include "tests/support/GameFixture.h"

namespace {

// Every gallery, level and obstacle template reads cleanly: a field or path that no longer
// matches would leave an obstacle silently half-built, and a scene with a slider that binds
// no finish leaves the slider's injection unserved.
class GalleriesLoadTest : public support::GameFixture,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(GalleriesLoadTest, TheGalleryAndItsTemplatesLoadWithoutAComplaint) {
    engine::LogCapture log;
    StartGame(GetParam());
    // A level goes through the game's loading flow first.
    ASSERT_TRUE(TickUntilScene(GetParam(), 600));
    t.Tick(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    // Opened straight, without the game's loading flow, a level's controller has no saved
    // progress to report its start to; that is the only word allowed.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "") -
                  log.Count(engine::LogLevel::Warning, "LevelController: no progress"),
              0);
}

INSTANTIATE_TEST_SUITE_P(Galleries, GalleriesLoadTest,
                         ::testing::Values("Gallery Walls", "Gallery Figures", "Gallery Emoji",
                                           "Gallery Fans", "Gallery Stairs", "Gallery Minor",
                                           "Gallery Road", "Gallery Beams", "Gallery Finish",
                                           "Gallery Tracks", "Gallery Cannons", "Gallery Gloves",
                                           "Gallery Boss", "Gallery Boss Gloves",
                                           "Gallery Boosters", "Sandbox", "Level 1", "Level 2",
                                           "Level 3", "Test Short Level"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name.starts_with("Gallery") ? name.substr(7) : name;
                         });

}  // namespace
