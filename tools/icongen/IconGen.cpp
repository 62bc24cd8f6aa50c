// Renders the shop's item icons from the game's own models: each skin worn by the
// character, each hat on its own (the bare head for no hat), into PNGs that the catalogue
// names. Run it after changing a skin material or a hat model, under a display:
//   xvfb-run -a build/debug/tools/icongen/icongen
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/EnumNames.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/render/IconRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/player/view/ModelHat.h"
#include "game/shop/CharacterSkinUI.h"
#include "game/shop/PlayerStaticData.h"

namespace {

// Aims the camera by rotating it along target minus eye, so the two points must differ. The field
// of view is passed through as given, and the 0.1 to 50 depth range has to hold the character at
// both distances used below, 9 and 3.6 units.
engine::RenderView ViewOf(engine::Vector3 eye, engine::Vector3 target, float fieldOfView) {
    engine::RenderView view;
    view.Position = eye;
    view.Rotation = engine::math::LookRotation(target - eye);
    view.FieldOfView = fieldOfView;
    view.Near = 0.1f;
    view.Far = 50.0f;
    return view;
}

// Shows only the renderers that `keep` accepts.
template <class Keep>
void ShowOnly(engine::GameObject& root, Keep keep) {
    // SetEnabled is called for refused renderers as well as accepted ones, so each call replaces
    // the previous selection and does not narrow it.
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        renderer->SetEnabled(keep(*renderer));
}

// Hats hang below the head in the hierarchy, so the second test is needed to drop them:
// "X/Head/Eyes" passes and "X/Head/Hats/Cap" does not. The slashes make Head an ancestor; a path
// that ends in "/Head" is refused.
bool IsHeadPart(const engine::MeshRenderer& renderer) {
    const std::string path = renderer.transform().Path();
    return path.find("/Head/") != std::string::npos && path.find("/Hats/") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets = SR_ASSETS_DIR;
    std::string out;
    int size = 256;
    CLI::App app{"Renders the shop's skin and hat icons into PNG files"};
    app.add_option("--assets", assets, "The assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--out", out, "Where the icons go (default: <assets>/sprites/icons)");
    app.add_option("--size", size, "Side of an icon in pixels")->check(CLI::Range(16, 1024));
    CLI11_PARSE(app, argc, argv);
    // Worked out after parsing, so that --assets moves the default output folder along with it.
    if (out.empty()) out = (std::filesystem::path(assets) / "sprites" / "icons").string();

    std::string error;
    engine::app::WindowOptions windowOptions;
    windowOptions.Hidden = true;
    // The window must outlive the engine, because the renderer that the engine owns works on the
    // window's context. Locals are destroyed in reverse order, so keep this declaration above the
    // engine.
    auto window = engine::app::Window::Open(windowOptions, &error);
    if (!window) {
        std::fprintf(stderr, "icongen: %s; run it under a display (xvfb-run -a icongen)\n",
                     error.c_str());
        // Exit code 2 stands for a display or renderer that cannot start; missing content and
        // failed icons give 1.
        return 2;
    }
    engine::EngineOptions options;
    options.assetsDir = assets;
    options.prefs = engine::PrefsStore::InMemory();
    engine::Engine engine(std::move(options));
    engine::RendererOptions rendererOptions =
        engine::RendererOptions::ForContext(window->context());
    rendererOptions.ViewAspect = 0;  // square pictures, no bars
    auto& renderer = engine.AddSystem(
        std::make_unique<engine::Renderer>(engine, window->context(), rendererOptions));
    if (!renderer.ok()) {
        std::fprintf(stderr, "icongen: the renderer could not start on this display\n");
        return 2;
    }
    engine::LightSettings& sun = renderer.defaultLight();
    sun.Direction = {0.35f, -0.55f, -0.75f};  // from above the viewer's right shoulder
    sun.Shadows = false;
    sun.Intensity = 0.9f;

    auto catalogue =
        engine.resources().Load<StaticData::PlayerStaticData>("StaticData/PlayerStaticData");
    engine::GameObject* source = engine.templates().Get("CharacterSkinUI");
    if (!catalogue || !source) {
        std::fprintf(stderr, "icongen: the catalogue or the preview character is missing in %s\n",
                     assets.c_str());
        return 1;
    }
    engine::GameObject* character = engine.Instantiate(*source);
    character->SetActive(true);
    // ShowOnly enables renderers again for every skin, so the stage is switched off as an object,
    // which that call does not undo. A character without a Stage child is accepted.
    if (auto* stage = character->transform().Find("Stage")) stage->gameObject().SetActive(false);
    auto* preview = character->GetComponent<ShopGame::CharacterSkinUI>();
    if (!preview) {
        std::fprintf(stderr, "icongen: the preview character has no CharacterSkinUI\n");
        return 1;
    }
    // Set once and kept, so skins and hats are all seen from the same angle.
    character->transform().SetRotation(engine::math::Euler({0, -18, 0}));

    std::filesystem::create_directories(out);
    // The first size is four times the icon's side: 1024 for the default 256 and 4096 at the upper
    // limit of --size, so that limit bounds this one too.
    engine::IconRenderer icons(renderer, 4 * size, size, 0.04f);
    // Given to each Render call; the zero time step runs the engine without adding game time
    // between icons.
    auto prepare = [&engine] { engine.Tick(0.0f); };
    int failures = 0;
    auto write = [&](const engine::Bitmap& icon, const std::string& name) {
        const auto file = std::filesystem::path(out) / (name + ".png");
        // A failed icon is only counted, so the remaining ones are still made and the exit code
        // tells at the end. The empty test comes first, which keeps WritePng from being called on
        // an empty picture.
        if (icon.Empty() || !icon.WritePng(file)) {
            ++failures;
            return;
        }
        std::printf("icongen: %s\n", file.string().c_str());
    };

    const engine::RenderView body = ViewOf({0, 1.1f, 9}, {0, 1.0f, 0}, 18);
    for (const StaticData::Skin& skin : catalogue->Skins()) {
        // Undoes nothing the preview sets: all renderers are enabled first, then SetHat and
        // SetSkin have the last word. The hat loop below uses the opposite order, because there
        // the filter must have it.
        ShowOnly(*character, [](const engine::MeshRenderer&) { return true; });
        preview->SetHat(ShopGame::TypeHat::None, false);
        preview->SetSkin(skin.Material(), false);
        write(icons.Render(body, prepare),
              "Skin" + std::string(engine::EnumNames<ShopGame::TypeSkin>::Name(skin.TypeSkin())));
    }

    const engine::RenderView head = ViewOf({0, 2.35f, 3.6f}, {0, 1.75f, 0}, 24);
    // The skin loop leaves its last skin on the character. Setting one here keeps the bare head
    // picture independent of the catalogue's order; if the catalogue has no Blue skin, SetSkin
    // gets null.
    preview->SetSkin(catalogue->GetSkin(ShopGame::TypeSkin::Blue)
                         ? catalogue->GetSkin(ShopGame::TypeSkin::Blue)->Material()
                         : nullptr,
                     false);
    for (const StaticData::Hat& hat : catalogue->Hats()) {
        preview->SetHat(hat.TypeHat(), false);
        // Without is the catalogue's entry for no hat and would leave an empty picture under the
        // hat filter, so it shows the head instead.
        if (hat.TypeHat() == ShopGame::TypeHat::Without)
            ShowOnly(*character, IsHeadPart);
        else
            ShowOnly(*character, [](const engine::MeshRenderer& renderer) {
                // Accepts every renderer that has a ModelHat beside it, whichever hat it belongs
                // to; showing just the chosen one rests on the SetHat call above.
                return renderer.GetComponent<Player::ModelHat>() != nullptr;
            });
        write(icons.Render(head, prepare),
              "Hat" + std::string(engine::EnumNames<ShopGame::TypeHat>::Name(hat.TypeHat())));
    }
    return failures == 0 ? 0 : 1;
}
