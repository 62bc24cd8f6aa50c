/*
 * Drops toolkit messages unless routing is on, and otherwise sends them to the game log behind a
 * prefix with key values masked. DebugLog and DebugError both build their line through Routed, so
 * masking is applied on either path. MaskSecrets scans the text once from left to right, hiding a
 * word because of the label before it or because of its own shape.
 */
#include "game/toolkit/observer/OrlixGamesLoger.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Debug.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

// Off unless the runner asks for it: a plain flag, so it can be read safely at any time.
bool routeToGameLog = false;

// The names of the key list; a value written after one of them is that key.
constexpr std::array<std::string_view, 7> KeyNames = {
    "MAX_SdkKey", "MAX_InterKey", "MAX_RewardedKey", "MAX_BannerKey",
    "GA_GameKey", "GA_SecretKey", "AF_SdkKey"};
// Shorter runs are not masked by shape, though a label in front of them still hides them.
constexpr std::size_t ShapeLength = 20;

// The cast matters because the character functions are undefined for negative char values, which
// bytes outside ASCII can have.
bool IsKeyCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

bool EndsWithNoCase(std::string_view text, std::string_view end) {
    // Checked first so that the iterator below cannot be moved before the start of the text.
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<long>(end.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

// Whether the word that ends at `end` labels a key: a key name, a name such as "GameKey" or
// "SdkKey", or "ad unit".
bool IsLabel(std::string_view text, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && IsKeyCharacter(text[start - 1])) --start;
    const std::string_view word = text.substr(start, end - start);
    if (word.empty()) return false;
    if (std::find(KeyNames.begin(), KeyNames.end(), word) != KeyNames.end()) return true;
    // The length test keeps a bare "Key" from counting as a label. The comparison is
    // case-sensitive, unlike the one for "ad unit".
    if (word.size() > 3 && word.ends_with("Key")) return true;
    // Compares the text up to `end` rather than `word`, since a space is no key character and
    // `word` would hold just "unit".
    return EndsWithNoCase(text.substr(0, end), "ad unit");
}

// Requiring both kinds of character keeps long plain words and long numbers readable.
bool HasKeyShape(std::string_view run) {
    if (run.size() < ShapeLength) return false;
    const bool letters = std::any_of(
        run.begin(), run.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    const bool digits = std::any_of(
        run.begin(), run.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    return letters && digits;
}

std::string Routed(std::string_view message) {
    std::string line(OrlixGamesLoger::RoutedPrefix);
    line += OrlixGamesLoger::MaskSecrets(message);
    return line;
}

}  // namespace

void OrlixGamesLoger::DebugLog(std::string_view message) {
    if (routeToGameLog) engine::Debug::Log(Routed(message));
}

void OrlixGamesLoger::DebugError(std::string_view message) {
    if (routeToGameLog) engine::Debug::LogError(Routed(message));
}

void OrlixGamesLoger::SetRouteToGameLog(bool route) {
    routeToGameLog = route;
}

bool OrlixGamesLoger::IsRoutedToGameLog() {
    return routeToGameLog;
}

// In "GameKey = abc, x" the run "GameKey" is copied, then '=' at index 8 finds the label end at 7
// and the value from 10 to 13. The separator and its space are kept, and the result is "GameKey =
// ********, x". Each branch moves `i` forward, so the scan ends.
std::string OrlixGamesLoger::MaskSecrets(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A label, then '=' or ':' with spaces around: the next word is a key value.
        if (text[i] == '=' || text[i] == ':') {
            std::size_t labelEnd = i;
            while (labelEnd > 0 && text[labelEnd - 1] == ' ') --labelEnd;
            std::size_t value = i + 1;
            while (value < text.size() && text[value] == ' ') ++value;
            // The value runs to a space, comma, semicolon or the end, so characters such as '.' or
            // '/' inside a key are hidden with it.
            std::size_t valueEnd = value;
            while (valueEnd < text.size() && text[valueEnd] != ' ' && text[valueEnd] != ',' &&
                   text[valueEnd] != ';')
                ++valueEnd;
            if (valueEnd > value && IsLabel(text, labelEnd)) {
                result.append(text.substr(i, value - i));
                result.append(Mask);
                i = valueEnd;
                continue;
            }
            // Without a label or a value just the separator is copied, and the word after it still
            // goes through the shape test.
            result.push_back(text[i++]);
            continue;
        }
        if (IsKeyCharacter(text[i])) {
            std::size_t end = i;
            while (end < text.size() && IsKeyCharacter(text[end])) ++end;
            const std::string_view run = text.substr(i, end - i);
            if (HasKeyShape(run)) {
                result.append(Mask);
            } else {
                result.append(run);
            }
            i = end;
            continue;
        }
        result.push_back(text[i++]);
    }
    return result;
}

}  // namespace Orlix::OrlixToolKit::Runtime
