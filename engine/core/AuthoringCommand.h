#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A command that a level designer runs on a component while building a level (building a
// road, laying out bricks, saving a camera position). Components offer theirs from
// Component::AuthoringCommands; the level tool lists and runs them on a loaded scene.
// `run` receives the command's arguments and returns an empty text when it did its work,
// or one line saying why it could not run (then it must have changed nothing).
struct AuthoringCommand {
    std::string name;
    std::string help;
    std::function<std::string(const std::vector<std::string>& args)> run;
};

using AuthoringCommandList = std::vector<AuthoringCommand>;

}  // namespace engine
