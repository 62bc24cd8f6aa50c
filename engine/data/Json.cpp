#include "engine/data/Json.h"

#include <fstream>
#include <sstream>

#include "engine/core/Debug.h"

namespace engine {

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot open data file {}: the file is missing or unreadable",
                        file.string());
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error;
    auto parsed = ParseJson(buffer.str(), &error);
    if (!parsed) Debug::LogError("Data file {} is not valid JSON: {}", file.string(), error);
    return parsed;
}

bool WriteJsonFile(const std::filesystem::path& file, const Json& value, int indent) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Debug::LogError("Cannot write {}", file.string());
            return false;
        }
        out << value.dump(indent) << '\n';
        if (!out) {
            Debug::LogError("Writing {} failed", file.string());
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Debug::LogError("Cannot replace {}: {}", file.string(), ec.message());
        return false;
    }
    return true;
}

std::string JsonTypeName(const Json& value) { return value.type_name(); }

}  // namespace engine
