/*
 * Checks the camera's matrices, the conversions between world and screen, and the choice of the
 * main camera. The fixture gives every test a camera with round numbers: a 90 degree view, clip
 * planes at 1 and 101, and a position off the origin. Expected values can be worked out by hand
 * from these, and the ray test closes the loop by sending points back through WorldToScreenPoint.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Camera;
using engine::Vector2;
using engine::Vector3;
using engine::math::Approximately;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = t->CreateGameObject("Main Camera");
        camera = object->AddComponent<Camera>();
        // With 90 degrees, half the visible height equals the distance, which keeps the expected
        // edges simple.
        camera->SetFieldOfView(90.0f);
        camera->SetNearClipPlane(1.0f);
        camera->SetFarClipPlane(101.0f);
        // Off the origin on all three axes, so a matrix that dropped or swapped part of the
        // translation would show.
        camera->transform().SetPosition({1, 2, 3});
    }

    support::TestEngine t;
    Camera* camera = nullptr;
    const Vector2 viewport{800, 400};
};

TEST_F(CameraTest, ViewLooksAlongTheCamerasForward) {
    camera->transform().SetEulerAngles({0, 90, 0});  // facing world +x
    const auto view = camera->ViewMatrix();
    // The camera's own position must land on the view origin.
    EXPECT_TRUE(Approximately(Vector3(view * engine::Vector4(1, 2, 3, 1)), {0, 0, 0}));
    // This point is 5 units ahead along world +x, and it comes out at z = +5: view space looks
    // along positive z.
    EXPECT_TRUE(Approximately(Vector3(view * engine::Vector4(6, 2, 3, 1)), {0, 0, 5}));
    // Left-handed: with forward +x and up +y, right is world -z.
    EXPECT_TRUE(Approximately(Vector3(view * engine::Vector4(1, 2, 1, 1)), {2, 0, 0}));
}

TEST_F(CameraTest, ProjectionMapsTheFrustumToTheUnitCube) {
    // An aspect of 2 makes the view twice as wide as it is high, the same ratio as the 800 x 400
    // viewport.
    const auto projection = camera->ProjectionMatrix(2.0f);
    auto ndc = [&](Vector3 v) {
        auto c = projection * engine::Vector4(v, 1);
        // Dividing by w is what turns clip coordinates into the cube; without it the values would
        // still grow with distance.
        return Vector3(c) / c.w;
    };
    EXPECT_NEAR(ndc({0, 0, 1}).z, -1.0f, 1e-5f) << "near plane";
    EXPECT_NEAR(ndc({0, 0, 101}).z, 1.0f, 1e-4f) << "far plane";
    // 90 degrees vertically: at distance 10 the top edge is 10 up, the right edge 20 across.
    EXPECT_NEAR(ndc({0, 10, 10}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(ndc({20, 0, 10}).x, 1.0f, 1e-5f);
}

struct ScreenCase {
    const char* name;
    Vector3 world;
    // Pixels in x and y, and in z the distance along the camera's forward, negative behind it.
    Vector3 expected;
};

class ScreenPoints : public CameraTest, public ::testing::WithParamInterface<ScreenCase> {};

// Take the lower left quarter: (-9, -3, 13) is (-10, -5, 10) from the camera. The half height at
// distance 10 is 10 and the half width 20, so both axes are at -0.5, a quarter of the way across:
// 200 of 800 and 100 of 400.
TEST_P(ScreenPoints, WorldToScreenPoint) {
    const ScreenCase& c = GetParam();
    EXPECT_TRUE(Approximately(camera->WorldToScreenPoint(c.world, viewport), c.expected, 1e-2f))
        << c.name;
}

// The camera sits at (1, 2, 3) looking along +z; the viewport is 800 x 400, origin bottom-left.
INSTANTIATE_TEST_SUITE_P(Points, ScreenPoints,
                         ::testing::Values(ScreenCase{"straight ahead", {1, 2, 13}, {400, 200, 10}},
                                           ScreenCase{"right edge", {21, 2, 13}, {800, 200, 10}},
                                           ScreenCase{"top edge", {1, 12, 13}, {400, 400, 10}},
                                           ScreenCase{
                                               "lower left quarter", {-9, -3, 13}, {200, 100, 10}},
                                           ScreenCase{"behind", {1, 2, -7}, {400, 200, -10}}));

TEST_F(CameraTest, ScreenPointToRayPassesThroughThePointShownThere) {
    // Turned on two axes so that a ray built without the camera's rotation would miss.
    camera->transform().SetEulerAngles({20, -35, 0});
    for (Vector2 pixel : {Vector2(400, 200), Vector2(10, 390), Vector2(700, 50)}) {
        auto ray = camera->ScreenPointToRay(pixel, viewport);
        EXPECT_NEAR(glm::length(ray.Direction), 1.0f, 1e-5f);
        // The distance of 37 is arbitrary, since every point in front along the ray must fall on
        // the same pixel.
        Vector3 shown = camera->WorldToScreenPoint(ray.GetPoint(37.0f), viewport);
        EXPECT_NEAR(shown.x, pixel.x, 0.05f);
        EXPECT_NEAR(shown.y, pixel.y, 0.05f);
    }
    auto centre = camera->ScreenPointToRay({400, 200}, viewport);
    EXPECT_TRUE(Approximately(centre.Direction, camera->transform().forward()));
}

TEST_F(CameraTest, MainIsTheEnabledCameraFlaggedMain) {
    EXPECT_EQ(Camera::Main(t.engine()), camera);
    auto* other = t->CreateGameObject("Minimap")->AddComponent<Camera>();
    other->SetMain(false);
    // Leaves one camera enabled but not flagged and one flagged but not enabled, so neither
    // qualifies and the answer is null.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(t.engine()), nullptr);
    other->SetMain(true);
    EXPECT_EQ(Camera::Main(t.engine()), other);
    // Removed before the first camera is enabled again, so the last check has a single candidate
    // and doesn't depend on how a tie is settled.
    t->DestroyImmediate(other->gameObject());
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(t.engine()), camera);
}

}  // namespace
