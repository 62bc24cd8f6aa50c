#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

using testing::Brightness;
using testing::PixelAt;
using testing::ProjectToImage;

std::shared_ptr<Material> SolidMaterial(Color color) {
    auto m = std::make_shared<Material>();
    m->BaseColor = color;
    return m;
}

// A ground plane, a red box on it and the sun low from the left, seen from behind and above:
// the box's shadow falls to its right.
class RenderSmoke : public ::testing::Test {
protected:
    void SetUp() override {
        SR_REQUIRE_GL();
        renderer = &test->AddSystem(std::make_unique<Renderer>(
            test.engine(), *testing::SharedGlContext(), RendererOptions{}));
        ASSERT_TRUE(renderer->ok());

        auto* ground = test->CreateGameObject("Ground");
        ground->transform().SetLocalScale({3, 1, 3});
        ground->AddComponent<MeshRenderer>()->SetMesh(PrimitiveKind::Plane);
        ground->GetComponent<MeshRenderer>()->SetMaterial(SolidMaterial({0.80f, 0.78f, 0.72f, 1}));

        box = test->CreateGameObject("Box");
        box->transform().SetPosition({0, 0.5f, 0});
        box->AddComponent<MeshRenderer>()->SetMaterial(SolidMaterial({0.90f, 0.20f, 0.15f, 1}));

        auto* sun = test->CreateGameObject("Sun");
        sun->transform().SetForward({0.8f, -0.5f, 0.25f});
        sun->AddComponent<Light>();

        view.Position = {0, 3.2f, -6};
        view.Rotation = math::LookRotation(Vector3{0, 0.4f, 0} - view.Position);
        renderer->SetView(view);
    }

    support::TestEngine test;
    Renderer* renderer = nullptr;
    GameObject* box = nullptr;
    RenderView view;
};

TEST_F(RenderSmoke, WindowShowsSkyGroundALitBoxAndItsShadow) {
    test.Tick();  // renders into the window's back buffer
    Bitmap shot = testing::SharedGlContext()->ReadBackBuffer();
    const char* keep = std::getenv("SR_RENDER_SMOKE_PNG");
    std::filesystem::path file =
        keep ? std::filesystem::path(keep)
             : std::filesystem::path(::testing::TempDir()) / "render_smoke.png";
    ASSERT_TRUE(shot.WritePng(file));
    ASSERT_FALSE(shot.Empty());
    const int w = shot.Width, h = shot.Height;

    // Not blank: the picture holds many different colours.
    float lo = 1, hi = 0;
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7) {
            float b = Brightness(shot.At(x, y));
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
    EXPECT_GT(hi - lo, 0.3f) << "the frame is nearly uniform: " << file;

    // The sky at the top: blue above the other channels.
    Color sky = shot.At(w / 2, 2);
    EXPECT_GT(sky.b, sky.r + 0.1f) << file;
    EXPECT_GT(sky.b, 0.6f) << file;

    // The ground at the bottom: the plane's warm grey, lit.
    Color ground = shot.At(w / 2, h - 3);
    EXPECT_NEAR(ground.r, ground.g, 0.12f) << file;
    EXPECT_GT(Brightness(ground), 0.5f) << file;

    // The box in the middle: red, and its sunlit left side brighter than its right.
    Color front = PixelAt(shot, ProjectToImage(view, {0, 0.5f, -0.5f}, w, h));
    EXPECT_GT(front.r, front.g + 0.3f) << file;
    Color lit = PixelAt(shot, ProjectToImage(view, {-0.5f, 0.5f, -0.2f}, w, h));
    EXPECT_GT(lit.r, 0.5f) << file;

    // The shadow: ground to the box's right is darker than ground the same distance left.
    Color shade = PixelAt(shot, ProjectToImage(view, {1.3f, 0, 0.1f}, w, h));
    Color sunny = PixelAt(shot, ProjectToImage(view, {-1.3f, 0, 0.1f}, w, h));
    EXPECT_LT(Brightness(shade), Brightness(sunny) - 0.15f) << file;
}

TEST_F(RenderSmoke, OffscreenImageMatchesWhatTheWindowShows) {
    test.Tick();
    Bitmap window = testing::SharedGlContext()->ReadBackBuffer();
    Bitmap offscreen = renderer->RenderToImage(window.Width, window.Height);
    ASSERT_EQ(offscreen.Width, window.Width);
    ASSERT_EQ(offscreen.Height, window.Height);
    double difference = 0;
    for (std::size_t i = 0; i < window.Pixels.size(); ++i)
        difference += std::abs(int(window.Pixels[i]) - int(offscreen.Pixels[i]));
    EXPECT_LT(difference / static_cast<double>(window.Pixels.size()), 1.0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A game nobody can see should hear "no display", not draw into SDL's offscreen fallback.
TEST(GlContextWithoutDisplay, RefusesTheOffscreenFallbackUnlessAllowed) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER"))
        GTEST_SKIP() << "a display is available here";
    GlContextOptions options;
    options.Hidden = true;
    std::string error;
    EXPECT_FALSE(GlContext::Open(options, &error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    options.AllowOffscreen = true;
    auto offscreen = GlContext::Open(options, &error);
    if (!offscreen) GTEST_SKIP() << "no offscreen GL either: " << error;
    EXPECT_EQ(offscreen->DriverName(), "offscreen");
}

}  // namespace
}  // namespace engine
