/*
 * Loads materials and models from JSON files that the tests write into a scratch folder, and
 * checks the values, the fallbacks and the logged errors. The fixture creates the folder first and
 * then an engine that uses it for its assets; a test writes its files before it loads them, since
 * loaded assets are kept and shared. Later tests check that copied renderers share a material
 * until one is swapped. The viewport tests need neither engine nor window, as they exercise pure
 * arithmetic.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/LogCapture.h"
#include "engine/runtime/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/Renderer.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// A scratch assets folder with the files a test writes.
class RenderAssets : public ::testing::Test {
protected:
    // CTest runs every case as a process of its own, in parallel: each needs its own folder.
    RenderAssets()
        : dir(std::filesystem::path(::testing::TempDir()) /
              ("render_assets_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        // A process id can come round again, so an earlier run may have left a folder of the same
        // name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "materials");
        std::filesystem::create_directories(dir / "models");
        // Built last, once the folders it is pointed at exist.
        test = std::make_unique<support::TestEngine>(dir);
    }
    void Write(const std::string& path, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the test loads it. The subfolder must already exist, as a stream does not
        // create one.
        std::ofstream(dir / path) << text;
    }
    Engine& engine() { return test->engine(); }

    ~RenderAssets() override {
        // The engine goes first, so that nothing is using the folder when it is deleted.
        test.reset();
        std::error_code ec;
        // The form with an error code does not throw when a delete fails; an exception leaving a
        // destructor would end the process.
        std::filesystem::remove_all(dir, ec);
    }

    std::filesystem::path dir;
    std::unique_ptr<support::TestEngine> test;
};

TEST_F(RenderAssets, MaterialReadsEveryField) {
    Write("materials/Brick.json", R"({"BaseColor": "#ff8000", "Texture": "Stripes",
        "SecondColor": [0, 0, 1], "TextureScale": [4, 2], "Emission": [0.5, 0.5, 0.5],
        "Smoothness": 0.8, "Unlit": true})");
    auto m = AssetLoader<Material>::Load(engine(), "materials/Brick");
    ASSERT_TRUE(m);
    // Hex 80 is 128, so green comes out as 128 / 255, about 0.502.
    EXPECT_NEAR(m->BaseColor.g, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(m->Texture, TextureKind::Stripes);
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(m->SecondColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(m->TextureScale, Vector2(4, 2));
    EXPECT_EQ(m->Emission.r, 0.5f);
    EXPECT_EQ(m->Smoothness, 0.8f);
    EXPECT_TRUE(m->Unlit);
    EXPECT_FALSE(m->IsTransparent());
}

TEST_F(RenderAssets, MaterialPathsWithOrWithoutExtensionShareOneInstance) {
    Write("materials/Glass.json", R"({"BaseColor": [1, 1, 1, 0.4]})");
    auto a = AssetLoader<Material>::Load(engine(), "materials/Glass");
    auto b = AssetLoader<Material>::Load(engine(), "materials/Glass.json");
    // Both spellings must lead to the same pointer, or one file would yield two materials and
    // renderers using them would not share.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->IsTransparent());
}

TEST_F(RenderAssets, BrokenMaterialFieldIsNamedAndTheRestStillLoads) {
    Write("materials/Bad.json",
          R"({"BaseColor": "purple", "Texture": "Plaid", "Smoothness": 0.5})");
    // The capture has to exist before the load, as it is there to catch what the load logs.
    LogCapture capture;
    auto m = AssetLoader<Material>::Load(engine(), "materials/Bad");
    ASSERT_TRUE(m);
    // Neither "purple" nor "Plaid" can be read, so both fields keep their defaults. Each failure
    // logs one error naming its field, and the valid Smoothness is still taken.
    EXPECT_EQ(m->BaseColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(m->Texture, TextureKind::None);
    EXPECT_EQ(m->Smoothness, 0.5f);
    EXPECT_EQ(capture.Count(LogLevel::Error, "BaseColor"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Error, "Texture"), 1);
}

TEST_F(RenderAssets, MissingMaterialLogsAndFallsBackToDefaults) {
    LogCapture capture;
    auto m = AssetLoader<Material>::Load(engine(), "materials/Nowhere");
    // A missing file still gives a usable white material, so callers get something to draw with,
    // along with one error that holds the path.
    ASSERT_TRUE(m);
    EXPECT_EQ(m->BaseColor, (Color{1, 1, 1, 1}));
    EXPECT_EQ(capture.Count(LogLevel::Error, "materials/Nowhere"), 1);
}

TEST_F(RenderAssets, ModelPartsReadShapesPlacesTintsAndMaterials) {
    Write("materials/Skin.json", R"({"BaseColor": "#ffcc99"})");
    Write("models/Runner.json", R"({"Parts": [
        {"Name": "Body", "Shape": "Capsule", "Position": [0, 1, 0], "Scale": [0.6, 0.5, 0.4]},
        {"Name": "Head", "Shape": "Sphere", "Position": [0, 1.8, 0], "Scale": 0.45,
         "Tint": "#ff0000", "Material": "materials/Skin"},
        {"Name": "Hat", "Shape": "Cone", "Rotation": [0, 0, 90]}]})");
    auto model = engine().resources().Load<Model>("models/Runner");
    ASSERT_EQ(model->Parts.size(), 3u);
    EXPECT_EQ(model->Parts[0].Shape, PrimitiveKind::Capsule);
    EXPECT_EQ(model->Parts[0].Scale, Vector3(0.6f, 0.5f, 0.4f));
    // A single number for the scale applies to the three axes alike.
    EXPECT_EQ(model->Parts[1].Scale, Vector3(0.45f));
    EXPECT_EQ(model->Parts[1].Tint, (Color{1, 0, 0, 1}));
    ASSERT_TRUE(model->Parts[1].Surface);
    // The part holds the very material a direct load returns, not a copy of it.
    EXPECT_EQ(model->Parts[1].Surface, AssetLoader<Material>::Load(engine(), "materials/Skin"));
    // A part that names no material leaves this empty.
    EXPECT_FALSE(model->Parts[0].Surface);
    // The part's matrix scales, then turns, then moves.
    Vector3 tip = Vector3(model->Parts[2].LocalMatrix() * Vector4(0, 1, 0, 1));
    // A quarter turn about z takes the point (0, 1, 0) to (-1, 0, 0).
    EXPECT_TRUE(math::Approximately(tip, {-1, 0, 0}, 1e-4f));
    Vector3 top = Vector3(model->Parts[1].LocalMatrix() * Vector4(0, 1, 0, 1));
    // Scaling comes before moving: 1 * 0.45 + 1.8 = 2.25. The other order would give (1 + 1.8) *
    // 0.45 = 1.26.
    EXPECT_TRUE(math::Approximately(top, {0, 2.25f, 0}, 1e-4f));
}

TEST_F(RenderAssets, CopiesOfARendererShareItsMaterialAndSwapOnTheirOwn) {
    Write("materials/Red.json", R"({"BaseColor": [1, 0, 0]})");
    Write("materials/Gold.json", R"({"BaseColor": [1, 0.8, 0]})");
    auto* original = engine().CreateGameObject("Brick")->AddComponent<MeshRenderer>();
    original->SetMaterial(AssetLoader<Material>::Load(engine(), "materials/Red"));
    original->SetColor({0.5f, 0.5f, 0.5f, 1});
    original->SetCastShadows(false);
    auto* copy = engine().Instantiate(*original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->material(), original->material());
    EXPECT_EQ(copy->color(), original->color());
    EXPECT_FALSE(copy->castShadows());
    // This points the copy at another material. Writing into the shared one would recolour the
    // original too, which the last check rules out by finding its green still 0.
    copy->SetMaterial(AssetLoader<Material>::Load(engine(), "materials/Gold"));
    EXPECT_NE(copy->material(), original->material());
    EXPECT_EQ(original->material()->BaseColor.g, 0.0f);
}

TEST(RendererViewport, LetterboxKeepsTheGameShapeCentred) {
    struct Case {
        int w, h;
        // Width divided by height; zero asks for no fixed shape.
        float aspect;
        ViewportRect expected;
    };
    // At 960 high the game is 960 * 9 / 16 = 540 wide, which leaves (1000 - 540) / 2 = 230 on each
    // side. At 540 wide it is 960 high, which leaves (1200 - 960) / 2 = 120 above and below.
    const Case cases[] = {
        {540, 960, 9.0f / 16, {0, 0, 540, 960}},     // exactly the shape
        {1000, 960, 9.0f / 16, {230, 0, 540, 960}},  // wide: bars left and right
        {540, 1200, 9.0f / 16, {0, 120, 540, 960}},  // tall: bars above and below
        {800, 600, 0.0f, {0, 0, 800, 600}},          // no shape: the whole window
        {0, 600, 9.0f / 16, {0, 0, 0, 0}},           // minimised
    };
    for (const Case& c : cases)
        EXPECT_EQ(Renderer::FitViewport(c.w, c.h, c.aspect), c.expected) << c.w << "x" << c.h;
}

TEST(RendererViewport, WindowPixelsMapOntoTheGameScreenWithYUp) {
    const ViewportRect area{230, 0, 540, 960};  // a 1000 x 960 window
    const Vector2 screen{1080, 1920};
    // Window y runs down from the top and screen y runs up, so the bottom row, 960, becomes 0. For
    // the middle, (500 - 230) / 540 is a half and 1 - 480 / 960 is a half, giving (540, 960).
    EXPECT_EQ(area.ToScreen({230, 960}, screen), Vector2(0, 0));      // lower-left corner
    EXPECT_EQ(area.ToScreen({770, 0}, screen), Vector2(1080, 1920));  // upper-right corner
    EXPECT_EQ(area.ToScreen({500, 480}, screen), Vector2(540, 960));  // the middle
    EXPECT_TRUE(area.Contains({500, 480}));
    // Contains takes window pixels: 100 lies left of the area's edge at 230.
    EXPECT_FALSE(area.Contains({100, 480})) << "on the bar beside the game";
}

}  // namespace
}  // namespace engine
