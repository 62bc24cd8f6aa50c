/*
 * Holds the parts of field reading, writing and copying that do not depend on the field's type.
 * While reading, Member finds each field's JSON and records that it was asked for, and
 * UnknownFields later lists what nobody asked for, so it is meaningful only after the Reflect
 * call. Codecs report bad values by throwing through Expected or HexByte, and ReportError logs
 * them. While copying, Take supplies the original's values instead of JSON.
 */
#include "engine/data/Reflector.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/data/HexDigit.h"

namespace engine {

// The type must match as well as the name, because Field casts the returned pointer to its own
// type without further checks. A null makes Field leave the copy's value alone.
const void* GatheredFields::Take(const char* name, const std::type_info& type) {
    auto same = [&](const Entry& e) {
        return *e.type == type && (e.name == name || std::strcmp(e.name, name) == 0);
    };
    // A copy asks in the order the original was gathered; a Reflect that names its fields
    // differently for different values is looked up by name.
    if (next < entries.size() && same(entries[next])) return entries[next++].value;
    // The search leaves `next` where it was, so later fields can still match in order.
    for (const Entry& e : entries)
        if (same(e)) return e.value;
    return nullptr;
}

bool Reflector::IsNotField(std::string_view key) const {
    for (std::string_view other : _notFields)
        if (key == other) return true;
    return false;
}

const Json* Reflector::Member(const char* name) {
    if (!_node->is_object()) return nullptr;
    const auto& members =
        static_cast<const Json::object_t::Container&>(_node->get_ref<const Json::object_t&>());
    const std::string_view wanted(name);
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].first != wanted) continue;
        // A reserved key is treated as absent, even when a field has the same name.
        if (!_notFields.empty() && IsNotField(wanted)) return nullptr;
        // Sized on first use; an empty list means that no member has been asked for yet. Flags go
        // by position, so the node's members must not change during the pass.
        if (_asked.empty()) _asked.resize(members.size());
        _asked[i] = true;
        return &members[i].second;
    }
    return nullptr;
}

std::vector<std::string> Reflector::UnknownFields() const {
    std::vector<std::string> unknown;
    if (!_node->is_object()) return unknown;
    const auto& members =
        static_cast<const Json::object_t::Container&>(_node->get_ref<const Json::object_t&>());
    for (std::size_t i = 0; i < members.size(); ++i)
        if ((_asked.empty() || !_asked[i]) && !IsNotField(members[i].first))
            unknown.push_back(members[i].first);
    return unknown;
}

// The prefix must hold only the enclosing fields here: "music." with field "volume" prints
// music.volume. ReadField therefore cuts its own name off before calling.
void Reflector::ReportError(const std::string& field, const std::string& what) const {
    Debug::LogError("{}: {}, field '{}{}': {}; the field keeps its default", _context.source,
                    _context.where, _context.fieldPrefix, field, what);
}

void Reflector::ReportUnknownFields() const {
    for (const auto& unknown : UnknownFields())
        Debug::LogWarning("{}: {}: unknown field '{}{}' is ignored", _context.source,
                          _context.where, _context.fieldPrefix, unknown);
}

namespace detail {

void Expected(const char* what, const Json& got) {
    std::string shown = got.dump();
    // Keeps the log line short: 37 characters and three dots make 40.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    throw FieldError(std::string("expected ") + what + ", got " + got.type_name() + " " + shown);
}

// Compares as a double, before any narrowing: 1e39 is finite here but exceeds the largest float,
// about 3.4e38.
bool FitsFloat(const Json& node, double limit) {
    if (!node.is_number()) return false;
    const double value = node.get<double>();
    return std::isfinite(value) && std::fabs(value) <= limit;
}

Json WriteFloats(const float* values, int count) {
    Json array = Json::array();
    for (int i = 0; i < count; ++i) array.push_back(values[i]);
    return array;
}

// The length must equal `count` exactly, and `values` must have room for that many floats. Errors
// show the whole array, not just the bad element.
void ReadFloats(const Json& node, float* values, int count, const char* expected) {
    if (!node.is_array() || static_cast<int>(node.size()) != count) Expected(expected, node);
    // Every element is checked before any is stored, so a bad one leaves the field as it was.
    for (int i = 0; i < count; ++i)
        if (!node[i].is_number() || !FitsFloat(node[i], std::numeric_limits<float>::max()))
            Expected(expected, node);
    for (int i = 0; i < count; ++i) values[i] = node[i].get<float>();
}

}  // namespace detail

// Turns the pair at `at` into 0..1: "80" is 8 * 16 + 0 = 128, and 128 / 255 is about 0.502. The
// caller must have made sure that both characters exist.
static float HexByte(const std::string& text, std::size_t at) {
    // Two hex digits exactly: no sign, no space, no "0x".
    const int high = HexDigitValue(text[at]), low = HexDigitValue(text[at + 1]);
    if (high < 0 || low < 0)
        throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\" of hex digits, got \"" +
                         text + "\"");
    return static_cast<float>(high * 16 + low) / 255.0f;
}

void FieldCodec<Color>::Read(const Json& j, Color& c, ReflectContext&) {
    if (j.is_string()) {
        std::string text = j.get<std::string>();
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            detail::Expected("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
        // Built aside and assigned at the end, so a bad digit in any pair leaves `c` untouched.
        // "#ff8000" gives about (1, 0.502, 0) with alpha 1.
        Color result{HexByte(text, 1), HexByte(text, 3), HexByte(text, 5), 1.0f};
        if (text.size() == 9) result.a = HexByte(text, 7);
        c = result;
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        detail::Expected("a colour [r, g, b] or [r, g, b, a]", j);
    // Alpha starts at 1 and keeps it when the array has three numbers. Numbers outside 0..1 are
    // stored as they are.
    float v[4] = {1, 1, 1, 1};
    detail::ReadFloats(j, v, static_cast<int>(j.size()), "a colour [r, g, b] or [r, g, b, a]");
    c = {v[0], v[1], v[2], v[3]};
}

// Always writes four numbers, so a colour read from hex text is written back as an array, which
// Read accepts too.
void FieldCodec<Color>::Write(Json& j, const Color& c, ReflectContext&) {
    j = Json::array({c.r, c.g, c.b, c.a});
}

}  // namespace engine
