/*
 * Films a level into PNG files: one picture from above with a ruler beside the road, and one from
 * the start camera when there is one. Render opens a hidden GL context, copies the drawing parts
 * of the document into a second engine, measures them and frames the view from above. StartView
 * takes the camera from the document itself, as the copy is made for drawing only. Fog and ruler
 * changes for the first picture are undone before the second is taken, and both are rendered
 * before a file is written. An empty result means success; otherwise it is the message.
 */
#include "authoring/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "authoring/EditContext.h"
#include "authoring/JsonMerge.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "authoring/PreviewCopy.h"
#include "authoring/TemplateCatalog.h"
#include "engine/camera/Camera.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Resources.h"
#include "engine/render/GlContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/Renderer.h"
#include "game/player/camera/CameraControl.h"
#include "game/player/camera/CameraStaticData.h"

namespace Authoring {

namespace {

// The control's value before the player touches the slider.
constexpr float DefaultControlValue = 0.18f;
// The start picture is portrait, 9:16. The picture from above has a fixed height, and its width
// follows the level's proportions.
constexpr int StartWidth = 540;
constexpr int StartHeight = 960;
constexpr int TopHeight = 1600;

// The filter handed to PreviewCopy, by component type name. Cameras and game components are not in
// it, so code that needs them has to read the document.
bool Draws(const std::string& type) {
    return type == "MeshRenderer" || type == "Light" || type == "RenderEnvironment";
}

// Starts inside out, with min above max, so the first point added sets both ends. Testing x alone
// is enough for empty(), because Add moves the three axes together.
struct Bounds {
    engine::Vector3 min{std::numeric_limits<float>::max()};
    engine::Vector3 max{std::numeric_limits<float>::lowest()};
    bool empty() const { return min.x > max.x; }
    void Add(const engine::Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

// Adds the eight corners of a unit cube centred on the origin, taken through `world`. Bits 1, 2
// and 4 of `corner` pick the side in x, y and z: corner 5 is (0.5, -0.5, 0.5). Transforming each
// corner, not just two opposite ones, keeps the bounds right when the box is rotated.
void AddBox(Bounds& bounds, const engine::Matrix4& world) {
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vector4 p((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                          (corner & 4) ? 0.5f : -0.5f, 1);
        bounds.Add(engine::Vector3(world * p));
    }
}

Bounds DrawnBounds(engine::Scene& scene) {
    Bounds bounds;
    auto visit = [&](auto& self, engine::GameObject& go) -> void {
        // An inactive object hides its whole subtree, while a disabled renderer leaves out just
        // its own box and the children are still visited.
        if (!go.activeSelf()) return;
        if (auto* r = go.GetComponent<engine::MeshRenderer>(); r && r->enabled()) {
            const engine::Matrix4 world = go.transform().localToWorldMatrix();
            // Each part of a model counts as a unit box under its own local matrix; a renderer
            // without a model counts as one unit box under the object's matrix.
            if (r->model())
                for (const auto& part : r->model()->Parts)
                    AddBox(bounds, world * part.LocalMatrix());
            else
                AddBox(bounds, world);
        }
        for (const auto& child : go.children()) self(self, *child);
    };
    for (const auto& root : scene.roots()) visit(visit, *root);
    return bounds;
}

// Where the start camera stands: the live camera of the level's start, at the follow
// offset the slider's default value asks for, turned to its look-at target.
std::optional<engine::RenderView> StartView(LevelDocument& document) {
    // The main camera gives a first answer, including the near and far planes, which the follow
    // camera below does not replace. A usable CameraControl then overrides position, rotation and
    // field of view.
    std::vector<engine::GameObject*> all = AllObjects(document.scene());
    engine::RenderView view;
    bool found = false;
    for (engine::GameObject* go : all)
        if (auto* camera = go->GetComponent<engine::Camera>(); camera && camera->isMain()) {
            view.Position = go->transform().position();
            view.Rotation = go->transform().rotation();
            view.FieldOfView = camera->fieldOfView();
            view.Near = camera->nearClipPlane();
            view.Far = camera->farClipPlane();
            found = true;
            break;
        }
    for (engine::GameObject* go : all) {
        auto* control = go->GetComponent<GameCamera::CameraControl>();
        if (!control) continue;
        const auto type = control->StartCameraType();
        for (const auto& ref : control->Cameras()) {
            if (!ref || ref->TypeCamera() != type || !ref->Camera()) continue;
            engine::VirtualCamera* camera = ref->Camera();
            engine::Transform* follow = camera->follow();
            if (!follow) continue;
            // The offset is settled in three steps, the later ones winning: this constant, the
            // camera body's own FollowOffset, then the entry for the start camera type in the
            // record that CameraInstaller names.
            engine::Vector3 offset{0, 3, -6};
            if (auto* body = camera->GetFollowOffsetBody()) offset = body->FollowOffset;
            for (engine::GameObject* holder : all)
                for (const auto& c : holder->components()) {
                    // The record's path is read from the component's written-out JSON. A missing
                    // field yields a null value, which the string test below skips.
                    if (ComponentTypeName(*c) != "CameraInstaller") continue;
                    const auto path =
                        document.context().Write(*c).value("_cameraStaticData", engine::Json());
                    if (!path.is_string()) continue;
                    auto record = document.engine().resources().Load<StaticData::CameraStaticData>(
                        path.get<std::string>());
                    if (!record) continue;
                    // Goes from the minimum towards the maximum by DefaultControlValue: with
                    // heights of 2 and 12 the result is 2 + 10 * 0.18 = 3.8.
                    for (const auto& entry : record->CameraPositions())
                        if (entry.TypeCamera == type)
                            offset = entry.MinPositionToTarget +
                                     (entry.MaxPositionToTarget - entry.MinPositionToTarget) *
                                         DefaultControlValue;
                }
            // The offset is added as it stands, without being turned by the target's rotation.
            view.Position = follow->position() + offset;
            engine::Transform* lookAt = camera->lookAt();
            const engine::Vector3 target = lookAt ? lookAt->position() : follow->position();
            // A camera sitting on its target has no direction to look in, so the rotation found
            // earlier is kept.
            if (glm::length(target - view.Position) > 1e-4f)
                view.Rotation = engine::math::LookRotation(target - view.Position);
            view.FieldOfView = camera->fieldOfView();
            found = true;
        }
    }
    if (!found) return std::nullopt;
    return view;
}

}  // namespace

// Puts "-start" before the extension, in the same folder: "out/level.png" gives
// "out/level-start.png".
std::filesystem::path LevelPreview::StartViewFile(const std::filesystem::path& file) {
    auto start = file;
    start.replace_filename(file.stem().string() + "-start" + file.extension().string());
    return start;
}

std::string LevelPreview::Render(const std::filesystem::path& file, std::string* report) {
    engine::GlContextOptions options;
    options.Title = "level preview";
    options.Width = StartWidth;
    options.Height = StartHeight;
    options.Resizable = false;
    options.Hidden = true;
    options.VSync = false;
    options.AllowOffscreen = true;
    std::string error;
    auto context = engine::GlContext::Open(options, &error);
    if (!context) return "preview: no GL context (" + error + "); run under xvfb-run";

    {
        // This block destroys the preview engine, and the renderer it owns, while the GL context
        // declared outside is still open.
        engine::EngineOptions engineOptions;
        engineOptions.assetsDir = _document.assetsDir();
        engineOptions.prefs = engine::PrefsStore::InMemory();
        engine::Engine preview(std::move(engineOptions));
        engine::RendererOptions rendererOptions = engine::RendererOptions::ForContext(*context);
        rendererOptions.ViewAspect = 0.0f;
        rendererOptions.ShadowDistance = 120.0f;
        auto& renderer = preview.AddSystem(
            std::make_unique<engine::Renderer>(preview, *context, rendererOptions));
        if (!renderer.ok())
            return "preview: the renderer could not start on " + context->RendererName();

        PreviewCopy copy(_document, preview, Draws);
        engine::Scene& scene = copy.scene();

        Bounds bounds = DrawnBounds(scene);
        if (bounds.empty()) {
            // Takes the copied objects down before the early return, while the engine they belong
            // to still stands.
            while (!scene.roots().empty())
                preview.DestroyTreeNow(scene.RemoveRoot(*scene.roots().back()));
            return "preview: the level draws nothing (no MeshRenderer)";
        }

        // From above, nearly straight down through a narrow lens, so that lengths along the
        // road read true; no fog, which would grey out a view from that far.
        std::vector<engine::RenderEnvironment*> environments;
        for (engine::GameObject* go : AllObjects(scene))
            if (auto* env = go->GetComponent<engine::RenderEnvironment>())
                environments.push_back(env);
        // Runs parallel to `environments`: entry i holds the settings of environment i, and the
        // restoring loop relies on that.
        std::vector<engine::EnvironmentSettings> kept;
        for (auto* env : environments) {
            kept.push_back(env->settings());
            auto settings = env->settings();
            settings.Fog = false;
            env->SetSettings(settings);
        }
        // `auto` makes a copy here, so switching the fog off on the next line does not touch the
        // saved values.
        const auto defaults = renderer.defaultEnvironment();
        renderer.defaultEnvironment().Fog = false;

        // A mark every 10 m beside the road (a longer one every 50 m), so that lengths can
        // be read off the picture.
        auto ruler = std::make_unique<engine::GameObject>(preview, "Ruler");
        // Starts at the first multiple of 10 inside the bounds: a minimum of -23 gives ceil(-2.3)
        // * 10 = -20.
        for (float z = std::ceil(bounds.min.z / 10.0f) * 10.0f; z <= bounds.max.z; z += 10.0f) {
            // Without fabs the remainder of a negative z would be zero or less, and the marks
            // there would all come out long. The 0.5 leaves room for rounding.
            const bool long_ = std::fmod(std::fabs(z), 50.0f) < 0.5f;
            auto tick = std::make_unique<engine::GameObject>(preview, "Tick");
            const float length = long_ ? 1.6f : 0.8f;
            // The end nearest the road stays 0.4 from the bounds whatever the length, since the
            // centre moves out by half of it. At 0.04 high and centred on 0.02, a mark rests on y
            // = 0.
            tick->transform().SetLocalPosition({bounds.min.x - 0.4f - length * 0.5f, 0.02f, z});
            tick->transform().SetLocalScale({length, 0.04f, 0.2f});
            tick->AddComponent<engine::MeshRenderer>()->SetColor({0.2f, 0.22f, 0.28f, 1.0f});
            ruler->AttachChild(std::move(tick));
        }
        // The scene takes ownership on the next line; this pointer is kept to switch the ruler off
        // later.
        engine::GameObject* rulerObject = ruler.get();
        scene.AddRoot(std::move(ruler));
        // Makes room for the ruler, whose long marks reach 0.4 + 1.6 = 2.0 out.
        bounds.min.x -= 2.2f;

        const engine::Vector3 size = bounds.max - bounds.min;
        const engine::Vector3 centre = (bounds.min + bounds.max) * 0.5f;
        const float margin = 1.08f;
        // The level's z runs along the picture's height and x across it. The floor of 1 keeps a
        // flat or tiny level from giving a zero divisor.
        const float along = std::max(size.z, 1.0f) * margin;
        const float across = std::max(size.x, 1.0f) * margin;
        const int height = TopHeight;
        // A level 200 long and 100 wide gives 1600 * 108 / 216 = 800 pixels; a very narrow one is
        // widened to 360.
        const int width =
            std::clamp(static_cast<int>(std::lround(height * across / along)), 360, 1600);
        engine::RenderView top;
        top.FieldOfView = 20.0f;
        const float tanHalf = std::tan(top.FieldOfView * 0.5f * 3.14159265f / 180.0f);
        // Picks the distance at which both extents fit a vertical field of view. The width is
        // converted to a height first, which matters once the pixel width is capped at 1600. For a
        // length of 216 alone the distance is 216 / (2 * 0.1763), about 612.
        const float distance =
            std::max(along, across * height / static_cast<float>(width)) / (2.0f * tanHalf);
        top.Position = {centre.x, bounds.max.y + distance, centre.z};
        top.Rotation = engine::math::Euler({90.0f, 0.0f, 0.0f});
        // The camera stands `distance` above the highest point drawn, so a near plane at half of
        // that cuts nothing off, and depth precision is better than with a plane close to the
        // lens. The far plane reaches past the lowest point.
        top.Near = std::max(0.3f, distance * 0.5f);
        top.Far = distance + size.y + 50.0f;
        renderer.SetView(top);
        engine::Bitmap above = renderer.RenderToImage(width, height);

        // Puts fog and defaults back and hides the ruler, so that the start picture shows the
        // level's own settings.
        for (std::size_t i = 0; i < environments.size(); ++i) environments[i]->SetSettings(kept[i]);
        renderer.defaultEnvironment() = defaults;
        rulerObject->SetActive(false);

        engine::Bitmap start;
        auto startView = StartView(_document);
        if (startView) {
            renderer.SetView(*startView);
            start = renderer.RenderToImage(StartWidth, StartHeight);
        }
        preview.scenes().UnloadAll();

        // The view from above is written first, so it stays on disk if the start picture then
        // fails.
        if (above.Empty() || !above.WritePng(file)) return "preview: cannot write " + file.string();
        if (report)
            *report = "from above: " + file.string() + " (" + std::to_string(width) + " x " +
                      std::to_string(height) + ", z " + Shown(engine::Json(bounds.min.z)) + " .. " +
                      Shown(engine::Json(bounds.max.z)) + ")";
        // A missing start camera is not an error: the result is still empty, and the report, if
        // one was asked for, mentions it.
        if (!startView) {
            if (report)
                *report +=
                    "; no start camera (CameraControl with a followed LevelCamera) to film from";
            return "";
        }
        const auto startFile = StartViewFile(file);
        if (start.Empty() || !start.WritePng(startFile))
            return "preview: cannot write " + startFile.string();
        if (report) *report += "\nstart camera: " + startFile.string();
    }
    return "";
}

}  // namespace Authoring
