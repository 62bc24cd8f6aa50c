// Input scripts: a script either parses, and then its commands written out parse back to the
// same commands with every number finite, or it is refused with the file and a line it has.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/app/InputScript.h"
#include "fuzz/FuzzCheck.h"

using engine::app::InputScript;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = InputScript::Parse(text, "fuzz.script", &error);
    if (!script) {
        FUZZ_CHECK(error.rfind("fuzz.script:", 0) == 0);
        const int line = std::atoi(error.c_str() + 12);
        int lines = 1;
        for (char c : text) lines += c == '\n';
        FUZZ_CHECK(line >= 1 && line <= lines);
        return 0;
    }
    std::string written;
    for (const auto& command : script->commands) {
        FUZZ_CHECK(std::isfinite(command.number) && std::isfinite(command.second));
        written += InputScript::Format(command) + "\n";
    }
    const auto again = InputScript::Parse(written, "written.script", &error);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->commands.size() == script->commands.size());
    for (std::size_t i = 0; i < script->commands.size(); ++i) {
        const auto& a = script->commands[i];
        const auto& b = again->commands[i];
        FUZZ_CHECK(a.kind == b.kind);
        FUZZ_CHECK(InputScript::Format(a) == InputScript::Format(b));
    }
    return 0;
}
