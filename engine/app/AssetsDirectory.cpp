/*
 * Picks the assets directory by testing two places derived from the running executable's path, and
 * falls back to the caller's path, which is returned untested.
 */
#include "engine/app/AssetsDirectory.h"

#include <system_error>

namespace engine::app {

namespace {

// The error_code overload does not throw, so a missing or unreadable folder simply counts as no
// match.
bool HoldsAssets(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_regular_file(dir / "scenes" / "Init.json", error);
}

// Relies on Linux's /proc. Where the link cannot be read the path is empty, and
// FindAssetsDirectory skips both candidates.
std::filesystem::path RunningExecutable() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self;
}

}  // namespace

std::filesystem::path AssetsBesideExecutable(const std::filesystem::path& executable,
                                             bool installed) {
    // For /opt/game/bin/runner this gives /opt/game/bin/assets, or
    // /opt/game/share/size-runner/assets when installed.
    const std::filesystem::path dir = executable.parent_path();
    return installed ? dir.parent_path() / "share" / "size-runner" / "assets" : dir / "assets";
}

std::filesystem::path FindAssetsDirectory(const std::filesystem::path& builtIn) {
    const std::filesystem::path self = RunningExecutable();
    if (!self.empty()) {
        for (bool installed : {false, true}) {
            std::filesystem::path candidate = AssetsBesideExecutable(self, installed);
            if (HoldsAssets(candidate)) return candidate;
        }
    }
    return builtIn;
}

}  // namespace engine::app
