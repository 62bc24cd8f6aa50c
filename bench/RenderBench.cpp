// Time to draw one frame of a busy level at 540 x 960: 1,000 bricks of one mesh and material
// (instanced on a GPU, merged copies on a software rasteriser), 20 other meshes, 200 live
// particles and a full HUD, with shadows and fog, in the settings the game picks for the
// context (RendererOptions::ForContext). Run it under xvfb-run on a machine without a screen
// (Mesa's software renderer then does the work), and read the real-time median: the GPU (or
// llvmpipe's threads) works outside the main thread. The counters split a frame into
// submit_ms (this thread: our work plus the driver's vertex work and binning) and finish_ms
// (waiting for the pixels), and count what was drawn: bricks beyond the fog's end and
// casters whose shadow cannot reach the view are left out, and `triangles` counts the mesh
// triangles handed to the driver in both passes.
//   xvfb-run -a RenderBench [--screenshot=FILE] [benchmark flags]
#include <memory>
#include <string>

#include "bench/RenderFrameBench.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace {

using namespace engine;
using bench::FrameCounter;

std::string screenshotFile;

std::shared_ptr<Material> Make(Color color, TextureKind texture = TextureKind::None,
                               Color second = {0, 0, 0, 1}, Vector2 scale = {1, 1}) {
    auto m = std::make_shared<Material>();
    m->BaseColor = color;
    m->Texture = texture;
    m->SecondColor = second;
    m->TextureScale = scale;
    return m;
}

MeshRenderer* Put(Engine& engine, PrimitiveKind mesh, Vector3 at, Vector3 scale,
                  std::shared_ptr<Material> material, Vector3 euler = {0, 0, 0}) {
    auto* object = engine.CreateGameObject("Piece");
    object->transform().SetPosition(at);
    object->transform().SetLocalScale(scale);
    object->transform().SetEulerAngles(euler);
    auto* r = object->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetMaterial(std::move(material));
    return r;
}

// A UI element anchored to a point of the canvas (0..1), offset in canvas units.
GameObject* Element(Engine& engine, GameObject* parent, Vector2 anchor, Vector2 offset,
                    Vector2 size) {
    auto* object = engine.CreateGameObject("Hud", &parent->transform());
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return object;
}

ui::Image* Box(Engine& e, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
               Color color, const char* sprite) {
    auto* image = Element(e, parent, anchor, offset, size)->AddComponent<ui::Image>();
    image->SetColor(color);
    image->SetSprite(sprite);
    return image;
}

ui::Text* Label(Engine& e, GameObject* parent, Vector2 anchor, Vector2 offset, Vector2 size,
                const char* text, int fontSize, Color outline = {0, 0, 0, 0}) {
    auto* label = Element(e, parent, anchor, offset, size)->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetBold(true);
    if (outline.a > 0) {
        label->SetOutlineColor(outline);
        label->SetOutlineWidth(5);
    }
    return label;
}

void BuildHud(Engine& e) {
    ui::UISystem::Of(e).SetScreenSize({540, 960});
    auto* canvas = e.CreateGameObject("Canvas");
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::RectTransform>();
    const Color dark{0.15f, 0.2f, 0.35f, 1};
    Box(e, canvas, {0.5f, 1}, {0, -90}, {1000, 120}, {1, 1, 1, 0.85f}, "Rounded:40");
    Label(e, canvas, {0.5f, 1}, {0, -90}, {400, 100}, "LEVEL 7", 64, dark);
    Box(e, canvas, {0, 1}, {120, -90}, {70, 70}, {1, 0.8f, 0.1f, 1}, "Circle");
    Label(e, canvas, {0, 1}, {250, -90}, {180, 80}, "1,284", 54)->SetColor(dark);
    Box(e, canvas, {1, 1}, {-100, -90}, {90, 90}, {0.3f, 0.6f, 0.95f, 1}, "Circle");
    Box(e, canvas, {1, 1}, {-100, -90}, {40, 40}, {1, 1, 1, 1}, "Triangle");
    Box(e, canvas, {0.5f, 1}, {0, -200}, {800, 36}, {0, 0, 0, 0.25f}, "Pill");
    auto* progress =
        Box(e, canvas, {0.5f, 1}, {0, -200}, {800, 36}, {0.3f, 0.85f, 0.35f, 1}, "Pill");
    progress->SetType(ui::Image::Type::Filled);
    progress->SetFillAmount(0.42f);
    Box(e, canvas, {0.5f, 1}, {-430, -200}, {60, 60}, {1, 0.75f, 0.1f, 1}, "Star");
    Box(e, canvas, {0.5f, 1}, {430, -200}, {60, 60}, {1, 0.3f, 0.3f, 1}, "Star");
    // The size slider along the bottom.
    Box(e, canvas, {0.5f, 0}, {0, 220}, {760, 40}, {1, 1, 1, 0.6f}, "Pill");
    auto* fill = Box(e, canvas, {0.5f, 0}, {0, 220}, {760, 40}, {1, 0.55f, 0.1f, 1}, "Pill");
    fill->SetType(ui::Image::Type::Filled);
    fill->SetFillAmount(0.6f);
    Box(e, canvas, {0.5f, 0}, {76, 220}, {110, 110}, {1, 1, 1, 1}, "Circle");
    Box(e, canvas, {0.5f, 0}, {76, 220}, {110, 110}, {1, 0.55f, 0.1f, 1}, "Ring:10");
    Label(e, canvas, {0.5f, 0}, {0, 330}, {900, 90}, "SLIDE TO CHANGE SIZE", 48, dark)
        ->SetColor({1, 1, 1, 1});
    Label(e, canvas, {0.5f, 0.5f}, {0, 420}, {900, 200}, "x2", 150, {0.6f, 0.2f, 0, 1})
        ->SetColor({1, 0.85f, 0.2f, 1});
}

void BuildLevel(Engine& e) {
    auto* sun = e.CreateGameObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();

    Put(e, PrimitiveKind::Box, {0, -0.1f, 100}, {8, 0.2f, 240},
        Make({0.93f, 0.92f, 0.88f, 1}, TextureKind::Stripes, {0.86f, 0.85f, 0.8f, 1}, {4, 1}));
    Put(e, PrimitiveKind::Plane, {0, -0.25f, 100}, {30, 1, 30}, Make({0.55f, 0.8f, 0.5f, 1}));

    // Twenty brick walls of fifty bricks each: one mesh and one material, so one draw.
    auto brick = Make({0.85f, 0.35f, 0.25f, 1});
    for (int wall = 0; wall < 20; ++wall) {
        float z = 12.0f + wall * 10.0f;
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 10; ++column) {
                float x = -3.6f + column * 0.8f + (row % 2 ? 0.2f : -0.2f);
                Put(e, PrimitiveKind::Box, {x, 0.22f + row * 0.44f, z}, {0.76f, 0.4f, 0.4f}, brick)
                    ->SetColor({1.0f - 0.05f * ((row + column) % 3), 1, 1, 1});
            }
    }
    // Twenty other pieces: the runner, spikes, fans, gems.
    auto body = Make({0.2f, 0.55f, 0.95f, 1});
    Put(e, PrimitiveKind::Capsule, {0, 0.9f, 3}, {0.6f, 0.45f, 0.6f}, body);
    Put(e, PrimitiveKind::Sphere, {0, 1.7f, 3}, {0.45f, 0.45f, 0.45f}, Make({1, 0.8f, 0.6f, 1}));
    auto spike = Make({0.6f, 0.6f, 0.65f, 1});
    for (int i = 0; i < 8; ++i)
        Put(e, PrimitiveKind::Cone, {-3.0f + i * 0.85f, 0.3f, 8}, {0.5f, 0.6f, 0.5f}, spike);
    auto fan = Make({0.95f, 0.8f, 0.2f, 1}, TextureKind::Checker, {0.2f, 0.2f, 0.2f, 1}, {4, 4});
    for (int i = 0; i < 3; ++i) {
        Put(e, PrimitiveKind::Cylinder, {-3.0f + i * 3.0f, 1.2f, 17}, {0.3f, 0.6f, 0.3f}, fan);
        Put(e, PrimitiveKind::Torus, {-3.0f + i * 3.0f, 2.0f, 17}, {1.5f, 1.5f, 1.5f}, fan,
            {90, 0, 0});
    }
    auto gem = Make({0.6f, 0.2f, 0.9f, 1}, TextureKind::Stars, {1, 0.9f, 0.3f, 1}, {2, 2});
    for (int i = 0; i < 4; ++i)
        Put(e, PrimitiveKind::Sphere, {-2.4f + i * 1.6f, 0.6f, 6}, {0.5f, 0.5f, 0.5f}, gem);

    auto* dust = e.CreateGameObject("Dust");
    dust->SetActive(false);
    dust->transform().SetPosition({0, 0.2f, 3.6f});
    dust->transform().SetEulerAngles({-90, 0, 0});
    auto* p = dust->AddComponent<ParticleSystem>();
    p->SetEmissionRate(0);
    p->SetStartLifetime(100.0f);
    p->SetStartSpeed({0.5f, 1.5f});
    p->SetStartSize({0.15f, 0.4f});
    p->SetStartColor({0.95f, 0.9f, 0.8f, 0.6f});
    p->SetShape(ParticleShape::Cone, 0.6f, 40.0f);
    dust->SetActive(true);
    p->Emit(200);
    p->Simulate(0.5f);
}

void BM_RenderFrame(benchmark::State& state) {
    // Built from primitives: none of the game's assets.
    auto frame = bench::RenderFrameBench::Open(state, "RenderBench", EngineOptions{});
    if (!frame) return;
    RenderView view;
    view.Position = {0, 5.5f, -4.5f};
    view.Rotation = math::LookRotation(Vector3{0, 0.8f, 9} - view.Position);
    view.FieldOfView = 60;
    frame->renderer().SetView(view);
    BuildLevel(frame->engine());
    BuildHud(frame->engine());
    frame->Play(1);  // lays out the UI and draws once, warming every cache

    // A software rasteriser bins every triangle on this thread, then shades the tiles on its
    // own threads when the frame is finished: the two halves show where a frame's time goes.
    frame->TimeFrames(state,
                      {FrameCounter::Instances, FrameCounter::Casters, FrameCounter::Draws,
                       FrameCounter::Triangles, FrameCounter::Particles, FrameCounter::UiQuads});
    state.SetLabel(frame->context().RendererName() + " on " + frame->context().DriverName());
    if (!screenshotFile.empty()) frame->WriteScreenshot(screenshotFile);
}
BENCHMARK(BM_RenderFrame)->Apply(bench::FrameTiming);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunFrameBenchmarks(
        argc, argv, "--screenshot=", screenshotFile,
        "RenderBench: one frame of a busy level at 540x960.\n"
        "  --screenshot=FILE  also write the benchmarked frame as a PNG");
}
