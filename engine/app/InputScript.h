#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine::app {

// One command of an input script. Scripts drive a game like a player would, one command a
// line; '#' starts a comment. Coordinates of raw pointer commands are fractions of the
// screen (0..1 from the top left), so a script replays at any window size.
struct ScriptCommand {
    enum class Kind {
        Wait,         // wait SECONDS            play on for that much game time
        Frames,       // frames N                play N frames
        Frame,        // frame SECONDS           play one frame of that length (recordings)
        Slider,       // slider VALUE [SECONDS]  drag the level's size slider to VALUE
        Press,        // press PATH              press a widget (pointer down on it)
        Release,      // release PATH            release it (pointer up on it)
        Click,        // click PATH              press and release a widget
        ClickIf,      // click-if PATH           click it if it takes a click, else go on
        PointerDown,  // pointer-down X Y        raw pointer input (recordings)
        PointerMove,  // pointer-move X Y
        PointerUp,    // pointer-up X Y
        Key,          // key NAME                a key press (escape, space, ...)
        Screenshot,   // screenshot FILE         write a PNG of the window
        ExpectText,   // expect-text PATH TEXT   fail the run unless the label shows TEXT
        Log,          // log TEXT                write TEXT to the game log
        Quit,         // quit                    end the run
        Autoplay,     // autoplay                the game's autoplay player takes the slider
                      //                         until the current level is decided
    };
    Kind kind = Kind::Wait;
    double number = 0.0;   // seconds, frames, slider value, x
    double second = -1.0;  // slider seconds (-1: at once), y
    std::string path;      // widget path, file, key name
    std::string text;      // expected text, log text
    int line = 0;
};

struct InputScript {
    std::vector<ScriptCommand> commands;
    std::string source;  // file name, for messages

    // Parses a script; on a malformed line fills `error` with the file, the line and what
    // was expected, and returns nothing.
    static std::optional<InputScript> Parse(const std::string& text, const std::string& source,
                                            std::string* error);
    static std::optional<InputScript> Load(const std::filesystem::path& file, std::string* error);
    // The script's text form (recordings write it).
    static std::string Format(const ScriptCommand& command);
};

}  // namespace engine::app
