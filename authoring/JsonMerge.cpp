/*
 * Compares JSON values and words them for files and messages. Tidy is the base: Merge, EulerJson
 * and Shown all pass their numbers through it, and Differences prints through Shown. Merge chooses
 * between the file's wording and the new value, while Differences walks two values side by side
 * and names each change. All of them are free functions without shared state.
 */
#include "authoring/JsonMerge.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Authoring {

// Only floating-point numbers are reworded; lists and objects are rebuilt around them, and the
// rest comes back as it is.
engine::Json Tidy(const engine::Json& value) {
    if (value.is_number_float()) {
        const double d = value.get<double>();
        const float f = static_cast<float>(d);
        // A double too large for a float, such as 1e300, turns infinite in the cast and is kept in
        // its old form.
        if (!std::isfinite(f)) return value;
        // 150.0 becomes the integer 150. From 1e9 on, whole values stay floating-point numbers.
        if (std::floor(f) == f && std::fabs(f) < 1e9f) return static_cast<long long>(f);
        char buffer[32];
        // to_chars gives the shortest text that reads back as the same float, "0.1" for 0.1f, and
        // the double made from it prints just as short. It writes no terminator, so the string is
        // built up to result.ptr.
        auto result = std::to_chars(buffer, buffer + sizeof buffer, f);
        return std::stod(std::string(buffer, result.ptr));
    }
    if (value.is_array()) {
        engine::Json out = engine::Json::array();
        for (const auto& item : value) out.push_back(Tidy(item));
        return out;
    }
    if (value.is_object()) {
        engine::Json out = engine::Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = Tidy(it.value());
        return out;
    }
    return value;
}

engine::Json EulerJson(const engine::Quaternion& rotation) {
    const engine::Vector3 raw = engine::math::ToEuler(rotation);
    engine::Vector3 tidy = raw;
    for (int i = 0; i < 3; ++i) {
        // Four decimals are kept: 45.000004 becomes 45. Then 270 turns into -90, while exactly 180
        // stays.
        float v = std::round(raw[i] * 1e4f) / 1e4f;
        if (v > 180.0f) v -= 360.0f;
        if (std::fabs(v) < 1e-4f) v = 0.0f;
        tidy[i] = v;
    }
    const engine::Quaternion back = engine::math::Euler(tidy);
    // A quaternion and its negative are the same turn, hence the absolute value. If the rounding
    // moved the rotation noticeably, the raw angles are used, without the wrap to 180.
    const bool same = std::fabs(glm::dot(back, rotation)) > 1.0f - 1e-6f;
    const engine::Vector3 shown = same ? tidy : raw;
    return Tidy(engine::Json::array({shown.x, shown.y, shown.z}));
}

engine::Json Merge(const engine::Json& original, const engine::Json& canonical,
                   const engine::Json& written) {
    // A null original has no wording worth keeping, so it goes on and ends up as the tidied new
    // value.
    if (canonical == written && !original.is_null()) return original;
    if (original.is_object() && written.is_object() && canonical.is_object()) {
        engine::Json out = engine::Json::object();
        // Keys of the file that are gone from `written` are dropped. A key without a canonical
        // value has nothing to be compared with and takes the new one.
        for (auto it = original.begin(); it != original.end(); ++it) {
            auto now = written.find(it.key());
            if (now == written.end()) continue;
            auto was = canonical.find(it.key());
            out[it.key()] = was == canonical.end() ? Tidy(*now) : Merge(it.value(), *was, *now);
        }
        // If the default is 150 and the file does not name the key, a written 150 stays out and a
        // written 160 is added.
        for (auto it = written.begin(); it != written.end(); ++it) {
            if (original.contains(it.key())) continue;
            auto was = canonical.find(it.key());
            if (was == canonical.end() || *was != it.value()) out[it.key()] = Tidy(it.value());
        }
        return out;
    }
    // Elements are matched by position, which only makes sense while all three lists have the same
    // length. Otherwise the whole list is written anew.
    if (original.is_array() && written.is_array() && canonical.is_array() &&
        original.size() == written.size() && canonical.size() == written.size()) {
        engine::Json out = engine::Json::array();
        for (std::size_t i = 0; i < written.size(); ++i)
            out.push_back(Merge(original[i], canonical[i], written[i]));
        return out;
    }
    return Tidy(written);
}

std::string Shown(const engine::Json& value) {
    std::string text = Tidy(value).dump();
    // 77 characters and three dots make the limit of 80.
    if (text.size() > 80) text = text.substr(0, 77) + "...";
    return text;
}

void Differences(const engine::Json& before, const engine::Json& after, const std::string& prefix,
                 std::vector<std::string>& out) {
    if (before == after) return;
    if (before.is_object() && after.is_object()) {
        // A reference is one value, not an object of fields.
        const bool reference = before.size() == 1 && after.size() == 1 &&
                               (before.contains("path") || before.contains("template"));
        // {"path": "A"} turning into {"path": "B"} is thus reported as one change of the field,
        // not as a change of a field called path.
        if (!reference) {
            auto join = [&](const std::string& key) {
                return prefix.empty() ? key : prefix + "." + key;
            };
            for (auto it = before.begin(); it != before.end(); ++it) {
                auto now = after.find(it.key());
                if (now == after.end())
                    out.push_back(join(it.key()) + ": " + Shown(it.value()) + " -> (gone)");
                else
                    Differences(it.value(), *now, join(it.key()), out);
            }
            for (auto it = after.begin(); it != after.end(); ++it)
                if (!before.contains(it.key()))
                    out.push_back(join(it.key()) + ": (none) -> " + Shown(it.value()));
            return;
        }
    }
    // Lists of objects or lists are compared element by element, judged by the first element. A
    // list of plain numbers, such as a vector, is shown whole on one line, as is a list whose
    // length changed.
    if (before.is_array() && after.is_array() && before.size() == after.size() && !before.empty() &&
        (before[0].is_object() || before[0].is_array())) {
        for (std::size_t i = 0; i < before.size(); ++i)
            Differences(before[i], after[i], prefix + "[" + std::to_string(i) + "]", out);
        return;
    }
    out.push_back(prefix + ": " + Shown(before) + " -> " + Shown(after));
}

}  // namespace Authoring
