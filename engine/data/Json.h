#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// Deeper text is refused before it is parsed: every reader of a parsed tree (and the tree's
// own copy and dump) recurses once per level, and no file of ours nests beyond a dozen.
constexpr int MaxJsonDepth = 128;

// The one way outside text becomes JSON. Nothing it is given throws: bad syntax, numbers a
// double cannot hold (1e400), invalid UTF-8 and nesting beyond MaxJsonDepth all come back as
// nothing, with `error` set to "line L, column C[, field PATH]: what is wrong".
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// Reads and parses a JSON file; on failure logs one error naming the file, the line and the
// problem, and returns nothing.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file);
// Writes a file atomically (a temporary file renamed over the target).
bool WriteJsonFile(const std::filesystem::path& file, const Json& value, int indent = 2);
std::string JsonTypeName(const Json& value);

}  // namespace engine
