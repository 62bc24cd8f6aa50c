#include "engine/data/DataDirectory.h"

#include <cstdlib>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view GameFolder = "size-runner";

std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view(value);
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const std::filesystem::path xdg(Environment("XDG_DATA_HOME"));
    if (!xdg.empty() && xdg.is_absolute()) return xdg / GameFolder;
    const std::string_view home = Environment("HOME");
    if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / GameFolder;
    return std::filesystem::path(".") / "data";
}

}  // namespace engine
