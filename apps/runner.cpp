// The game runner: plays the game in a portrait window, or headless for tests and scripts.

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/AssetsDirectory.h"
#include "engine/app/GameLoop.h"
#include "engine/app/Window.h"
#include "engine/core/Debug.h"
#include "engine/data/DataDirectory.h"
#include "engine/data/PrefsStore.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/ui/Slider.h"
#include "apps/runner/TesterCheatContent.h"
#include "game/GameSetup.h"
#include "game/cheats/CheatMenuCanvas.h"
#include "game/cheats/CheatsManager.h"
#include "game/flow/BootstrapInstaller.h"
#include "game/player/autoplay/AutoplaySession.h"
#include "game/player/input/ControlSlider.h"
#include "game/toolkit/helpers/WallClock.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace {

// The most frames a run may be asked for: over a year at 60 frames a second.
constexpr double MaxFrames = 2e9;

// The defaults double as "flag not given", and main tests them as such. The checks on the flags
// keep the two apart: --frames and --at-frame accept nothing below 0, so -1 is free, and --dt and
// --max-seconds accept nothing as small as 0.
struct Options {
    bool headless = false;
    long long frames = -1;
    double dt = 0.0;
    std::string dataDir;
    // Looked up when the struct is built, before the flags are declared, so that
    // capture_default_str can show the folder in the help.
    std::string assetsDir = engine::app::FindAssetsDirectory(SR_ASSETS_DIR).string();
    std::uint64_t seed = 0;
    std::string scene = Game::StartScene;
    bool quiet = false;
    bool offline = false;
    bool toolkitLog = false;
    bool fpsMonitor = false;
    bool listWidgets = false;
    std::string screenshot;
    long long atFrame = -1;
    std::string script;
    std::string record;
    bool cheats = false;
    std::string level;
    bool autoplay = false;
    bool allLevels = false;
    double maxSeconds = 0.0;
};

// An autoplay run that nobody watches must end even when a level is never decided (a
// character held up by a wall): longer than any level of the list takes.
constexpr double AutoplayDefaultMaxSeconds = 90.0;
// A number flag that must be finite and within [min, max] (CLI11's range check lets NaN
// through, and its messages quote the text whole, however long).
CLI::Validator FiniteIn(double min, double max, bool whole) {
    // The limits are captured by value because the validator is called during parsing, long after
    // FiniteIn has returned.
    return CLI::Validator(
        [min, max, whole](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto result = std::from_chars(text.data(), end, value);
            // The number must use up the whole text: "12x" yields 12 but stops before the x, so it
            // is refused. Empty text fails with an error code instead.
            const bool number = result.ec == std::errc() && result.ptr == end;
            // from_chars also reads "inf" and "nan", hence the isfinite test. An empty string
            // returned to CLI11 means the value is accepted.
            if (number && std::isfinite(value) && value >= min && value <= max &&
                (!whole || value == std::floor(value)))
                return {};
            // Text of up to 24 characters is quoted whole; a longer one becomes its first 21
            // characters and three dots, which is 24 again.
            const std::string shown = text.size() > 24 ? text.substr(0, 21) + "..." : text;
            return fmt::format("expected {} from {} to {}, got \"{}\"",
                               whole ? "a whole number" : "a number", min, max, shown);
        },
        "", "finite");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Size Runner: a 3D runner whose one control sets the character's size."};
    app.add_flag("--headless", o.headless, "Run without a window, GL or audio");
    app.add_option("--frames", o.frames, "Quit after this many frames (default: never)")
        ->check(FiniteIn(0, MaxFrames, true));
    app.add_option("--dt", o.dt, "Fixed frame time in seconds (default: real time; 1/60 headless)")
        ->check(FiniteIn(0.0001, 1.0, false));
    app.add_option("--data-dir", o.dataDir,
                   "Where the saved progress lives (default: the user's data directory)");
    app.add_option("--assets", o.assetsDir, "The assets folder")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--seed", o.seed, "Seed of the game's random numbers");
    app.add_option("--scene", o.scene,
                   "The scene opened first (a level sends the game through \"Init\")");
    app.add_flag("--quiet", o.quiet, "Only warnings and errors on the terminal");
    app.add_flag("--offline", o.offline, "Report the network as unreachable");
    app.add_flag("--toolkit-log", o.toolkitLog,
                 "Route the monetization toolkit's messages to the game log (keys masked)");
    app.add_flag("--fps-monitor", o.fpsMonitor, "Show frame time, frames per second and memory");
    app.add_flag("--list-widgets", o.listWidgets,
                 "Print every widget path once the first level is up");
    app.add_option("--screenshot", o.screenshot, "Write a PNG of the window (see --at-frame)");
    app.add_option("--at-frame", o.atFrame,
                   "Frame of the screenshot (default: the last with --frames, else 60)")
        ->check(FiniteIn(0, MaxFrames, true));
    app.add_option("--script", o.script, "Play an input script (see the README)")
        ->check(CLI::ExistingFile);
    app.add_flag("--cheats", o.cheats, "Open the developer cheat menu with the testers' entries");
    app.add_option("--record", o.record, "Write what the player did as an input script");
    app.add_option("--level", o.level,
                   "Play this level first (through \"Init\" and the saved progress, which it leaves as it is)");
    app.add_flag("--autoplay", o.autoplay,
                 "The game's autoplay player plays each level through the size slider");
    app.add_flag("--all-levels", o.allLevels,
                 "With --autoplay: play the whole level list, one RESULT line each, then a summary");
    app.add_option("--max-seconds", o.maxSeconds,
                   "End a level still undecided after this much game time (autoplay default: 90)")
        ->check(FiniteIn(0.1, 86400.0, false));
    // One line per mistake, named after the program, as every other error of the runner.
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("runner: ") + e.what() + " (see --help)\n";
    });
    // The macro returns from main when parsing stops, for a mistake as well as for --help, so
    // nothing below runs in those cases.
    CLI11_PARSE(app, argc, argv);

    engine::Debug::SetQuiet(o.quiet);
    // Combinations of flags are checked by hand once parsing is done, and before a window or an
    // engine exists. They return 2, like the other start-up failures below.
    if (o.allLevels && !o.autoplay) {
        std::fprintf(stderr, "runner: --all-levels needs --autoplay\n");
        return 2;
    }
    if (o.allLevels && !o.level.empty()) {
        std::fprintf(stderr, "runner: --all-levels plays the list from its first level; drop --level\n");
        return 2;
    }
    // Loaded ahead of the window, so a script that cannot be used ends the run before anything
    // opens. It stays empty without --script.
    std::optional<engine::app::InputScript> script;
    if (!o.script.empty()) {
        std::string error;
        script = engine::app::InputScript::Load(o.script, &error);
        if (!script) {
            std::fprintf(stderr, "runner: %s\n", error.c_str());
            return 2;
        }
    }

    // The window opens first: it must outlive the engine, whose renderer draws into it.
    std::unique_ptr<engine::app::Window> window;
    if (!o.headless) {
        std::string error;
        window = engine::app::Window::Open(engine::app::WindowOptions{}, &error);
        if (!window) {
            std::fprintf(stderr, "runner: %s; run with --headless to play without a window\n",
                         error.c_str());
            return 2;
        }
    }

    // One folder serves both the preferences file and the toolkit host, so --data-dir moves the
    // two together.
    std::filesystem::path dataDir =
        o.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(o.dataDir);
    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = o.assetsDir;
    engineOptions.prefs = engine::PrefsStore::OpenFile(dataDir / "prefs.sqlite");
    engineOptions.seed = o.seed;
    // Declared after the window and before the session and the game loop. Locals are destroyed in
    // reverse order, so those two go before the engine they refer to, and the window goes last.
    engine::Engine engine(std::move(engineOptions));
    // An override of false makes the network count as unreachable. Without --offline no override
    // is set here.
    if (o.offline) engine.network().SetOverride(false);
    Orlix::OrlixToolKit::Runtime::OrlixGamesLoger::SetRouteToGameLog(o.toolkitLog);
    Orlix::OrlixToolKit::Runtime::Sdk::ToolkitHost::Bind(engine, dataDir);
    // With a fixed frame time the toolkit's clock is the game's: a replay then meets the same
    // advertisements, and a level's reported time is the time it was played.
    if (o.headless || o.dt > 0 || !o.script.empty())
        Orlix::OrlixToolKit::Runtime::WallClock::FollowGameTime();

    // Needs the engine, whose scene manager knows the scenes. Testing the name here turns a typing
    // mistake into a message and status 2 before Game::StartGame is called with it.
    if (!engine.scenes().SceneExists(o.scene)) {
        const std::string shown = o.scene.size() > 60 ? o.scene.substr(0, 57) + "..." : o.scene;
        std::fprintf(stderr, "runner: there is no scene \"%s\" in %s\n", shown.c_str(), o.assetsDir.c_str());
        return 2;
    }
    if (o.fpsMonitor) {
        // The flag is set on the template's own installer, ahead of Game::StartGame, which runs
        // later in the start callback. Without the template or the installer the option has no
        // effect.
        if (auto* context = engine.templates().Get(Game::ProjectContextTemplate))
            if (auto* installer = context->GetComponent<Infrastructure::BootstrapInstaller>())
                installer->SetIsFPS(true);
    }

    // Runs that report their levels: a RESULT line each time a level is decided.
    std::unique_ptr<Player::Autoplay::AutoplaySession> session;
    // A script, a level or a time limit is enough for a session, even without --autoplay;
    // play.autoplay then stays false.
    if (o.autoplay || !o.script.empty() || !o.level.empty() || o.maxSeconds > 0) {
        if (!o.level.empty() && !engine.scenes().SceneExists(o.level)) {
            std::fprintf(stderr, "runner: --level: there is no scene \"%s\" in %s\n",
                         o.level.c_str(), o.assetsDir.c_str());
            return 2;
        }
        Player::Autoplay::AutoplayOptions play;
        play.autoplay = o.autoplay;
        play.level = o.level;
        play.allLevels = o.allLevels;
        // The flag wins, then the autoplay default. --autoplay with --max-seconds 30 gives 30,
        // --autoplay alone gives 90, and a script alone gives 0.
        play.maxSeconds = o.maxSeconds > 0 ? o.maxSeconds : o.autoplay ? AutoplayDefaultMaxSeconds : 0.0;
        // Autoplay without a script ends after its result when a level was named or there is no
        // window. So --autoplay --headless ends, while --autoplay in a window without --level does
        // not set this.
        play.endAfterResult = o.autoplay && (!o.level.empty() || o.headless) && o.script.empty();
        play.logFrameTimes = !o.headless;
        session = std::make_unique<Player::Autoplay::AutoplaySession>(engine, play);
        // Prepare gets the same options as the session and comes before the start callback, where
        // Game::StartGame is called and the session is installed.
        Player::Autoplay::AutoplaySession::Prepare(play);
    }

    engine::app::GameLoopOptions loop;
    loop.frames = o.frames;
    loop.fixedDeltaTime = static_cast<float>(o.dt);
    loop.screenshot = o.screenshot;
    loop.atFrame = o.atFrame;
    // The loaded script moves into the loop's options here. Code that asks whether there is a
    // script tests the path in o.script, which stays intact.
    loop.script = std::move(script);
    loop.record = o.record;
    loop.seed = o.seed;
    loop.listWidgets = o.listWidgets;
    // This is the fixed start scene, not the one from --scene; o.scene goes to Game::StartGame
    // below.
    loop.startScene = Game::StartScene;
    if (session) {
        // Both callbacks hold the session by reference. It is declared before the game loop and so
        // outlives it. Without a session they are left unset.
        loop.startAutoplay = [&session] { return session->StartAutoplay(); };
        loop.autoplayActive = [&session] { return session->AutoplayActive(); };
    }
    // The loop borrows the window, and the pointer is null in a headless run. The last argument is
    // a function and not a slider, so the level's slider is looked up when it is called.
    engine::app::GameLoop game(engine, window.get(), std::move(loop),
                               [&engine] { return GameInput::ControlSlider::FindLevelSlider(engine); });
    // The callback keeps an order: the game starts first, then the session is installed, then the
    // cheat menu is set up. Its references to locals of main hold because Run returns before they
    // are destroyed.
    return game.Run([&] {
        Game::StartGame(engine, o.scene);
        if (session) session->Install();
        // Only the runner hands the menu a content; without the flag none of it exists.
        if (o.cheats) {
            Module::CheatMenu::CheatsManager::Initialize(engine, std::make_shared<TesterCheatContent>(engine));
            // Marks the panel to survive scene loads, since the menu is set up once here while
            // levels come and go.
            if (auto* panel = Module::CheatMenu::CheatsManager::Panel())
                engine.DontDestroyOnLoad(panel->gameObject());
        }
    });
}
