/*
 * Converts between the key list's JSON text and a vector of name and value pairs. Parsing checks
 * the outer object, the array and then each entry, and gives up at the first mismatch, so a caller
 * gets the complete list or nothing.
 */
#include "game/toolkit/settings/Keys.h"

#include "engine/data/Json.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

std::optional<Keys> Fail(std::string* problem, std::string what) {
    if (problem != nullptr) *problem = std::move(what);
    return std::nullopt;
}

}  // namespace

std::optional<Keys> Keys::Parse(std::string_view text, std::string* problem) {
    // The parser's message is dropped: it may quote the text it read, which holds the keys.
    const std::optional<engine::Json> parsed = engine::ParseJson(text);
    if (!parsed) return Fail(problem, "the decrypted text is not JSON");
    const engine::Json& json = *parsed;
    if (!json.is_object()) return Fail(problem, "the decrypted text is not a JSON object");
    auto list = json.find("keys");
    if (list == json.end() || !list->is_array())
        return Fail(problem, "the decrypted object has no \"keys\" array");
    Keys result;
    // Order and repeated names are kept; SDKSettings::Decrypt settles duplicates.
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::Json& entry = (*list)[i];
        // The position counts from zero, so a bad third entry is reported as "keys[2]" without
        // quoting its contents.
        const std::string where = "keys[" + std::to_string(i) + "]";
        if (!entry.is_object()) return Fail(problem, where + " is not an object");
        auto name = entry.find("_keyName");
        auto value = entry.find("_key");
        if (name == entry.end() || !name->is_string())
            return Fail(problem, where + " has no text \"_keyName\"");
        if (value == entry.end() || !value->is_string())
            return Fail(problem, where + " has no text \"_key\"");
        result.keys.emplace_back(name->get<std::string>(), value->get<std::string>());
    }
    return result;
}

std::string Keys::ToJson() const {
    // Starting from an explicit array makes an empty list come out as "keys": [], which Parse
    // accepts.
    engine::Json list = engine::Json::array();
    for (const KeyNamePair& pair : keys)
        list.push_back(engine::Json{{"_keyName", pair.keyName()}, {"_key", pair.key()}});
    return engine::Json{{"keys", std::move(list)}}.dump();
}

}  // namespace Orlix::OrlixToolKit::Runtime
