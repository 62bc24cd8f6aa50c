#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"
#include "tests/support/GameFixture.h"

namespace {

// Every gallery and obstacle template reads cleanly: a field or path that no longer
// matches would leave an obstacle silently half-built.
class GalleriesLoadTest : public support::GameFixture,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(GalleriesLoadTest, TheGalleryAndItsTemplatesLoadWithoutAComplaint) {
    engine::LogCapture log;
    StartGame(GetParam());
    t.Tick(3);
    ASSERT_EQ(t->scenes().GetActiveSceneName(), GetParam());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Galleries, GalleriesLoadTest,
                         ::testing::Values("Gallery Walls", "Gallery Figures", "Gallery Emoji",
                                           "Gallery Fans", "Gallery Stairs", "Gallery Minor"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(name.find(' ') + 1);
                         });

}  // namespace
