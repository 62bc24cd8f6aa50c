#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "authoring/CommandScript.h"

namespace Authoring {

class LevelDocument;

struct LevelToolOptions {
    std::filesystem::path assetsDir;
    // A scene name ("Level 4": assets/scenes/Level 4.json) or the path of a scene file.
    std::string scene;
    std::vector<ToolCommand> commands;
    // Run everything, write nothing.
    bool dryRun = false;
};

// The level tool: opens a level scene for editing, runs the commands of one call in order
// and writes the scene back only when every one of them succeeded. Each command prints
// what it changed; the first one that cannot run says why in one line, and then nothing
// is written and the call exits with status 1 (2 for a scene that cannot be opened).
class LevelTool {
public:
    explicit LevelTool(LevelToolOptions options);
    ~LevelTool();

    int Run(std::ostream& out, std::ostream& err);

    // The commands, for --help.
    static std::string CommandHelp();
    // Where a scene name or path leads.
    static std::filesystem::path SceneFile(const std::filesystem::path& assetsDir,
                                           const std::string& scene);

private:
    struct Offered;
    // Empty when the command ran, else why not; `changes` tells whether it may edit.
    std::string Execute(const ToolCommand& command, std::ostream& out, bool& changes);
    std::string List(const std::vector<std::string>& args, std::ostream& out);
    std::string Place(const std::vector<std::string>& args, std::ostream& out);
    std::string Set(const std::vector<std::string>& args);
    std::string Remove(const std::vector<std::string>& args);
    std::string Rename(const std::vector<std::string>& args);
    std::string Check(std::ostream& out);
    std::string Preview(const std::vector<std::string>& args, std::ostream& out);
    std::string RunOffered(const std::vector<std::string>& words, std::ostream& out, bool& known);
    std::vector<Offered> OfferedCommands();
    std::string SaveCameraPosition(const std::vector<std::string>& args, bool max,
                                   std::ostream& out);

    LevelToolOptions _options;
    std::unique_ptr<LevelDocument> _document;
};

}  // namespace Authoring
