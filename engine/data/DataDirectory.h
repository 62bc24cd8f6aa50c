#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps what it saves: $XDG_DATA_HOME/size-runner, else
// ~/.local/share/size-runner, else ./data when there is no home at all.
std::filesystem::path DefaultDataDirectory();

}  // namespace engine
