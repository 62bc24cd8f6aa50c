#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "engine/render/ShadowMap.h"

namespace engine {
namespace {

// A sun straight overhead whose map covers 40 x 40 metres around the origin.
Matrix4 SunOverhead() {
    const Matrix4 view = glm::lookAt(Vector3(0, 50, 0), Vector3(0), Vector3(0, 0, 1));
    return glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 100.0f) * view;
}

Matrix4 ViewAlongZ(Vector3 eye, float far) {
    return glm::perspective(glm::radians(60.0f), 0.5625f, 0.3f, far) *
           glm::lookAt(eye, eye + Vector3(0, -0.3f, 1), Vector3(0, 1, 0));
}

TEST(ShadowMapFootprint, HoldsEveryTexelTheViewCanLookUpAndLittleMore) {
    const int size = 1024;
    const Matrix4 light = SunOverhead();
    const Matrix4 view = ViewAlongZ({0, 3, -15}, 30);
    const ViewportRect rect = ShadowMap::Footprint(light, view, size, 4);
    // Points anywhere inside the view's volume land inside the rectangle, margin aside.
    const Matrix4 toWorld = glm::inverse(view);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        Vector4 world = toWorld * Vector4(unit(random), unit(random), unit(random), 1.0f);
        world /= world.w;
        const Vector4 onMap = light * world;
        const Vector2 texel = (Vector2(onMap) * 0.5f + 0.5f) * static_cast<float>(size);
        ASSERT_GE(texel.x, static_cast<float>(rect.X + 4));
        ASSERT_GE(texel.y, static_cast<float>(rect.Y + 4));
        ASSERT_LE(texel.x, static_cast<float>(rect.X + rect.Width - 4));
        ASSERT_LE(texel.y, static_cast<float>(rect.Y + rect.Height - 4));
    }
    // A narrow view 30 m deep covers well under the whole 40 m map.
    EXPECT_LT(rect.Width * rect.Height, size * size / 2);
}

TEST(ShadowMapFootprint, StaysOnTheMap) {
    struct Case {
        const char* what;
        Matrix4 view;
        ViewportRect expected;
    };
    const int size = 512;
    const Case cases[] = {
        // Reaching past the map's far edge: cut at the edge.
        {"past the edge", ViewAlongZ({0, 3, 0}, 200), {}},
        // Wholly off the map: the whole map, rather than nothing.
        {"off the map", ViewAlongZ({0, 3, 500}, 20), {0, 0, size, size}},
    };
    for (const Case& c : cases) {
        const ViewportRect rect = ShadowMap::Footprint(SunOverhead(), c.view, size, 4);
        EXPECT_GE(rect.X, 0) << c.what;
        EXPECT_GE(rect.Y, 0) << c.what;
        EXPECT_LE(rect.X + rect.Width, size) << c.what;
        EXPECT_LE(rect.Y + rect.Height, size) << c.what;
        EXPECT_GT(rect.Width, 0) << c.what;
        EXPECT_GT(rect.Height, 0) << c.what;
        if (c.expected.Width > 0) {
            EXPECT_EQ(rect, c.expected) << c.what;
        }
    }
}

}  // namespace
}  // namespace engine
