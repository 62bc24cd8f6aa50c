#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Engine.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TestEngine.h"

#if SR_HAS_UI
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

using testing::Brightness;

// A 1080 x 1920 canvas over a flat dark world, drawn at 540 x 960: canvas units are two
// image pixels, and canvas y grows upwards while image rows grow downwards.
class UiRender : public ::testing::Test {
protected:
    void SetUp() override {
        SR_REQUIRE_GL();
        ui::UISystem::Of(test.engine()).SetScreenSize({1080, 1920});
        renderer = &test->AddSystem(std::make_unique<Renderer>(
            test.engine(), *testing::SharedGlContext(), RendererOptions{}));
        EnvironmentSettings dark;
        dark.SkyTop = dark.SkyHorizon = dark.SkyBottom = {0.1f, 0.1f, 0.1f, 1};
        renderer->defaultEnvironment() = dark;
        hud = test->CreateGameObject("Hud");
        hud->AddComponent<ui::Canvas>();
        hud->AddComponent<ui::RectTransform>();
    }

    ui::Image* Box(const char* name, Vector2 centre, Vector2 size, Color color,
                   std::string sprite = "", GameObject* parent = nullptr) {
        GameObject* object = test->CreateGameObject(name, &(parent ? parent : hud)->transform());
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        auto* image = object->AddComponent<ui::Image>();
        image->SetColor(color);
        image->SetSprite(std::move(sprite));
        return image;
    }
    ui::Text* Label(const char* name, Vector2 centre, Vector2 size, std::string text, int fontSize,
                    Color color) {
        GameObject* object = test->CreateGameObject(name, &hud->transform());
        auto* rect = object->AddComponent<ui::RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        auto* label = object->AddComponent<ui::Text>();
        label->SetText(std::move(text));
        label->SetFontSize(fontSize);
        label->SetColor(color);
        return label;
    }
    // The image pixel at a canvas point.
    Color At(const Bitmap& image, Vector2 canvas) const {
        return image.At(static_cast<int>(canvas.x / 2), static_cast<int>((1920 - canvas.y) / 2));
    }
    Bitmap Frame() {
        test.Tick();
        return renderer->RenderToImage(540, 960);
    }

    support::TestEngine test;
    Renderer* renderer = nullptr;
    GameObject* hud = nullptr;
};

TEST_F(UiRender, RoundedCornersAreCutAndTheInsideIsFilled) {
    Box("Panel", {540, 960}, {600, 400}, {1, 1, 1, 1}, "Rounded:80");
    Bitmap image = Frame();
    EXPECT_GT(Brightness(At(image, {540, 960})), 0.95f);
    EXPECT_GT(Brightness(At(image, {250, 960})), 0.95f);   // the middle of the left edge
    EXPECT_LT(Brightness(At(image, {244, 1156})), 0.2f);   // the very corner is cut away
    EXPECT_GT(Brightness(At(image, {300, 1100})), 0.95f);  // well inside the rounding
}

TEST_F(UiRender, AMaskCutsWhatLiesOutsideIt) {
    // A list's viewport over the middle; a row straddles its lower edge and one lies wholly
    // below it, text and all.
    ui::Image* viewport = Box("Viewport", {540, 960}, {600, 400}, {0, 0, 0, 0});
    viewport->gameObject().AddComponent<ui::RectMask>();
    Box("Straddling", {300, 0}, {400, 200}, {1, 1, 1, 1}, "", &viewport->gameObject());
    Box("Below", {300, -250}, {400, 200}, {1, 0, 0, 1}, "", &viewport->gameObject());
    Bitmap image = Frame();
    EXPECT_GT(Brightness(At(image, {540, 800})), 0.95f);  // the part inside
    EXPECT_LT(Brightness(At(image, {540, 700})), 0.2f);   // the part below the mask
    EXPECT_LT(Brightness(At(image, {540, 500})), 0.2f);   // the row out of view
}

TEST_F(UiRender, HorizontalFillShowsOnlyItsShareFromTheOrigin) {
    auto* bar = Box("Bar", {540, 960}, {800, 100}, {0, 1, 0, 1});
    bar->SetType(ui::Image::Type::Filled);
    bar->SetFillMethod(ui::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Bitmap image = Frame();
    EXPECT_GT(At(image, {200, 960}).g, 0.9f);  // inside the first quarter (140..340)
    EXPECT_LT(At(image, {400, 960}).g, 0.2f);
    bar->SetFillOrigin(1);
    image = Frame();
    EXPECT_LT(At(image, {200, 960}).g, 0.2f);
    EXPECT_GT(At(image, {900, 960}).g, 0.9f);
}

TEST_F(UiRender, RadialFillSweepsClockwiseFromTheBottom) {
    auto* dial = Box("Dial", {540, 960}, {400, 400}, {1, 1, 0, 1}, "Circle");
    dial->SetType(ui::Image::Type::Filled);
    dial->SetFillMethod(ui::Image::FillMethod::Radial360);
    dial->SetFillAmount(0.25f);
    Bitmap image = Frame();
    // A quarter clockwise from the bottom covers the lower-left quarter.
    EXPECT_GT(Brightness(At(image, {460, 880})), 0.6f);
    EXPECT_LT(Brightness(At(image, {620, 880})), 0.2f);
    EXPECT_LT(Brightness(At(image, {460, 1040})), 0.2f);
}

TEST_F(UiRender, OpacityGroupFadesEverythingBelowIt) {
    auto* group = Box("Group", {540, 960}, {400, 400}, {1, 1, 1, 1});
    group->gameObject().AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    Bitmap image = Frame();
    float b = Brightness(At(image, {540, 960}));
    EXPECT_NEAR(b, 0.55f, 0.06f);  // half of white over the dark sky
}

TEST_F(UiRender, LaterSiblingsDrawOnTop) {
    Box("Below", {540, 960}, {400, 400}, {1, 0, 0, 1});
    Box("Above", {540, 960}, {200, 200}, {0, 0, 1, 1});
    Bitmap image = Frame();
    EXPECT_GT(At(image, {540, 960}).b, 0.9f);
    EXPECT_GT(At(image, {380, 960}).r, 0.9f);
}

// Each kind of quad draws through a shader of its own: every one must build and draw its
// shape, and quads of different kinds must still draw in the UI's order.
struct ShapeCase {
    const char* sprite;
    Vector2 inside;   // canvas points, for a 400 x 400 image in the middle of the canvas
    Vector2 outside;  // inside the image's rectangle but outside its shape
};

class UiShapeKinds : public UiRender, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(UiShapeKinds, EachShapeFillsItsInsideOnly) {
    const ShapeCase& shape = GetParam();
    Box("Shape", {540, 960}, {400, 400}, {1, 1, 1, 1}, shape.sprite);
    Bitmap image = Frame();
    EXPECT_GT(Brightness(At(image, shape.inside)), 0.9f) << shape.sprite;
    EXPECT_LT(Brightness(At(image, shape.outside)), 0.2f) << shape.sprite;
}

INSTANTIATE_TEST_SUITE_P(Sprites, UiShapeKinds,
                         ::testing::Values(ShapeCase{"Rounded:80", {540, 960}, {346, 1154}},
                                           ShapeCase{"Pill", {540, 960}, {350, 1150}},
                                           ShapeCase{"Circle", {540, 960}, {370, 1130}},
                                           ShapeCase{"Ring:30", {540, 1140}, {540, 960}},
                                           ShapeCase{"Triangle", {540, 900}, {360, 1140}},
                                           ShapeCase{"Star", {540, 960}, {360, 800}},
                                           ShapeCase{"Arrow", {540, 1100}, {360, 800}}));

TEST_F(UiRender, QuadsOfDifferentKindsKeepTheirDrawOrder) {
    // Rounded, plain, rounded again, then text: each later one covers the earlier ones.
    Box("Outer", {540, 960}, {700, 700}, {1, 0, 0, 1}, "Rounded:40");
    Box("Middle", {540, 960}, {500, 500}, {0, 1, 0, 1});
    Box("Inner", {540, 960}, {300, 300}, {0, 0, 1, 1}, "Rounded:40");
    Box("Cover", {540, 1500}, {400, 200}, {1, 1, 1, 1}, "Pill");
    Label("Mark", {540, 1500}, {400, 200}, "I", 160, {0, 0, 0, 1});
    Bitmap image = Frame();
    EXPECT_GT(At(image, {540, 960}).b, 0.9f);
    EXPECT_LT(At(image, {540, 960}).g, 0.1f);
    EXPECT_GT(At(image, {540, 1160}).g, 0.9f);            // between the inner and the middle edges
    EXPECT_GT(At(image, {540, 1260}).r, 0.9f);            // between the middle and the outer edges
    EXPECT_LT(Brightness(At(image, {540, 1500})), 0.2f);  // the letter over the pill
    EXPECT_GT(Brightness(At(image, {400, 1500})), 0.9f);  // the pill beside it
}

TEST_F(UiRender, TextIsDrawnInsideItsRectangleWithItsOutline) {
    auto* label = Label("Score", {540, 960}, {900, 300}, "0123", 200, {1, 1, 1, 1});
    label->SetBold(true);
    Bitmap plain = Frame();
    int white = 0, outside = 0;
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            Color c = plain.At(x, y);
            bool inRect = x >= 45 && x < 495 && y >= 405 && y < 555;
            if (c.r > 0.9f && c.g > 0.9f) (inRect ? white : outside)++;
        }
    EXPECT_GT(white, 2000) << "the digits cover part of the label";
    EXPECT_EQ(outside, 0);

    label->SetOutlineColor({1, 0, 0, 1});
    label->SetOutlineWidth(12);
    Bitmap outlined = Frame();
    int red = 0;
    for (int y = 405; y < 555; ++y)
        for (int x = 45; x < 495; ++x) {
            Color c = outlined.At(x, y);
            if (c.r > 0.8f && c.g < 0.3f) ++red;
        }
    EXPECT_GT(red, 500) << "the outline rings the digits";
}

TEST_F(UiRender, CanvasFillsTheLetterboxedAreaOfAWideWindow) {
    Box("Full", {540, 960}, {1080, 1920}, {1, 1, 1, 1});
    test.Tick();
    Bitmap wide = renderer->RenderToImage(960, 540);
    // The portrait area is 304 pixels wide in the middle; black bars on both sides.
    EXPECT_LT(Brightness(wide.At(100, 270)), 0.05f);
    EXPECT_LT(Brightness(wide.At(860, 270)), 0.05f);
    EXPECT_GT(Brightness(wide.At(480, 270)), 0.95f);
    EXPECT_GT(Brightness(wide.At(480 - 150, 270)), 0.95f);
}

TEST_F(UiRender, UnknownSpriteWarnsOnceAndDrawsABox) {
    LogCapture capture;
    Box("Missing", {540, 960}, {200, 200}, {1, 1, 1, 1}, "NoSuchPicture");
    Frame();
    Bitmap image = Frame();
    EXPECT_EQ(capture.Count(LogLevel::Warning, "NoSuchPicture"), 1);
    EXPECT_GT(Brightness(At(image, {540, 960})), 0.95f);
}

// A see-through panel over the whole game area (the win screen's dimming) is laid over the
// scene by the scene's own shaders and over the quads before it by recolouring them; either
// way every pixel must come out as the panel blended over what the frame held without it.
class WholeAreaPanel : public UiRender {
protected:
    static constexpr Color Dim{0.05f, 0.1f, 0.25f, 0.65f};

    void SetUp() override {
        UiRender::SetUp();
        if (IsSkipped()) return;
        renderer->SetView(view);
        // Brighter than white: the target clamps it before the panel goes over it.
        auto glowing = std::make_shared<Material>();
        glowing->BaseColor = {1, 1, 1, 1};
        glowing->Emission = {1, 1, 1, 1};
        Piece("Glowing", PrimitiveKind::Box, {0, 0, 5}, glowing);
        auto glass = std::make_shared<Material>();
        glass->BaseColor = {1, 0, 0, 0.5f};
        glass->Unlit = true;
        Piece("Glass", PrimitiveKind::Quad, {1.0f, -1.5f, 4}, glass);
    }
    void Piece(const char* name, PrimitiveKind mesh, Vector3 at,
               std::shared_ptr<Material> material) {
        GameObject* object = test->CreateGameObject(name);
        object->transform().SetPosition(at);
        auto* piece = object->AddComponent<MeshRenderer>();
        piece->SetMesh(mesh);
        piece->SetMaterial(std::move(material));
    }
    // The frame with and without the panel (laid on last), compared at each image point.
    void ExpectDimmedAt(const std::vector<Vector2>& points, bool recoloured) {
        auto* panel = Box("Dim", {540, 960}, {1080, 1920}, Dim);
        panel->gameObject().SetActive(false);
        Frame();
        const Bitmap before = Frame();
        const int quadsBefore = renderer->stats().UiQuads;
        panel->gameObject().SetActive(true);
        const Bitmap after = Frame();
        // A folded panel is not drawn as a quad of its own.
        EXPECT_EQ(renderer->stats().UiQuads, quadsBefore + (recoloured ? 0 : 1));
        for (const Vector2& point : points) {
            const Color under = testing::PixelAt(before, point);
            const Color seen = testing::PixelAt(after, point);
            const auto blend = [](float panel, float below) {
                return panel * Dim.a + below * (1.0f - Dim.a);
            };
            EXPECT_NEAR(seen.r, blend(Dim.r, under.r), 0.02f) << point.x << ", " << point.y;
            EXPECT_NEAR(seen.g, blend(Dim.g, under.g), 0.02f) << point.x << ", " << point.y;
            EXPECT_NEAR(seen.b, blend(Dim.b, under.b), 0.02f) << point.x << ", " << point.y;
        }
    }
    // The image pixel at a canvas point, and where a world point shows.
    static Vector2 Canvas(Vector2 canvas) { return {canvas.x / 2, (1920 - canvas.y) / 2}; }
    Vector2 World(Vector3 world) const { return testing::ProjectToImage(view, world, 540, 960); }

    RenderView view;
};

TEST_F(WholeAreaPanel, DimsTheSceneAndTheQuadsBeforeItAsIfBlendedOverThem) {
    Box("Badge", {270, 400}, {200, 200}, {1, 0.5f, 0, 1}, "Rounded:20");
    Label("Mark", {540, 1500}, {400, 200}, "I", 160, {0.2f, 1, 0.4f, 1});
    ExpectDimmedAt({World({0, 0, 4.5f}), World({1.0f, -1.5f, 4}), Canvas({100, 1850}),
                    Canvas({270, 400}), Canvas({540, 1500})},
                   true);
}

TEST_F(WholeAreaPanel, APictureBeforeItKeepsThePanelAQuadOfItsOwn) {
    // A picture's colours come from its texture and cannot be recoloured on the CPU.
    Box("Gem", {270, 400}, {300, 300}, {1, 1, 1, 1}, "Gem");
    ExpectDimmedAt({World({0, 0, 4.5f}), Canvas({100, 1850}), Canvas({270, 400})}, false);
}

TEST_F(UiRender, ShowcaseLooksRight) {
    // Not a pixel check: writes the HUD-like showcase for a person to look at.
    Box("Sky", {540, 960}, {1080, 1920}, {0.35f, 0.62f, 0.92f, 1});
    Box("Panel", {540, 1000}, {900, 700}, {1, 1, 1, 0.92f}, "Rounded:60");
    Label("Title", {540, 1250}, {860, 140}, "LEVEL 12", 110, {1, 0.85f, 0.2f, 1});
    auto* title = hud->transform().Find("Title")->gameObject().GetComponent<ui::Text>();
    title->SetBold(true);
    title->SetOutlineColor({0.25f, 0.1f, 0.0f, 1});
    title->SetOutlineWidth(8);
    auto* bar = Box("Progress", {540, 1080}, {700, 60}, {0.3f, 0.85f, 0.35f, 1}, "Pill");
    bar->SetType(ui::Image::Type::Filled);
    bar->SetFillAmount(0.65f);
    Box("Coin", {300, 900}, {120, 120}, {1, 0.8f, 0.1f, 1}, "Circle");
    Box("Ring", {540, 900}, {120, 120}, {0.9f, 0.3f, 0.3f, 1}, "Ring:12");
    Box("Star", {780, 900}, {140, 140}, {1, 0.75f, 0.1f, 1}, "Star");
    Box("Button", {540, 740}, {560, 150}, {0.2f, 0.7f, 0.3f, 1}, "Pill");
    auto* text = Label("ButtonText", {540, 740}, {560, 150}, "CONTINUE", 72, {1, 1, 1, 1});
    text->SetBold(true);
    text->SetOutlineColor({0.05f, 0.3f, 0.1f, 1});
    text->SetOutlineWidth(6);
    Box("Arrow", {200, 500}, {100, 140}, {1, 1, 1, 1}, "Arrow");
    Box("Triangle", {880, 500}, {140, 120}, {1, 1, 1, 1}, "Triangle");
    Label("Body", {540, 450}, {560, 260},
          "Pick up bricks to grow, dodge the walls and reach the finish line!", 44, {1, 1, 1, 1});
    Bitmap image = Frame();
    ASSERT_TRUE(image.WritePng(std::filesystem::path(::testing::TempDir()) / "ui_showcase.png"));
}

}  // namespace
}  // namespace engine
#endif
