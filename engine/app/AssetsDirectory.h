#pragma once

#include <filesystem>

namespace engine::app {

// Where a program's assets are, so that an installed game runs from anywhere: an "assets"
// folder next to the executable (an unpacked copy), then the installed share folder beside
// the executable's bin folder (<prefix>/share/size-runner/assets), then `builtIn` (the
// source tree a development build came from). A candidate counts only when it holds the
// start scene. Returns `builtIn` when nothing else does.
std::filesystem::path FindAssetsDirectory(const std::filesystem::path& builtIn);

// The candidates above for an executable at `executable`, in the order they are tried.
std::filesystem::path AssetsBesideExecutable(const std::filesystem::path& executable,
                                             bool installed);

}  // namespace engine::app
