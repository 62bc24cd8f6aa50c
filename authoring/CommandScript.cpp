/*
 * Turns command text into lists of words that carry their origin for messages. A script is read
 * character by character, one line at a time, while program arguments arrive already split into
 * words and need only be grouped at semicolons. Both ways drop empty commands.
 */
#include "authoring/CommandScript.h"

#include <sstream>

namespace Authoring {

// Appends to commands and leaves what is already there. When a quote is left open, the commands of
// the earlier lines have been added, so the caller must heed the result.
bool ParseCommandScript(const std::string& text, const std::string& fileName,
                        std::vector<ToolCommand>& commands, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    // Counts blank and comment lines too, so the number matches the file in an editor.
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::string word;
        // Kept apart from the word's text so that a pair of quotes with nothing between them still
        // gives an empty word.
        bool inWord = false;
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                // A backslash escapes just a quote or another backslash; before anything else it
                // stays, as in "a\b".
                if (c == '\\' && i + 1 < line.size() &&
                    (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[++i];
                } else if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
                continue;
            }
            if (c == '#') break;
            if (c == ' ' || c == '\t') {
                if (inWord) words.push_back(word);
                word.clear();
                inWord = false;
                continue;
            }
            inWord = true;
            // Quotes may open inside a word: ab"c d"e is the single word abc de.
            if (c == '"')
                quoted = true;
            else
                word += c;
        }
        if (quoted) {
            error = fileName + ":" + std::to_string(number) + ": a quote is not closed";
            return false;
        }
        if (inWord) words.push_back(word);
        if (!words.empty())
            commands.push_back({std::move(words), fileName + ":" + std::to_string(number)});
    }
    return true;
}

std::vector<ToolCommand> SplitCommandArguments(const std::vector<std::string>& arguments) {
    std::vector<ToolCommand> commands;
    ToolCommand current;
    auto flush = [&] {
        if (!current.words.empty()) commands.push_back(std::move(current));
        current = ToolCommand{};
    };
    for (const std::string& argument : arguments) {
        // Numbered by the commands already finished: after two of them, the next is "command 3".
        if (current.words.empty())
            current.source = "command " + std::to_string(commands.size() + 1);
        if (argument == ";") {
            flush();
            continue;
        }
        if (argument.size() > 1 && argument.back() == ';') {
            current.words.push_back(argument.substr(0, argument.size() - 1));
            flush();
            continue;
        }
        current.words.push_back(argument);
    }
    flush();
    return commands;
}

}  // namespace Authoring
