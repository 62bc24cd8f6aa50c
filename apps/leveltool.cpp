// The level tool: builds and edits level scenes by commands, checks them and draws them.

#include "authoring/LevelTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/AssetsDirectory.h"
#include "engine/core/Debug.h"

namespace {

// Ends where the command list begins: main prints LevelTool::CommandHelp() straight after it.
const char* const Usage = R"(leveltool: builds, edits, checks and draws a level scene by commands.

Usage:
  leveltool [OPTIONS] SCENE COMMAND [ARGS] [";" COMMAND [ARGS] ...]
  leveltool [OPTIONS] SCENE --commands FILE [COMMAND [ARGS] ...]

SCENE is a scene name ("Level 4" is ASSETS/scenes/Level 4.json) or the path of a scene file.
Options (before the first command):
  --commands FILE   run the commands of FILE first (one a line, # comments, "quoted words")
  --assets DIR      the assets folder with the templates and records (default: the game's)
  --dry-run         run the commands, write nothing
  --verbose         show the engine's log lines too
  -h, --help        this text
The scene (and any record a command changed) is written only when every command of the
call succeeded, through a temporary file renamed over the old one.
Exit status: 0 done; 1 a command could not run, or check found problems (nothing was
written); 2 the scene or the arguments are unusable.

)";

}  // namespace

// Sorts the arguments in one pass, fills options.commands from the script file and then from the
// command line, and returns what LevelTool::Run returns. A mistake found here returns 2 before a
// LevelTool exists.
int main(int argc, char** argv) {
    Authoring::LevelToolOptions options;
    options.assetsDir = engine::app::FindAssetsDirectory(SR_ASSETS_DIR);
    std::string commandFile;
    std::vector<std::string> words;
    bool verbose = false;
    bool haveScene = false;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options are recognised until the first command word is stored. Given A B --verbose, A is
        // the scene and B opens the commands, so --verbose stays with B as its argument instead of
        // changing the log.
        const bool beforeCommands = words.empty();
        if (beforeCommands && (arg == "-h" || arg == "--help")) {
            std::cout << Usage << Authoring::LevelTool::CommandHelp() << "\n";
            return 0;
        }
        if (beforeCommands && (arg == "--commands" || arg == "--assets")) {
            if (i + 1 >= argc) {
                std::cerr << "leveltool: " << arg << " needs a value\n";
                return 2;
            }
            if (arg == "--commands")
                commandFile = argv[i + 1];
            else
                options.assetsDir = argv[i + 1];
            // Steps over the value, which the loop would otherwise take for the scene or a command
            // word.
            ++i;
            continue;
        }
        if (beforeCommands && arg == "--dry-run") {
            options.dryRun = true;
            continue;
        }
        if (beforeCommands && arg == "--verbose") {
            verbose = true;
            continue;
        }
        // An unknown word with two dashes is refused while the scene is missing. Once there is a
        // scene, such a word falls through to the commands.
        if (beforeCommands && !haveScene && arg.rfind("--", 0) == 0) {
            std::cerr << "leveltool: unknown option " << arg << " (leveltool --help)\n";
            return 2;
        }
        if (!haveScene) {
            options.scene = arg;
            haveScene = true;
            continue;
        }
        words.push_back(arg);
    }
    if (!haveScene) {
        std::cerr << "leveltool: no scene given (leveltool --help)\n";
        return 2;
    }
    // Tested after the loop, so it judges the folder finally chosen, be it the default or the one
    // from --assets.
    if (!std::filesystem::is_directory(options.assetsDir)) {
        std::cerr << "leveltool: --assets " << options.assetsDir.string() << " is not a folder\n";
        return 2;
    }
    engine::Debug::SetQuiet(!verbose);

    if (!commandFile.empty()) {
        // Binary mode leaves the line endings as they are; ParseCommandScript drops the carriage
        // return of a Windows line itself.
        std::ifstream in(commandFile, std::ios::binary);
        if (!in) {
            std::cerr << "leveltool: cannot read the command file " << commandFile << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!Authoring::ParseCommandScript(text.str(), commandFile, options.commands, error)) {
            std::cerr << "leveltool: " << error << "\n";
            return 2;
        }
    }
    // Command-line commands go behind those of the file, the order the usage text promises for
    // --commands.
    for (auto& command : Authoring::SplitCommandArguments(words))
        options.commands.push_back(std::move(command));
    if (options.commands.empty()) {
        std::cerr << "leveltool: no command given (leveltool --help lists them)\n";
        return 2;
    }
    return Authoring::LevelTool(std::move(options)).Run(std::cout, std::cerr);
}
