// The game runner: plays the game headless (and, once a window exists, in a window).

#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/PrefsStore.h"
#include "game/GameSetup.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace {

struct Options {
    bool headless = false;
    long long frames = -1;
    double dt = 1.0 / 60.0;
    std::string dataDir;
    std::string assetsDir = SR_ASSETS_DIR;
    std::uint64_t seed = 0;
    std::string scene = Game::StartScene;
    bool quiet = false;
    bool offline = false;
    bool toolkitLog = false;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Size Runner: a 3D runner whose one control sets the character's size."};
    app.add_flag("--headless", options.headless, "Run without a window, GL or audio");
    app.add_option("--frames", options.frames, "Quit after this many frames (default: never)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Fixed frame time in seconds (default 1/60)")
        ->check(CLI::Range(0.0001, 1.0));
    app.add_option("--data-dir", options.dataDir,
                   "Where the saved progress lives (default: the user's data directory)");
    app.add_option("--assets", options.assetsDir, "The assets folder")->check(CLI::ExistingDirectory);
    app.add_option("--seed", options.seed, "Seed of the game's random numbers");
    app.add_option("--scene", options.scene, "The scene the engine opens first");
    app.add_flag("--quiet", options.quiet, "Only warnings and errors on the terminal");
    app.add_flag("--offline", options.offline, "Report the network as unreachable");
    app.add_flag("--toolkit-log", options.toolkitLog,
                 "Route the monetization toolkit's messages to the game log (keys masked)");
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetQuiet(options.quiet);
    std::filesystem::path dataDir =
        options.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(options.dataDir);

    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = options.assetsDir;
    engineOptions.prefs = engine::PrefsStore::OpenFile(dataDir / "prefs.sqlite");
    engineOptions.seed = options.seed;
    engine::Engine engine(std::move(engineOptions));
    if (options.offline) engine.network().SetOverride(false);
    Orlix::OrlixToolKit::Runtime::OrlixGamesLoger::SetRouteToGameLog(options.toolkitLog);
    Orlix::OrlixToolKit::Runtime::Sdk::ToolkitHost::Bind(engine, dataDir);

    if (!options.headless)
        engine::Debug::Log("This build has no window yet; running headless");
    if (!engine.scenes().SceneExists(options.scene)) {
        std::fprintf(stderr, "runner: there is no scene \"%s\" in %s\n", options.scene.c_str(),
                     options.assetsDir.c_str());
        return 2;
    }
    Game::StartGame(engine, options.scene);
    const float dt = static_cast<float>(options.dt);
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) engine.Tick(dt);
    engine::Debug::Log("Quit after {} frames in scene \"{}\"", options.frames,
                       engine.scenes().GetActiveSceneName());
    return 0;
}
