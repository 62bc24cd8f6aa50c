/*
 * Converts input scripts between text, one command per line, and a list of ScriptCommand values.
 * Load reads a file and hands its text to Parse, which looks up the first word in the name table
 * and then consumes the rest of the line argument by argument, refusing anything left over. The
 * first bad line ends parsing with an error and no script. Format goes the other way for a single
 * command, so a change to the syntax has to be made in both directions.
 */
#include "engine/app/InputScript.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace engine::app {

namespace {

using Kind = ScriptCommand::Kind;

// The transparent std::less<> lets find take a string_view without building a string. A new
// command needs an entry here, a case in Parse to read its arguments and a case in Format to write
// it.
const std::map<std::string, Kind, std::less<>>& Names() {
    static const std::map<std::string, Kind, std::less<>> names = {
        {"wait", Kind::Wait},
        {"frames", Kind::Frames},
        {"frame", Kind::Frame},
        {"slider", Kind::Slider},
        {"press", Kind::Press},
        {"release", Kind::Release},
        {"click", Kind::Click},
        {"click-if", Kind::ClickIf},
        {"pointer-down", Kind::PointerDown},
        {"pointer-move", Kind::PointerMove},
        {"pointer-up", Kind::PointerUp},
        {"key", Kind::Key},
        {"screenshot", Kind::Screenshot},
        {"expect-text", Kind::ExpectText},
        {"log", Kind::Log},
        {"quit", Kind::Quit},
        {"autoplay", Kind::Autoplay},
    };
    return names;
}

// Removing '\r' as well lets scripts with Windows line ends parse, since getline leaves it at the
// end of the line.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits off the first word.
std::string_view NextWord(std::string_view& rest) {
    rest = Trim(rest);
    auto end = rest.find_first_of(" \t");
    std::string_view word = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : Trim(rest.substr(end));
    return word;
}

// The limits of a script's numbers. A wait of an hour or a million frames already make a run
// nobody waits for; beyond them a typo (1e308, 9e18) would run on for ever. A recorded frame
// may be long (the window was dragged) but not longer than a minute. Pointer fractions may leave
// the screen a little, as a recorded drag does.
constexpr double MaxSeconds = 3600.0;
// Also small enough that a double holds each whole number up to it exactly.
constexpr double MaxFrames = 1'000'000.0;
constexpr double MaxFrameSeconds = 60.0;
constexpr double MinPointer = -1.0;
constexpr double MaxPointer = 2.0;

// A finite number within [min, max]; from_chars alone takes "nan", "inf" and 1e308.
bool ToNumber(std::string_view word, double& out, double min, double max) {
    if (word.empty()) return false;
    double value = 0.0;
    auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up, so "5s" is refused although from_chars would read the 5.
    // `out` is written only on success.
    if (result.ec != std::errc() || result.ptr != word.data() + word.size()) return false;
    if (!std::isfinite(value) || value < min || value > max) return false;
    out = value;
    return true;
}

// A widget path may contain spaces when it is quoted: "Hud/Win Screen/Next".
bool TakePath(std::string_view& rest, std::string& out) {
    rest = Trim(rest);
    if (rest.empty()) return false;
    if (rest.front() == '"') {
        // The quoted form has no escapes: the path ends at the next quote, and a missing one is an
        // error, as is an empty path.
        auto close = rest.find('"', 1);
        if (close == std::string_view::npos) return false;
        out = std::string(rest.substr(1, close - 1));
        rest = Trim(rest.substr(close + 1));
        return !out.empty();
    }
    out = std::string(NextWord(rest));
    // A quote inside a path could not be written back in quotes; no widget is named so.
    return out.find('"') == std::string::npos;
}

}  // namespace

// The result is empty on failure, with the reason in `error` when the caller passed one, in the
// form source:line: message.
std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source,
                                              std::string* error) {
    InputScript script;
    script.source = source;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& what) {
        if (error) *error = fmt::format("{}:{}: {}", source, lineNumber, what);
        return std::nullopt;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        // The views taken from here on point into `raw`, which the next getline overwrites, so
        // whatever a command keeps is copied into its own strings.
        std::string_view rest = Trim(raw);
        // A '#' starts a comment only at the beginning of a line. After a command it is read as an
        // argument or as part of the text.
        if (rest.empty() || rest.front() == '#') continue;
        std::string_view name = NextWord(rest);
        auto it = Names().find(name);
        if (it == Names().end()) return fail("unknown command '" + std::string(name) + "'");
        ScriptCommand c;
        c.kind = it->second;
        c.line = lineNumber;
        double a = 0, b = 0;
        switch (c.kind) {
            case Kind::Wait:
                // The order within the condition matters: NextWord shortens `rest` first, and only
                // then does the test for leftovers make sense. The other cases follow the same
                // pattern.
                if (!ToNumber(NextWord(rest), a, 0.0, MaxSeconds) || !rest.empty())
                    return fail(
                        fmt::format("wait expects one number of seconds from 0 to {}", MaxSeconds));
                c.number = a;
                break;
            case Kind::Frame:
                if (!ToNumber(NextWord(rest), a, 0.0, MaxFrameSeconds) || !rest.empty())
                    return fail(fmt::format("frame expects one number of seconds from 0 to {}",
                                            MaxFrameSeconds));
                c.number = a;
                break;
            case Kind::Frames:
                // A value such as 1.5 is refused rather than rounded, while 1e3 passes as 1000.
                if (!ToNumber(NextWord(rest), a, 0.0, MaxFrames) || a != std::floor(a) ||
                    !rest.empty())
                    return fail(fmt::format(
                        "frames expects one whole number of frames from 0 to {}", MaxFrames));
                c.number = a;
                break;
            case Kind::Slider:
                if (!ToNumber(NextWord(rest), a, 0.0, 1.0))
                    return fail(
                        fmt::format("slider expects a value, then optionally seconds (a value from "
                                    "0 to 1, seconds from 0 to {})",
                                    MaxSeconds));
                c.number = a;
                // Without the optional seconds c.second keeps its initial value. Format writes the
                // short form when that field is negative, which a parsed number of seconds cannot
                // be.
                if (!rest.empty()) {
                    if (!ToNumber(NextWord(rest), b, 0.0, MaxSeconds) || !rest.empty())
                        return fail(
                            fmt::format("slider expects a value, then optionally seconds (a value "
                                        "from 0 to 1, seconds from 0 to {})",
                                        MaxSeconds));
                    c.second = b;
                }
                break;
            case Kind::Press:
            case Kind::Release:
            case Kind::Click:
            case Kind::ClickIf:
                if (!TakePath(rest, c.path) || !rest.empty())
                    return fail(std::string(name) + " expects one widget path");
                break;
            case Kind::PointerDown:
            case Kind::PointerMove:
            case Kind::PointerUp:
                // || runs left to right, so the first word becomes x and the second y.
                if (!ToNumber(NextWord(rest), a, MinPointer, MaxPointer) ||
                    !ToNumber(NextWord(rest), b, MinPointer, MaxPointer) || !rest.empty())
                    return fail(fmt::format(
                        "{} expects two numbers from {} to {}: x and y as fractions of the screen",
                        name, MinPointer, MaxPointer));
                c.number = a;
                c.second = b;
                break;
            case Kind::Key:
                c.path = std::string(NextWord(rest));
                if (c.path.empty() || !rest.empty()) return fail("key expects one key name");
                break;
            case Kind::Screenshot:
                // Takes the whole remaining line, so a file name may hold spaces unquoted; quotes
                // would become part of the name.
                c.path = std::string(rest);
                if (c.path.empty()) return fail("screenshot expects a file name");
                break;
            case Kind::ExpectText:
                if (!TakePath(rest, c.path))
                    return fail("expect-text expects a widget path, then the text");
                // The text may be empty, either left out or written as "".
                c.text = std::string(rest);
                // One outer pair of quotes is removed, which is how a text keeps blanks at its
                // ends. The size test stops a lone quote from counting as both the opening and the
                // closing one.
                if (c.text.size() >= 2 && c.text.front() == '"' && c.text.back() == '"')
                    c.text = c.text.substr(1, c.text.size() - 2);
                break;
            case Kind::Log:
                c.text = std::string(rest);
                break;
            case Kind::Quit:
                if (!rest.empty()) return fail("quit takes no arguments");
                break;
            case Kind::Autoplay:
                if (!rest.empty()) return fail("autoplay takes no arguments");
                break;
        }
        script.commands.push_back(std::move(c));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::filesystem::path& file,
                                             std::string* error) {
    // Binary mode hands over the bytes unchanged; Trim deals with any '\r'. An empty file is no
    // error and gives a script without commands.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the script " + file.string();
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), file.string(), error);
}

std::string InputScript::Format(const ScriptCommand& c) {
    // Written so that parsing gives the same command back: a path that holds a word break is
    // quoted, and so is a text that is itself in quotes (the parser takes one pair off) or
    // starts or ends with blanks (the parser trims them).
    auto quoted = [](const std::string& path) {
        return path.find_first_of(" \t\r") == std::string::npos ? path : "\"" + path + "\"";
    };
    auto text = [](const std::string& shown) {
        const bool inQuotes = shown.size() >= 2 && shown.front() == '"' && shown.back() == '"';
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
        const bool padded = !shown.empty() && (blank(shown.front()) || blank(shown.back()));
        // A text that is itself "5" with its quotes is written as ""5"", and Parse takes off the
        // outer pair and returns "5" with its quotes again.
        return inQuotes || padded ? "\"" + shown + "\"" : shown;
    };
    switch (c.kind) {
        case Kind::Wait:
            // fmt prints a double in the shortest form that reads back as the same value, so times
            // survive being written and parsed.
            return fmt::format("wait {}", c.number);
        case Kind::Frames:
            // Parse accepts only whole numbers up to MaxFrames here, so for a parsed command the
            // cast loses nothing.
            return fmt::format("frames {}", static_cast<long long>(c.number));
        case Kind::Frame:
            return fmt::format("frame {}", c.number);
        case Kind::Slider:
            return c.second < 0 ? fmt::format("slider {}", c.number)
                                : fmt::format("slider {} {}", c.number, c.second);
        case Kind::Press:
            return "press " + quoted(c.path);
        case Kind::Release:
            return "release " + quoted(c.path);
        case Kind::Click:
            return "click " + quoted(c.path);
        case Kind::ClickIf:
            return "click-if " + quoted(c.path);
        case Kind::PointerDown:
            return fmt::format("pointer-down {} {}", c.number, c.second);
        case Kind::PointerMove:
            return fmt::format("pointer-move {} {}", c.number, c.second);
        case Kind::PointerUp:
            return fmt::format("pointer-up {} {}", c.number, c.second);
        case Kind::Key:
            return "key " + c.path;
        case Kind::Screenshot:
            return "screenshot " + c.path;
        case Kind::ExpectText:
            return "expect-text " + quoted(c.path) + " " + text(c.text);
        case Kind::Log:
            return "log " + c.text;
        case Kind::Quit:
            return "quit";
        case Kind::Autoplay:
            return "autoplay";
    }
    // Reached only by a kind that no case above handles; it gives an empty line, which Parse
    // skips.
    return "";
}

}  // namespace engine::app
