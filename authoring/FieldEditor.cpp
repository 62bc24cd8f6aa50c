/*
 * Turns typed words into a value on a live object and reports back as text. Set sends the six
 * transform and flag names to SetTransform; for other names it picks one component and hands over
 * to SetComponentField. That method writes the component out as JSON, puts a candidate value into
 * the named place and reads the field back in, until one candidate reads without an error. The
 * helpers return an empty string on success or a bare reason, and Set puts the object's path in
 * front of it. Describe goes the other way and lists the values under the names that Set takes.
 */
#include "authoring/FieldEditor.h"

#include <cstdlib>

#include "authoring/EditContext.h"
#include "authoring/JsonMerge.h"
#include "authoring/LevelDocument.h"
#include "authoring/ObjectPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/core/QuietStderr.h"

namespace Authoring {

namespace {

using engine::Json;

// The whole word must be a number: "1.5" passes, while "1.5x" leaves `end` on the x and fails. The
// empty word is refused first because strtof would stop at its terminator and look like a success
// with 0. `out` is written even when the answer is false, so callers must look at the result
// first.
bool ParseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    out = std::strtof(word.c_str(), &end);
    return end && *end == '\0';
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

// "1 2 3", "1,2,3" or "[1, 2, 3]" as three numbers.
bool ParseVector(const std::vector<std::string>& words, engine::Vector3& out) {
    // Joining first lets one word "1,2,3" and three words "1 2 3" take the same road. Commas and
    // brackets only become spaces, so their pairing is not checked.
    std::string text = Join(words);
    for (char& c : text)
        if (c == ',' || c == '[' || c == ']' || c == '(' || c == ')') c = ' ';
    std::vector<float> values;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at] == ' ') ++at;
        // Trailing spaces, such as the one a closing bracket leaves, end the list here instead of
        // giving an empty word that would fail to parse.
        if (at >= text.size()) break;
        std::size_t end = text.find(' ', at);
        float v = 0;
        // For the last word `end` is npos, and substr cuts the oversized length down to what is
        // left of the text.
        if (!ParseNumber(text.substr(at, end - at), v)) return false;
        values.push_back(v);
        at = end == std::string::npos ? text.size() : end;
    }
    // Exactly three numbers count, and `out` stays untouched otherwise, so a caller can go on to
    // try another reading of the words.
    if (values.size() != 3) return false;
    out = {values[0], values[1], values[2]};
    return true;
}

// The reason in a loader message "...: where, field 'f': what; the field keeps its default".
std::string ReasonOf(const std::string& line) {
    // For "x: y, field 'f': bad value; the field keeps its default" the first cut leaves "bad
    // value; the field keeps its default" and the second leaves "bad value". Each cut is made only
    // if its mark is there, so a message of another shape comes back whole.
    std::string text = line;
    if (auto at = text.find("': "); at != std::string::npos) text = text.substr(at + 3);
    if (auto at = text.find("; the field keeps"); at != std::string::npos)
        text = text.substr(0, at);
    return text;
}

// One step down into a JSON value. `index` has a meaning only while `key` is empty.
struct Step {
    std::string key;  // an object key, or empty for an index
    std::size_t index = 0;
};

// "_settings.FogEnd" -> [_settings, FogEnd]; "_cameras[1].x" -> [_cameras, [1], x].
bool SplitPath(const std::string& path, std::vector<Step>& steps) {
    std::size_t at = 0;
    while (at < path.size()) {
        // Dots only separate, so the one after a closing bracket, as in "[1].x", adds no step of
        // its own.
        if (path[at] == '.') {
            ++at;
            continue;
        }
        if (path[at] == '[') {
            auto close = path.find(']', at);
            if (close == std::string::npos) return false;
            char* end = nullptr;
            // For "[12]" this is "12". The number must fill the brackets and be zero or more;
            // empty brackets are refused because strtol would read them as 0.
            const std::string number = path.substr(at + 1, close - at - 1);
            const long index = std::strtol(number.c_str(), &end, 10);
            if (number.empty() || *end != '\0' || index < 0) return false;
            steps.push_back({"", static_cast<std::size_t>(index)});
            at = close + 1;
            continue;
        }
        auto end = path.find_first_of(".[", at);
        steps.push_back({path.substr(at, end - at), 0});
        at = end == std::string::npos ? path.size() : end;
    }
    // The first step must be a key, since it is looked up among the component's fields. "[1].x" is
    // therefore no path, and neither is an empty text.
    return !steps.empty() && !steps.front().key.empty();
}

}  // namespace

// Checks the words before it touches the object, so a refused value leaves the object as it was.
// Position, rotation and scale are local to the parent; the world position that Describe prints
// beside the local one cannot be set here.
std::string FieldEditor::SetTransform(engine::GameObject& object, const std::string& field,
                                      const std::vector<std::string>& words) {
    engine::Transform& t = object.transform();
    const std::string text = Join(words);
    if (field == "position" || field == "rotation" || field == "scale") {
        engine::Vector3 v;
        if (!ParseVector(words, v)) {
            // A single number is allowed for scale alone and goes to all three axes: "scale 2"
            // sets (2, 2, 2).
            float s = 0;
            if (field == "scale" && words.size() == 1 && ParseNumber(words[0], s))
                v = {s, s, s};
            else
                return "field " + field + ": expected three numbers \"X Y Z\", got \"" + text +
                       "\"";
        }
        if (field == "position") t.SetLocalPosition(v);
        if (field == "rotation") t.SetLocalEulerAngles(v);
        if (field == "scale") t.SetLocalScale(v);
        return "";
    }
    if (field == "active") {
        if (text != "true" && text != "false")
            return "field active: expected true or false, got \"" + text + "\"";
        object.SetActive(text == "true");
        return "";
    }
    if (field == "layer") {
        float v = 0;
        // The round trip through int finds fractions: 3.5 becomes 3, which differs, so it is
        // refused.
        if (!ParseNumber(text, v) || v != static_cast<float>(static_cast<int>(v)) || v < 0 ||
            v > 31)
            return "field layer: expected a whole number from 0 to 31, got \"" + text + "\"";
        object.SetLayer(static_cast<int>(v));
        return "";
    }
    if (field == "tag") {
        // The text can still be empty here, because Set refuses an empty list of words but not a
        // list holding one empty word.
        if (text.empty()) return "field tag: expected a text";
        object.SetTag(text);
        return "";
    }
    return "no such field";
}

// Tries the typed value in several JSON forms, best fit first, and lets the component's own
// reading decide which one fits. A form that is refused is undone before the next is tried, so
// after a failure the field holds its old value.
std::string FieldEditor::SetComponentField(engine::GameObject& object, engine::Component& component,
                                           const std::string& path,
                                           const std::vector<std::string>& words) {
    EditContext& context = _document.context();
    const std::string type = ComponentTypeName(component);
    std::vector<Step> steps;
    if (!SplitPath(path, steps)) return "field " + type + "." + path + ": not a field path";
    // This snapshot serves twice: it tells which fields exist and what they hold now, and it is
    // the source for putting the field back after a failed read.
    const Json before = context.Write(component);
    const std::string top = steps.front().key;
    if (!before.contains(top)) return "no field " + top + " on component " + type;

    // Where the value goes inside the field, and what it holds now (for its kind).
    Json edited = before[top];
    // `slot` points into `edited`, so a write through it changes one nested value and keeps its
    // neighbours. For "_settings.FogEnd", `edited` is all of _settings and `slot` ends on FogEnd.
    Json* slot = &edited;
    std::string walked = top;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const Step& step = steps[i];
        // Steps only reach what is already there: a list of two takes [0] and [1], and [2] is an
        // error instead of growing the list.
        if (step.key.empty()) {
            if (!slot->is_array() || step.index >= slot->size())
                return "field " + type + "." + walked + " has no element [" +
                       std::to_string(step.index) + "] (it holds " +
                       std::to_string(slot->is_array() ? slot->size() : 0) + ")";
            slot = &(*slot)[step.index];
            walked += "[" + std::to_string(step.index) + "]";
        } else {
            if (!slot->is_object() || !slot->contains(step.key))
                return "field " + type + "." + walked + " has no field " + step.key;
            slot = &(*slot)[step.key];
            walked += "." + step.key;
        }
    }
    // A copy, because the loop below overwrites `*slot` while the kind of the old value still
    // decides how the words are understood.
    const Json current = *slot;
    const std::string raw = Join(words);

    // The value as the designer may type it: JSON, bare numbers for a vector, a bare text,
    // an object path or a template name for a reference.
    std::vector<Json> candidates;
    auto parsed = engine::ParseJson(raw);
    engine::Vector3 v3;
    const bool isVector = ParseVector(words, v3);
    // An empty reference is written as null, so null has to count as one too; otherwise an emptied
    // reference could not be filled by a plain path.
    const bool reference =
        current.is_null() || (current.is_object() && current.size() == 1 &&
                              (current.contains("path") || current.contains("template")));
    if (current.is_array() && isVector) candidates.push_back(Json::array({v3.x, v3.y, v3.z}));
    // Lists of another length than three: the words 1 2 3 4 become [1, 2, 3, 4]. One word that is
    // no number drops this form altogether.
    if (current.is_array() && words.size() > 1 && !isVector) {
        Json numbers = Json::array();
        bool all = true;
        for (const auto& w : words) {
            float f = 0;
            if (!ParseNumber(w, f)) all = false;
            numbers.push_back(f);
        }
        if (all) candidates.push_back(numbers);
    }
    // A text field tries the words as they stand before their JSON reading, so 12 is offered as
    // the text "12" and not as a number.
    if (current.is_string()) candidates.push_back(raw);
    if (parsed) candidates.push_back(*parsed);
    if (reference) {
        // "none" is tried as null before it is tried as the path of an object called none. The 9
        // cut off below is the length of "template:".
        if (raw == "none") candidates.push_back(nullptr);
        if (raw.rfind("template:", 0) == 0) candidates.push_back(Json{{"template", raw.substr(9)}});
        candidates.push_back(Json{{"path", raw}});
        candidates.push_back(raw);
    }
    if (!current.is_string()) candidates.push_back(raw);

    std::string firstError;
    for (const Json& candidate : candidates) {
        *slot = candidate;
        // Only the top field is read back, but whole, so the other values nested in it travel
        // along unchanged.
        Json fields = Json::object();
        fields[top] = edited;
        std::vector<std::string> errors;
        {
            // A candidate that does not fit is no news for the terminal: the reason comes
            // back in one line if none fits.
            engine::QuietStderr quiet;
            engine::LogCapture capture;
            context.Read(component, fields);
            for (const auto& line : capture.Lines())
                if (line.Level == engine::LogLevel::Error) errors.push_back(ReasonOf(line.Text));
        }
        // Only errors refuse a candidate; log lines of other levels do not. OnValidate runs after
        // the accepted read and so sees the new value, never a rejected one.
        if (errors.empty()) {
            component.OnValidate();
            return "";
        }
        // Whatever the failed read touched goes back.
        Json restore = Json::object();
        restore[top] = before[top];
        engine::QuietStderr quiet;
        context.Read(component, restore);
        // The first candidate is the closest to the field's present kind, so its reason is the one
        // to show. The list always holds at least the raw text, which means a reason has been
        // stored by the time the loop runs out.
        if (firstError.empty()) firstError = errors.front();
    }
    (void)object;
    return "field " + type + "." + walked + ": " + firstError;
}

std::string FieldEditor::Set(engine::GameObject& object, const std::string& field,
                             const std::vector<std::string>& valueWords) {
    const std::string where = object.transform().Path();
    if (valueWords.empty()) return where + ": set " + field + " needs a value";
    std::string name = field;
    // "Transform.position" becomes "position". The shortened name is used for the six names below
    // only; the search among components goes on with the full `field`.
    if (name.rfind("Transform.", 0) == 0 || name.rfind("GameObject.", 0) == 0)
        name = name.substr(name.find('.') + 1);
    if (name == "position" || name == "rotation" || name == "scale" || name == "active" ||
        name == "layer" || name == "tag") {
        std::string error = SetTransform(object, name, valueWords);
        return error.empty() ? "" : where + ": " + error;
    }

    // "Component.field..." names the component; a plain field must belong to exactly one.
    std::vector<engine::Component*> owners;
    // Stays the full field unless the part before the dot proves to be a component type.
    // "_settings.FogEnd" on a component without such a type name thus falls through to the search
    // by field.
    std::string path = field;
    if (auto dot = field.find('.'); dot != std::string::npos) {
        const std::string type = field.substr(0, dot);
        for (const auto& c : object.components())
            if (!c->IsDestroyRequested() && ComponentTypeName(*c) == type)
                owners.push_back(c.get());
        if (!owners.empty()) {
            path = field.substr(dot + 1);
            // With several components of the named type, the first in the object's order is taken.
            owners.resize(1);
        }
    }
    if (owners.empty()) {
        // "_cameras[1].x" is looked up by "_cameras", the part that a component's written JSON has
        // as a key.
        const std::string top = field.substr(0, field.find_first_of(".["));
        std::vector<std::string> types;
        for (const auto& c : object.components()) {
            if (c->IsDestroyRequested()) continue;
            // Asks the same written form that SetComponentField checks, so an owner found here
            // also passes the check there.
            if (_document.context().Write(*c).contains(top)) {
                owners.push_back(c.get());
                types.push_back(ComponentTypeName(*c));
            }
        }
        if (owners.empty())
            return where + ": no field " + field + " on this object (`list " + where +
                   "` shows its fields)";
        if (owners.size() > 1) {
            std::string list;
            for (const auto& t : types) list += (list.empty() ? "" : ", ") + t;
            return where + ": field " + top + " is ambiguous (components " + list +
                   "); write Component." + field;
        }
    }
    std::string error = SetComponentField(object, *owners.front(), path, valueWords);
    return error.empty() ? "" : where + ": " + error;
}

// Layer and tag are listed only when they differ from 0 and "Untagged". Components waiting for
// destruction are left out, as they are in Set.
std::vector<std::string> FieldEditor::Describe(engine::GameObject& object) {
    std::vector<std::string> lines;
    const auto& t = object.transform();
    auto vec = [](const engine::Vector3& v) { return Shown(Json::array({v.x, v.y, v.z})); };
    lines.push_back("active: " + std::string(object.activeSelf() ? "true" : "false"));
    if (object.layer() != 0) lines.push_back("layer: " + std::to_string(object.layer()));
    if (object.tag() != "Untagged") lines.push_back("tag: " + object.tag());
    lines.push_back("position: " + vec(t.localPosition()) + " (world " + vec(t.position()) + ")");
    lines.push_back("rotation: " + Shown(EulerJson(t.localRotation())));
    lines.push_back("scale: " + vec(t.localScale()));
    for (const auto& c : object.components()) {
        if (c->IsDestroyRequested()) continue;
        lines.push_back(ComponentTypeName(*c) + (c->enabled() ? "" : " (disabled)"));
        const Json fields = _document.context().Write(*c);
        for (auto it = fields.begin(); it != fields.end(); ++it)
            lines.push_back("  " + it.key() + ": " + Shown(it.value()));
    }
    return lines;
}

}  // namespace Authoring
