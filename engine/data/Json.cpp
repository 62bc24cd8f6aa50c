#include "engine/data/Json.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/data/QuickJson.h"

namespace engine {

namespace {

struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

TextPlace PlaceOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    TextPlace place;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

// The offset of the first bracket that opens a level beyond `limit`, or npos. Brackets in
// strings do not count; the text need not be valid JSON for this.
std::size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            depth = std::max(0, depth - 1);
        }
    }
    return std::string_view::npos;
}

// The library's message with its quoted token cut to a readable length: a number of 400
// digits, or a string that never ends, would otherwise be quoted whole. The token may hold
// quotes itself, so its end is found from the message's fixed wording.
std::string Shortened(std::string message) {
    constexpr std::size_t Longest = 40;
    for (const std::string_view marker :
         {std::string_view("last read: '"), std::string_view("parsing '")}) {
        const std::size_t at = message.find(marker);
        if (at == std::string::npos) continue;
        const std::size_t start = at + marker.size();
        std::size_t end = message.rfind("'; expected");
        if (end == std::string::npos || end < start) end = message.rfind('\'');
        if (end == std::string::npos || end < start) continue;
        if (end - start > Longest) message.replace(start + Longest, end - start - Longest, "...");
    }
    constexpr std::size_t LongestMessage = 200;
    if (message.size() > LongestMessage) message = message.substr(0, LongestMessage - 3) + "...";
    return message;
}

// The library's messages start with "[json.exception.kind.id] " and, for syntax errors, with
// its own place, which is given here as line and column already.
std::string PlainMessage(std::string message) {
    if (message.starts_with("[json.exception.")) {
        const auto close = message.find("] ");
        if (close != std::string::npos) message.erase(0, close + 2);
    }
    if (message.starts_with("parse error at ")) {
        const auto colon = message.find(": ");
        if (colon != std::string::npos) message.erase(0, colon + 2);
    }
    return Shortened(std::move(message));
}

// Builds the tree through the library's own builder and keeps the path of the value being
// read, so an error names the field as well as the place.
class TrackingBuilder {
    using Builder = nlohmann::detail::json_sax_dom_parser<Json>;

public:
    explicit TrackingBuilder(Json& root) : _builder(root, false) {}

    bool null() { return Done(_builder.null()); }
    bool boolean(bool value) { return Done(_builder.boolean(value)); }
    bool number_integer(Json::number_integer_t value) {
        return Done(_builder.number_integer(value));
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Done(_builder.number_unsigned(value));
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Done(_builder.number_float(value, text));
    }
    bool string(Json::string_t& value) { return Done(_builder.string(value)); }
    bool binary(Json::binary_t& value) { return Done(_builder.binary(value)); }
    bool start_object(std::size_t elements) {
        _path.push_back({false, {}, 0});
        return _builder.start_object(elements);
    }
    bool key(Json::string_t& name) {
        if (!_path.empty()) _path.back().key = name;
        return _builder.key(name);
    }
    bool end_object() {
        if (!_path.empty()) _path.pop_back();
        return Done(_builder.end_object());
    }
    bool start_array(std::size_t elements) {
        _path.push_back({true, {}, 0});
        return _builder.start_array(elements);
    }
    bool end_array() {
        if (!_path.empty()) _path.pop_back();
        return Done(_builder.end_array());
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // The library counts the characters read, the wrong one included: point at it.
        _errorAt = position > 0 ? position - 1 : 0;
        _message = PlainMessage(error.what());
        _field = Path();
        return _builder.parse_error(position, token, error);
    }

    std::size_t errorAt() const { return _errorAt; }
    const std::string& message() const { return _message; }
    const std::string& field() const { return _field; }

private:
    struct Level {
        bool array;
        std::string key;
        std::size_t index;
    };

    bool Done(bool result) {
        if (!_path.empty() && _path.back().array) ++_path.back().index;
        return result;
    }
    std::string Path() const {
        std::string path;
        for (const Level& level : _path) {
            if (level.array) {
                path += "[" + std::to_string(level.index) + "]";
            } else if (!level.key.empty()) {
                if (!path.empty()) path += '.';
                path += level.key;
            }
        }
        return path;
    }

    Builder _builder;
    std::vector<Level> _path;
    std::size_t _errorAt = 0;
    std::string _message;
    std::string _field;
};

std::string Located(std::string_view text, std::size_t offset, const std::string& field,
                    const std::string& message) {
    const TextPlace place = PlaceOf(text, offset);
    std::string located =
        "line " + std::to_string(place.line) + ", column " + std::to_string(place.column);
    // A path of a hundred levels is no help in one line: its end names the field.
    constexpr std::size_t LongestField = 80;
    if (field.size() > LongestField)
        located += ", field ..." + field.substr(field.size() - LongestField);
    else if (!field.empty())
        located += ", field " + field;
    return located + ": " + message;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // Nearly every text is well formed: the quick reader takes it. What it leaves (errors, and
    // the rare value it cannot convert exactly) goes through the library, which names the place.
    if (auto quick = QuickParseJson(text, MaxJsonDepth)) return quick;
    if (const std::size_t deep = TooDeepAt(text, MaxJsonDepth); deep != std::string_view::npos) {
        if (error)
            *error = Located(text, deep, "",
                             "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return std::nullopt;
    }
    Json root;
    TrackingBuilder builder(root);
    bool parsed = false;
    try {
        parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {
        // The builder reports through parse_error; anything else the library throws (and an
        // allocation failure) still ends here rather than in the caller.
        if (error)
            *error = Located(text, builder.errorAt(), builder.field(), PlainMessage(e.what()));
        return std::nullopt;
    }
    if (!parsed || root.is_discarded()) {
        if (error) {
            *error = Located(text, builder.errorAt(), builder.field(),
                             builder.message().empty() ? "not valid JSON" : builder.message());
        }
        return std::nullopt;
    }
    return root;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Cannot open data file {}: the file is missing or unreadable",
                        file.string());
        return std::nullopt;
    }
    // In one read of the file's size; whatever the size did not tell (a pipe, a file still
    // being written) is read to its end after that.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.clear();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        in.clear();
    }
    text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    std::string error;
    auto parsed = ParseJson(text, &error);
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
        out << value.dump(indent, ' ', false, Json::error_handler_t::replace) << '\n';
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            Debug::LogError("Writing {} failed (is the disk full?)", file.string());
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

std::string JsonTypeName(const Json& value) {
    return value.type_name();
}

}  // namespace engine
