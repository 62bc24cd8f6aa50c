/*
 * Loads each launcher gallery, gathers its cannon and glove layout components, and runs their
 * OnValidate a second time. The poses of a layout's whole subtree are recorded before and after
 * that call and compared piece by piece. A difference means that the scene's stored layout and the
 * edit rules disagree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/level/obstacles/cannon/CannonHeight.h"
#include "game/level/obstacles/glove/BoxingGloveHeight.h"
#include "tests/support/GameFixture.h"

namespace {

struct Pose {
    engine::Vector3 position;
    engine::Vector3 scale;
    engine::Vector3 forward;
};

Pose PoseOf(const engine::Transform& t) {
    return {t.position(), t.localScale(), t.forward()};
}

// Each vector is compared by the length of its difference, so one tolerance covers its three
// components; the text names the piece that moved.
void ExpectSame(const Pose& a, const Pose& b, const std::string& what) {
    EXPECT_NEAR(glm::length(a.position - b.position), 0.0f, 1e-4f) << what;
    EXPECT_NEAR(glm::length(a.scale - b.scale), 0.0f, 1e-4f) << what;
    EXPECT_NEAR(glm::length(a.forward - b.forward), 0.0f, 1e-4f) << what;
}

// Every pose below the layout's object, before and after its edit rules run again.
std::vector<Pose> Poses(engine::Transform& root) {
    // The parent comes first, then each child's subtree in child order. The same index therefore
    // means the same piece in two recordings, provided the hierarchy keeps its shape between them.
    std::vector<Pose> poses{PoseOf(root)};
    for (int i = 0; i < root.childCount(); ++i) {
        auto below = Poses(*root.GetChild(i));
        poses.insert(poses.end(), below.begin(), below.end());
    }
    return poses;
}

class LauncherGalleriesTest : public support::GameFixture,
                              public ::testing::WithParamInterface<const char*> {};

// The galleries are laid out as the edit rules lay them out: running the rules again on a
// loaded gallery moves nothing, on either side of the road.
TEST_P(LauncherGalleriesTest, TheLayoutsInTheSceneFollowTheirEditRules) {
    StartGame(GetParam());
    ASSERT_EQ(t->scenes().GetActiveSceneName(), GetParam());
    // Both kinds of layout are held as plain components, since OnValidate and transform are all
    // the loop below needs from them.
    std::vector<engine::Component*> layouts;
    for (auto* c : t->FindObjectsOfType<Obstacles::Cannon::CannonHeight>()) layouts.push_back(c);
    for (auto* c : t->FindObjectsOfType<Obstacles::BoxingGloves::BoxingGloveHeight>())
        layouts.push_back(c);
    // With no layouts the loop would compare nothing and the test would pass without having
    // checked anything.
    ASSERT_FALSE(layouts.empty());
    for (engine::Component* layout : layouts) {
        const std::vector<Pose> before = Poses(layout->transform());
        layout->OnValidate();
        const std::vector<Pose> after = Poses(layout->transform());
        // The loop below indexes both lists by the length of the first, so a rule that added or
        // removed objects has to stop the test here.
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            ExpectSame(before[i], after[i],
                       layout->transform().Path() + " piece " + std::to_string(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Galleries, LauncherGalleriesTest,
                         ::testing::Values("Gallery Cannons", "Gallery Gloves",
                                           "Gallery Boss Gloves"),
                         [](const auto& info) {
                             std::string name = info.param;
                             // Spaces are not allowed in test names: "Gallery Boss Gloves" becomes
                             // "GalleryBossGloves".
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
