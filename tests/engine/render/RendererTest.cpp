/*
 * Draws small scenes through a real GL context and checks single pixels and the renderer's
 * counters. The fixture owns an engine with one renderer, a plain dark sky and a fixed view; a
 * test places pieces with Put, changes them, and calls Frame to tick the engine and get an image.
 * Pixels show what a viewer would see, while the counters show what was batched or left out, which
 * an image cannot. Tests that need other renderer options build an engine and renderer of their
 * own on the same shared GL context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/support/TestEngine.h"

#if SR_HAS_CAMERA
#include "engine/camera/Camera.h"
#endif

namespace engine {
namespace {

using testing::Brightness;
using testing::PixelAt;
using testing::ProjectToImage;

// Each call makes a separate material, so a test about sharing must make one and hand it to its
// pieces.
std::shared_ptr<Material> Solid(Color color) {
    auto m = std::make_shared<Material>();
    m->BaseColor = color;
    m->Unlit = true;  // exact colours, whatever the light
    return m;
}

// A camera at the origin looking along +z at objects placed in front of it, over a sky of
// one dark colour, without fog or shadows unless a test turns them on.
class RendererTest : public ::testing::Test {
protected:
    static constexpr int W = 120, H = 160;

    void SetUp() override {
        // Comes first because the next statement dereferences the shared context.
        SR_REQUIRE_GL();
        renderer = &test->AddSystem(std::make_unique<Renderer>(
            test.engine(), *testing::SharedGlContext(), RendererOptions{}));
        EnvironmentSettings flat;
        // Three equal colours leave no gradient, so an empty pixel has a brightness of about 0.1
        // wherever it lies. Tests take a value below 0.2 to mean that nothing was drawn there.
        flat.SkyTop = flat.SkyHorizon = flat.SkyBottom = {0.1f, 0.1f, 0.1f, 1};
        flat.Fog = false;
        renderer->defaultEnvironment() = flat;
        renderer->defaultLight().Shadows = false;
        view.Position = {0, 0, 0};
        renderer->SetView(view);
    }

    // Places one piece and puts the colour in its material, not in its tint, so a test can still
    // set the tint on its own. The returned renderer belongs to its object.
    MeshRenderer* Put(const char* name, PrimitiveKind mesh, Vector3 at, Color color,
                      Vector3 scale = {1, 1, 1}) {
        auto* object = test->CreateGameObject(name);
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(scale);
        auto* r = object->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetMaterial(Solid(color));
        return r;
    }
    // The view looks along +z from the origin, so this pixel shows whatever stands nearest on the
    // z axis.
    Color Centre(const Bitmap& image) const { return image.At(W / 2, H / 2); }
    // The tick lets the engine take in the changes a test has just made before the image is drawn.
    // Tests read exact counts from stats() after this call, so they rely on the counters covering
    // one drawing and not adding up over several.
    Bitmap Frame() {
        test.Tick();
        return renderer->RenderToImage(W, H);
    }

    support::TestEngine test;
    // The engine owns the renderer through AddSystem; this pointer is valid as long as the engine
    // lives.
    Renderer* renderer = nullptr;
    RenderView view;
};

TEST_F(RendererTest, SwappedMaterialShowsOnTheNextFrame) {
    auto* box = Put("Box", PrimitiveKind::Box, {0, 0, 5}, {1, 0, 0, 1});
    EXPECT_GT(Centre(Frame()).r, 0.9f);
    // The first frame has already drawn the box in red, so a renderer that held on to the old
    // material would fail here.
    box->SetMaterial(Solid({0, 0, 1, 1}));
    Color after = Centre(Frame());
    EXPECT_GT(after.b, 0.9f);
    EXPECT_LT(after.r, 0.1f);
}

TEST_F(RendererTest, RepeatedPiecesAreDrawnInOneInstancedCall) {
    auto brick = Solid({1, 0.5f, 0, 1});
    // Ten columns by ten rows, 0.3 apart with bricks 0.25 wide, so each one is separate and inside
    // the view.
    for (int i = 0; i < 100; ++i) {
        auto* r =
            Put("Brick", PrimitiveKind::Box, {(i % 10) * 0.3f - 1.5f, (i / 10) * 0.3f - 1.5f, 8},
                {1, 1, 1, 1}, {0.25f, 0.25f, 0.25f});
        // Put gave this brick a material of its own. The shared one replaces it, since bricks with
        // a hundred different materials could not go out in one call.
        r->SetMaterial(brick);
        r->SetColor({1, 1, 1, 1});
    }
    Put("Other", PrimitiveKind::Sphere, {0, 0, 4}, {0, 1, 0, 1}, {0.2f, 0.2f, 0.2f});
    Frame();
    // One call for the bricks, one for the sphere, one for the sky.
    EXPECT_EQ(renderer->stats().Instances, 101);
    EXPECT_EQ(renderer->stats().DrawCalls, 3);
}

TEST_F(RendererTest, TintsVaryInstancesOfOneMaterial) {
    // White, so that the tint alone decides the colour seen. The red and the green must stay apart
    // although both boxes use one material.
    auto shared = Solid({1, 1, 1, 1});
    auto* left = Put("Left", PrimitiveKind::Box, {-1, 0, 5}, {1, 1, 1, 1});
    auto* right = Put("Right", PrimitiveKind::Box, {1, 0, 5}, {1, 1, 1, 1});
    left->SetMaterial(shared);
    right->SetMaterial(shared);
    left->SetColor({1, 0, 0, 1});
    right->SetColor({0, 1, 0, 1});
    Bitmap image = Frame();
    // A unit box at z = 5 has its near face at 4.5, and the middle of that face is the point
    // looked up in the image.
    EXPECT_GT(PixelAt(image, ProjectToImage(view, {-1, 0, 4.5f}, W, H)).r, 0.9f);
    EXPECT_GT(PixelAt(image, ProjectToImage(view, {1, 0, 4.5f}, W, H)).g, 0.9f);
}

TEST_F(RendererTest, SeeThroughSurfacesBlendOverWhatIsBehind) {
    // Large enough to fill the view, so the glass has solid red behind its whole area.
    Put("Back", PrimitiveKind::Quad, {0, 0, 8}, {1, 0, 0, 1}, {20, 20, 1});
    Put("Glass", PrimitiveKind::Quad, {0, 0, 4}, {0, 0, 1, 0.5f}, {1, 1, 1});
    Color c = Centre(Frame());
    // Half of the blue over half of the red gives 0.5 of each. Drawing the glass before the red
    // sheet would leave it nothing to blend with but the sky.
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.5f, 0.05f);
}

TEST_F(RendererTest, DisabledOrInactiveRenderersAreNotDrawn) {
    auto* box = Put("Box", PrimitiveKind::Box, {0, 0, 5}, {1, 1, 1, 1});
    // The component's own switch and the object's active state are separate, and either one must
    // hide the box. It is shown again in between, so the last check cannot pass on the first
    // switch.
    box->SetEnabled(false);
    EXPECT_LT(Brightness(Centre(Frame())), 0.2f);
    box->SetEnabled(true);
    EXPECT_GT(Brightness(Centre(Frame())), 0.9f);
    box->gameObject().SetActive(false);
    EXPECT_LT(Brightness(Centre(Frame())), 0.2f);
}

TEST_F(RendererTest, RenderersMadeBeforeTheRendererAreDrawnToo) {
    // A second engine, so that the object exists before this engine has a renderer. A renderer
    // that noticed only new objects would draw nothing here.
    support::TestEngine early;
    auto* object = early->CreateGameObject("Early");
    object->transform().SetPosition({0, 0, 5});
    // No mesh is set, so the box seen here is the one a MeshRenderer starts with.
    object->AddComponent<MeshRenderer>()->SetMaterial(Solid({0, 1, 0, 1}));
    auto& late = early->AddSystem(
        std::make_unique<Renderer>(early.engine(), *testing::SharedGlContext(), RendererOptions{}));
    // The new renderer knows nothing of the fixture's view and has to be given it.
    late.SetView(view);
    early.Tick();
    EXPECT_GT(Centre(late.RenderToImage(W, H)).g, 0.9f);
}

TEST_F(RendererTest, ParticlesShowAsSpritesFacingTheCamera) {
    auto* object = test->CreateGameObject("Sparks");
    // Kept inactive until the settings are complete, so the system wakes with them.
    object->SetActive(false);
    object->transform().SetPosition({0, 0, 5});
    auto* sparks = object->AddComponent<ParticleSystem>();
    sparks->SetEmissionRate(0);
    sparks->SetStartSpeed(0.0f);
    sparks->SetStartSize(2.0f);
    // A radius of zero and no speed keep the three particles at the object's centre, in front of
    // the centre pixel.
    sparks->SetShape(ParticleShape::Sphere, 0.0f);
    sparks->SetStartLifetime(10.0f);
    sparks->SetStartColor({1, 1, 0, 1});
    // Additive blending can only add light: yellow lifts red and green to the top, while blue
    // stays near the sky's 0.1.
    sparks->SetBlend(ParticleBlend::Additive);
    object->SetActive(true);
    sparks->Emit(3);
    Bitmap image = Frame();
    EXPECT_EQ(renderer->stats().Particles, 3);
    Color c = Centre(image);
    EXPECT_GT(c.r, 0.8f);
    EXPECT_GT(c.g, 0.8f);
    EXPECT_LT(c.b, 0.3f);
}

TEST_F(RendererTest, FogFadesFarObjectsIntoTheFogColour) {
    EnvironmentSettings foggy = renderer->defaultEnvironment();
    foggy.Fog = true;
    foggy.FogColor = {0, 1, 0, 1};
    foggy.FogStart = 10;
    foggy.FogEnd = 20;
    renderer->defaultEnvironment() = foggy;
    // The near face is at 4.5, before the fog starts at 10, so its red must stay as it is.
    Put("Near", PrimitiveKind::Box, {-1, 0, 5}, {1, 0, 0, 1});
    Put("Far", PrimitiveKind::Box, {3, 0, 40}, {1, 0, 0, 1}, {4, 4, 4});
    Bitmap image = Frame();
    EXPECT_GT(PixelAt(image, ProjectToImage(view, {-1, 0, 4.5f}, W, H)).r, 0.9f);
    // The far box is 4 deep, so its front is at 40 - 2 = 38. That is past the fog's end at 20, and
    // the fog colour must cover the red completely.
    Color far = PixelAt(image, ProjectToImage(view, {3, 0, 38}, W, H));
    EXPECT_GT(far.g, 0.9f);
    EXPECT_LT(far.r, 0.1f);
}

TEST_F(RendererTest, FogAsThickAsTheHorizonHidesWhatLiesBeyondIt) {
    EnvironmentSettings foggy = renderer->defaultEnvironment();
    foggy.Fog = true;
    foggy.FogStart = 10;
    foggy.FogEnd = 20;
    // This box stands in front of the far one and hides it, so pixels could not tell whether the
    // far box was drawn. The test counts instances for that reason.
    Put("Near", PrimitiveKind::Box, {0, 0, 5}, {1, 0, 0, 1});
    Put("Beyond", PrimitiveKind::Box, {0, 0, 40}, {1, 0, 0, 1});
    struct Case {
        const char* what;
        Color fog;
        int drawn;
    } cases[] = {
        {"fog the colour of the horizon: the far box cannot be seen", foggy.SkyHorizon, 1},
        {"fog of another colour: the far box shows as a fog-coloured shape", {0, 1, 0, 1}, 2},
    };
    for (const Case& c : cases) {
        foggy.FogColor = c.fog;
        // With fog the colour of the horizon, a piece wholly past FogEnd would blend into the sky
        // and can be skipped. With any other colour it would stand out as a shape, so it has to
        // stay. The choice must follow the settings from one frame to the next.
        renderer->defaultEnvironment() = foggy;
        Frame();
        EXPECT_EQ(renderer->stats().Instances, c.drawn) << c.what;
    }
}

TEST_F(RendererTest, OnlyPiecesWhoseShadowCanFallIntoTheViewCastOne) {
    renderer->defaultLight().Shadows = true;
    // With light straight down, each shadow lies directly below its piece, which makes it easy to
    // see where it falls.
    renderer->defaultLight().Direction = {0, -1, 0};  // straight down
    Put("Ground", PrimitiveKind::Box, {0, -2, 10}, {1, 1, 1, 1}, {20, 0.2f, 20});
    // At height 12 and a distance of 10 this box is outside the picture, but its shadow lands on
    // the ground at z = 10, which is inside. Testing the box alone against the view would lose
    // that shadow.
    Put("AboveTheView", PrimitiveKind::Box, {0, 12, 10}, {1, 0, 0, 1});
    Put("BehindTheEye", PrimitiveKind::Box, {0, 0, -8}, {1, 0, 0, 1});
    Frame();
    // The ground and the box above the view throw shadows on what is seen; the box behind
    // the eye can only shade the ground behind it.
    EXPECT_EQ(renderer->stats().ShadowCasters, 2);
    // Instances counts pieces in the view, which is the ground alone. Casters are chosen by a
    // separate test and may outnumber them.
    EXPECT_EQ(renderer->stats().Instances, 1);
}

TEST_F(RendererTest, EveryPatternAndLightingVariantDraws) {
    renderer->defaultLight().Shadows = true;
    EnvironmentSettings foggy = renderer->defaultEnvironment();
    foggy.Fog = true;
    renderer->defaultEnvironment() = foggy;
    // Five patterns, two lighting modes and two smoothness values make 20 combinations, each drawn
    // with shadows and fog switched on.
    for (TextureKind pattern : {TextureKind::None, TextureKind::Stripes, TextureKind::Stars,
                                TextureKind::Gradient, TextureKind::Checker})
        for (bool unlit : {false, true})
            for (float smoothness : {0.0f, 0.5f}) {
                auto m = std::make_shared<Material>();
                m->BaseColor = {1, 0.2f, 0.2f, 1};
                // The same as the base colour, so it does not matter which part of a pattern lands
                // on the centre pixel.
                m->SecondColor = {1, 0.2f, 0.2f, 1};
                m->Texture = pattern;
                m->Unlit = unlit;
                m->Smoothness = smoothness;
                auto* box = Put("Box", PrimitiveKind::Box, {0, 0, 5}, {1, 1, 1, 1});
                box->SetMaterial(m);
                Color c = Centre(Frame());
                // The bounds are loose because light and fog shift the colour. They tell a reddish
                // box from the grey sky, which is what a variant that failed to draw would leave.
                EXPECT_GT(c.r, 0.3f) << static_cast<int>(pattern) << " unlit " << unlit;
                EXPECT_LT(c.b, c.r) << static_cast<int>(pattern) << " unlit " << unlit;
                // Removed at once, since the next box goes to the same place and would otherwise
                // be drawn together with this one.
                test->DestroyImmediate(box->gameObject());
            }
}

TEST_F(RendererTest, PlainBoxesDrawnFromSharedCornersAreLitLikeTexturedOnes) {
    // A plain box takes the shared-corner path; a patterned one whose two colours are the
    // same looks plain but takes the ordinary path. Their faces must match.
    renderer->defaultLight().Shadows = true;
    // The light falls on the top and the front and comes from behind the right side, so the three
    // faces get different shades. A wrong normal on one of them would show.
    renderer->defaultLight().Direction = {0.4f, -0.7f, 0.6f};
    view.Position = {2.2f, 2.5f, -1.5f};
    view.Rotation = math::LookRotation(Vector3{0, 0, 5} - view.Position);
    // The renderer is handed the view again after the changes to it.
    renderer->SetView(view);
    auto* box = Put("Box", PrimitiveKind::Box, {0, 0, 5}, {1, 1, 1, 1}, {2, 2, 2});
    auto plain = std::make_shared<Material>();
    plain->BaseColor = {0.8f, 0.5f, 0.3f, 1};
    // Copied from the plain one, so the two differ in nothing but the pattern that picks the path.
    auto patterned = std::make_shared<Material>(*plain);
    patterned->Texture = TextureKind::Stripes;
    patterned->SecondColor = plain->BaseColor;
    box->SetMaterial(plain);
    Bitmap flat = Frame();
    box->SetMaterial(patterned);
    Bitmap smooth = Frame();
    // Centres of the faces: the box is 2 wide around (0, 0, 5), so they lie one unit from it.
    const Vector3 faces[] = {{0, 1, 5}, {1, 0, 5}, {0, 0, 4}};  // top, side, front
    for (const Vector3& face : faces) {
        Color a = PixelAt(flat, ProjectToImage(view, face, W, H));
        Color b = PixelAt(smooth, ProjectToImage(view, face, W, H));
        EXPECT_NEAR(a.r, b.r, 0.02f) << face.x << "," << face.y << "," << face.z;
        EXPECT_NEAR(a.g, b.g, 0.02f);
        EXPECT_NEAR(a.b, b.b, 0.02f);
        // Without this, two missing faces would match as well, both showing the sky.
        EXPECT_GT(Brightness(a), 0.15f) << "the face is drawn";
    }
}

// A shadowed scene of repeated and single pieces, drawn in an engine of its own with or
// without merged copies.
Bitmap DrawPieces(bool mergeCopies, int samples, const RenderView& view, int width, int height) {
    // A separate engine for each call, since the options are passed when the renderer is built.
    // The engine ends with the function and the bitmap is what remains.
    support::TestEngine scene;
    RendererOptions options;
    options.MergeCopies = mergeCopies;
    options.MsaaSamples = samples;
    options.ViewAspect = 0;  // the whole image, as ProjectToImage sees it
    auto& renderer = scene->AddSystem(
        std::make_unique<Renderer>(scene.engine(), *testing::SharedGlContext(), options));
    renderer.defaultLight().Shadows = true;
    renderer.defaultLight().Direction = {0.3f, -1.0f, 0.2f};
    renderer.SetView(view);
    // Returns the renderer so that a caller can add a tint. Pieces given the same mesh and
    // material are the repeated ones that may be merged.
    auto put = [&](PrimitiveKind mesh, Vector3 at, Vector3 scale, std::shared_ptr<Material> m,
                   Vector3 euler = {0, 0, 0}) {
        auto* object = scene->CreateGameObject("Piece");
        object->transform().SetPosition(at);
        object->transform().SetLocalScale(scale);
        object->transform().SetEulerAngles(euler);
        auto* r = object->AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->SetMaterial(std::move(m));
        return r;
    };
    auto plain = std::make_shared<Material>();
    plain->BaseColor = {0.8f, 0.8f, 0.75f, 1};
    auto brick = std::make_shared<Material>();
    brick->BaseColor = {0.9f, 0.4f, 0.3f, 1};
    auto striped = std::make_shared<Material>();
    striped->BaseColor = {0.3f, 0.5f, 0.9f, 1};
    striped->Texture = TextureKind::Stripes;
    striped->SecondColor = {1, 1, 1, 1};
    // The floor's top is at -1.1 + 0.1 = -1, the height at which the shadow checks look.
    put(PrimitiveKind::Box, {0, -1.1f, 8}, {12, 0.2f, 12}, plain);
    // Two rows of six. The green of the tint runs through 0.6, 0.7, 0.8 and 0.9, so merging has to
    // keep a tint for each copy and not one for the batch.
    for (int i = 0; i < 12; ++i)
        put(PrimitiveKind::Box, {-2.5f + (i % 6) * 1.0f, -0.7f + (i / 6) * 0.6f, 9},
            {0.9f, 0.5f, 0.6f}, brick)
            ->SetColor({1, 0.6f + 0.1f * (i % 4), 1, 1});
    // Uneven scale combined with a turn is the hard case for normals: moved like positions, they
    // would no longer stand square to the surface and the shading would differ.
    for (int i = 0; i < 3; ++i)
        put(PrimitiveKind::Sphere, {-1.5f + i * 1.5f, -0.4f, 6.5f}, {0.6f, 1.0f, 0.8f}, striped,
            {20.0f * i, 35, 10});
    // A negative scale on one axis reverses the winding of the triangles, so a merged copy must
    // turn it back or its outside is culled. The next cone is its unmirrored twin.
    put(PrimitiveKind::Cone, {2.5f, -0.5f, 6}, {-0.8f, 1, 0.8f}, brick);  // mirrored
    put(PrimitiveKind::Cone, {-2.5f, -0.5f, 6}, {0.8f, 1, 0.8f}, brick);
    // Far and small: some faces fall between pixel centres.
    for (int i = 0; i < 24; ++i)
        put(PrimitiveKind::Box, {-5.0f + i * 0.45f, -0.8f, 13.5f}, {0.12f, 0.08f, 0.1f}, brick);
    // A single sheet turned away from the sun still throws its shadow.
    put(PrimitiveKind::Quad, {-2, 1, 4}, {1.5f, 1.5f, 1}, plain, {-90, 0, 0});
    scene.Tick();
    return renderer.RenderToImage(width, height);
}

TEST_F(RendererTest, MergedCopiesLookLikeInstancedOnes) {
    view.Position = {0, 3, 0};
    view.Rotation = math::LookRotation(Vector3{0, -1, 8} - view.Position);
    // Multisampled, and with one sample per pixel, where tiny triangles are left out too.
    for (int samples : {4, 0}) {
        // The instanced image is the reference the merged one is measured against.
        const Bitmap instanced = DrawPieces(false, samples, view, W, H);
        const Bitmap merged = DrawPieces(true, samples, view, W, H);
        // A pixel counts as different when its red, green or blue is off by more than 0.08. The
        // limit is 120 * 160 / 200 = 96 of 19200 pixels.
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color a = instanced.At(x, y), b = merged.At(x, y);
                if (std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)}) >
                    0.08f)
                    ++differing;
            }
        // Corners moved on the CPU may land a hair off the GPU's: a few edge pixels, no
        // more (the far little boxes are mostly edges).
        EXPECT_LE(differing, W * H / 200) << samples << " samples";
        // The sheet faces the ground, away from the sun, and still shades it: its shadow
        // lies two metres down the light, on ground the camera sees past the sheet.
        const Vector3 shaded = Vector3{-2, 1, 4} + Vector3{0.3f, -1.0f, 0.2f} * 2.0f;
        // The shaded point is (-2 + 0.6, 1 - 2, 4 + 0.4) = (-1.4, -1, 4.4), on the floor's top.
        // This one mirrors it in x to (1.4, -1, 4.4), clear of the sheet's shadow, so it gives the
        // brightness of open ground.
        const Vector3 open{-shaded.x, shaded.y, shaded.z};
        EXPECT_LT(Brightness(PixelAt(merged, ProjectToImage(view, shaded, W, H))),
                  Brightness(PixelAt(merged, ProjectToImage(view, open, W, H))) - 0.1f)
            << samples << " samples";
    }
}

TEST_F(RendererTest, MirroredPiecesShowTheirOutside) {
    // A ball mirrored through its own centre is the same ball: it must look the same, drawn
    // instanced or merged, opaque or see-through (its inside would be lit the other way).
    for (bool merged : {false, true})
        for (float alpha : {1.0f, 0.6f}) {
            // Built anew for each case, because merging is fixed by the options the renderer is
            // made with.
            support::TestEngine scene;
            RendererOptions options;
            options.MergeCopies = merged;
            auto& r = scene->AddSystem(
                std::make_unique<Renderer>(scene.engine(), *testing::SharedGlContext(), options));
            r.defaultLight().Shadows = false;
            r.SetView(view);
            auto lit = std::make_shared<Material>();
            // Left lit on purpose: an unlit ball has the same colour inside and out and would hide
            // the mistake. The alpha of 0.6 sends it through blending.
            lit->BaseColor = {0.9f, 0.5f, 0.2f, alpha};
            auto* object = scene->CreateGameObject("Ball");
            object->transform().SetPosition({0, 0, 5});
            object->transform().SetEulerAngles({20, 30, 0});
            auto* ball = object->AddComponent<MeshRenderer>();
            ball->SetMesh(PrimitiveKind::Sphere);
            ball->SetMaterial(lit);
            scene.Tick();
            // The same ball, unmirrored and drawn by the same renderer, is the standard for the
            // mirrored one, so the test needs no fixed colour.
            const Color plain = Centre(r.RenderToImage(W, H));
            // Reverses the winding. If culling did not allow for it, the near side would vanish
            // and the inside of the far side would be seen.
            object->transform().SetLocalScale({-1, 1, 1});
            scene.Tick();
            const Color mirrored = Centre(r.RenderToImage(W, H));
            EXPECT_NEAR(mirrored.r, plain.r, 0.02f) << "merged " << merged << " alpha " << alpha;
            EXPECT_NEAR(mirrored.g, plain.g, 0.02f) << "merged " << merged << " alpha " << alpha;
            EXPECT_NEAR(mirrored.b, plain.b, 0.02f) << "merged " << merged << " alpha " << alpha;
        }
}

TEST_F(RendererTest, SceneEnvironmentReplacesTheDefaults) {
    auto* object = test->CreateGameObject("Environment");
    EnvironmentSettings pink;
    // Far from the fixture's dark grey in red and blue, so it is clear which settings the sky came
    // from.
    pink.SkyTop = pink.SkyHorizon = pink.SkyBottom = {1, 0, 1, 1};
    object->AddComponent<RenderEnvironment>()->SetSettings(pink);
    Color sky = Centre(Frame());
    EXPECT_GT(sky.r, 0.9f);
    EXPECT_GT(sky.b, 0.9f);
    // With its object inactive the component no longer counts, and the renderer must go back to
    // its default environment instead of keeping the last one it used.
    object->SetActive(false);
    EXPECT_LT(Brightness(Centre(Frame())), 0.2f);
}

#if SR_HAS_CAMERA
TEST_F(RendererTest, TheMainCameraGivesTheViewUnlessOneIsSet) {
    // Off to the left, where the fixture's view along +z does not see it; a camera at the origin
    // turned to -x looks straight at it.
    Put("Left", PrimitiveKind::Box, {-5, 0, 0}, {1, 0, 0, 1});
    auto* eye = test->CreateGameObject("MainCamera");
    eye->transform().SetForward({-1, 0, 0});
    eye->AddComponent<Camera>();
    // SetUp has set a view, and a set view wins over the camera, so it has to be cleared first.
    renderer->ClearView();
    test.Tick();
    EXPECT_GT(Centre(renderer->RenderToImage(W, H)).r, 0.9f) << "the camera looks at the box";
    renderer->SetView(view);
    // The set view takes effect with the next image, without a tick, and the centre shows the sky
    // again.
    EXPECT_LT(Centre(renderer->RenderToImage(W, H)).r, 0.2f);
}
#endif

}  // namespace
}  // namespace engine
