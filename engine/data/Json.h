#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Reads and parses a JSON file; on failure logs one error naming the file and the problem
// (with the line and column for syntax errors) and returns nothing.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file);
// Parses text; on failure fills `error` and returns nothing.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
// Writes a file atomically (a temporary file renamed over the target).
bool WriteJsonFile(const std::filesystem::path& file, const Json& value, int indent = 2);
std::string JsonTypeName(const Json& value);

}  // namespace engine
