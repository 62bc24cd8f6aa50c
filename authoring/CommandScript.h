#pragma once

#include <string>
#include <vector>

namespace Authoring {

// One command of a call: its words and where it came from, for messages.
struct ToolCommand {
    std::vector<std::string> words;
    std::string source;  // "build.txt:3" or "argument 2"
};

// Splits a command file: one command a line, words apart by blanks, "double quotes" around
// words with blanks (\" and \\ inside), # starts a comment outside quotes. False, with the
// line named in `error`, when a quote is left open.
bool ParseCommandScript(const std::string& text, const std::string& fileName,
                        std::vector<ToolCommand>& commands, std::string& error);

// Commands given as program arguments, apart by a ";" word (or a word ending in ";").
std::vector<ToolCommand> SplitCommandArguments(const std::vector<std::string>& arguments);

}  // namespace Authoring
