/*
 * Plays a chest's throw in an engine of its own and reports where the gems end up. Run opens a
 * hidden GL context if it can, copies the needed part of the level, lets the chest's ThrowGems
 * command run and then ticks a fixed number of frames. On the way it renders a few pictures into
 * one strip. The rendering is optional: without a context the physics run and the text report are
 * made all the same. The document's own chest is only asked for its path and position.
 */
#include "authoring/GemSprayPreview.h"

#include <cmath>
#include <memory>

#include "authoring/JsonMerge.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "authoring/PreviewCopy.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/QuietStderr.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/PrefsStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlContext.h"
#include "engine/render/Renderer.h"

namespace Authoring {

namespace {

constexpr int FrameWidth = 270;
constexpr int FrameHeight = 480;
// At 60 frames a second the 1.5 seconds of the run make 90 ticks.
constexpr float FrameTime = 1.0f / 60.0f;

// What the spray needs: the chest, bodies and colliders to fly and land, what draws.
bool Keeps(const std::string& type) {
    return type == "Chest" || type == "Rigidbody" || type == "BoxCollider" ||
           type == "SphereCollider" || type == "CapsuleCollider" || type == "MeshRenderer" ||
           type == "Light" || type == "RenderEnvironment";
}

// Gives the first component of that type which is not about to be destroyed, or null.
engine::Component* ComponentNamed(engine::GameObject& object, const std::string& type) {
    for (const auto& c : object.components())
        if (!c->IsDestroyRequested() && ComponentTypeName(*c) == type) return c.get();
    return nullptr;
}

}  // namespace

std::string GemSprayPreview::Run(engine::GameObject& chest, const std::filesystem::path& picture,
                                 std::vector<std::string>& lines) {
    const std::string chestPath = chest.transform().Path();
    // Declared before the engine so that it is destroyed after it: the renderer inside the engine
    // is built on this context.
    std::unique_ptr<engine::GlContext> context;
    {
        engine::GlContextOptions options;
        options.Title = "gem spray";
        options.Width = FrameWidth;
        options.Height = FrameHeight;
        options.Resizable = false;
        options.Hidden = true;
        options.VSync = false;
        options.AllowOffscreen = true;
        std::string error;
        engine::QuietStderr quiet;
        // A failure is not fatal. The context stays null, the error text is dropped and the run
        // goes on without pictures.
        context = engine::GlContext::Open(options, &error);
    }

    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = _document.assetsDir();
    // Prefs of this run live in memory, apart from the stored ones.
    engineOptions.prefs = engine::PrefsStore::InMemory();
    engine::Engine run(std::move(engineOptions));
    engine::Renderer* renderer = nullptr;
    if (context) {
        auto options = engine::RendererOptions::ForContext(*context);
        options.ViewAspect = 0.0f;
        renderer = &run.AddSystem(std::make_unique<engine::Renderer>(run, *context, options));
    }
    PreviewCopy copy(_document, run, Keeps);
    // From here on the work is on the copy, found by the same path as the original.
    engine::GameObject* copied = FindObject(copy.scene(), chestPath);
    engine::Component* copiedChest = copied ? ComponentNamed(*copied, "Chest") : nullptr;
    if (!copiedChest) return chestPath + " has no Chest to throw from";

    // `throwGems` points into this list, so the list has to live until the command has run.
    engine::AuthoringCommandList commands;
    copiedChest->AuthoringCommands(commands);
    const engine::AuthoringCommand* throwGems = nullptr;
    for (const auto& command : commands)
        if (command.name == "ThrowGems") throwGems = &command;
    if (!throwGems) return chestPath + ": Chest offers no ThrowGems";
    std::vector<engine::Rigidbody*> gems;
    // A body on the chest itself is no gem and is left out.
    for (engine::Rigidbody* body : copied->GetComponentsInChildren<engine::Rigidbody>(true))
        if (&body->gameObject() != copied) gems.push_back(body);
    // Taken before the first tick and in the order of `gems`, so that start[i] belongs to gems[i].
    // Movement during the tick before the throw counts towards the distance too.
    std::vector<engine::Vector3> start;
    for (auto* gem : gems) start.push_back(gem->transform().position());

    run.Tick(FrameTime);
    if (std::string why = throwGems->run({}); !why.empty())
        return chestPath + ": Chest.ThrowGems: " + why;

    // The camera stands beside the chest, clear of the finish arch, looking at where the
    // gems fly.
    const engine::Vector3 at = chest.transform().position() + engine::Vector3(0, 1.5f, -1.5f);
    engine::RenderView view;
    // The two offsets add up to 8 to the side and 4 above the chest, with the z parts cancelling
    // out. The view is aimed at a point 1.5 above the chest and 1.5 towards lower z.
    view.Position = at + engine::Vector3(8.0f, 2.5f, 1.5f);
    view.Rotation = engine::math::LookRotation(at - view.Position);
    view.FieldOfView = 60.0f;
    if (renderer) renderer->SetView(view);

    engine::Bitmap strip;
    if (renderer) {
        // The pictures stand side by side, 4 x 270 = 1080 pixels wide, with four bytes a pixel.
        // Zeros fill the place of a picture that does not come out.
        strip.Width = FrameWidth * Pictures;
        strip.Height = FrameHeight;
        strip.Pixels.assign(static_cast<std::size_t>(strip.Width * strip.Height * 4), 0);
    }
    // Rounded, not cut, because the float division may land just under 90.
    const int frames = static_cast<int>(std::lround(Seconds / FrameTime));
    int shot = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        run.Tick(FrameTime);
        // Spreads the pictures evenly and puts the last one on the last frame. With 90 frames and
        // 4 pictures they fall on frames 23, 45, 68 and 90; whole numbers avoid any drift.
        const bool due = frame * Pictures >= (shot + 1) * frames;
        if (!renderer || !due || shot >= Pictures) continue;
        engine::Bitmap image = renderer->RenderToImage(FrameWidth, FrameHeight);
        if (!image.Empty())
            for (int y = 0; y < FrameHeight; ++y)
                std::copy_n(&image.Pixels[static_cast<std::size_t>(y * FrameWidth * 4)],
                            FrameWidth * 4,
                            &strip.Pixels[static_cast<std::size_t>(
                                (y * strip.Width + shot * FrameWidth) * 4)]);
        // Counts even when the image was empty, so the later pictures keep their places in the
        // strip.
        ++shot;
    }

    lines.push_back("threw " + std::to_string(gems.size()) + " gem(s) of " + chestPath + " for " +
                    Shown(engine::Json(Seconds)) + " s");
    for (std::size_t i = 0; i < gems.size(); ++i) {
        const engine::Vector3 p = gems[i]->transform().position();
        // Rounds to hundredths, 1.2345 to 1.23. The distance below is the straight line from the
        // start, not the length of the flight.
        auto cm = [](float v) { return std::round(v * 100.0f) / 100.0f; };
        lines.push_back("  " + gems[i]->gameObject().name() + ": " +
                        Shown(engine::Json::array({cm(p.x), cm(p.y), cm(p.z)})) + ", " +
                        Shown(engine::Json(cm(glm::length(p - start[i])))) +
                        " m from where it lay");
    }
    if (!renderer) {
        lines.push_back("no pictures: no GL context (run under xvfb-run for them)");
        return "";
    }
    // The gem lines are already in `lines` by now and stay there even if the picture cannot be
    // written.
    if (!strip.WritePng(picture)) return "cannot write " + picture.string();
    lines.push_back("pictures at " + std::to_string(Pictures) +
                    " moments, left to right: " + picture.string());
    return "";
}

}  // namespace Authoring
