/*
 * Pins down how text becomes ToolCommands. A script gives one command for each line that holds
 * words and keeps its file and line as the source for messages, while program arguments are parted
 * by semicolons.
 */
#include <gtest/gtest.h>

#include "authoring/CommandScript.h"

namespace authoring_test {
namespace {

using Words = std::vector<std::string>;

TEST(CommandScript, SplitsLinesIntoWordsWithQuotesAndComments) {
    std::vector<Authoring::ToolCommand> commands;
    std::string error;
    ASSERT_TRUE(Authoring::ParseCommandScript(
        "# a level\n"
        "place Beam at \"Road/RoadModule (3)/ConnectPoint\" offset 0 0.5 0\n"
        "\n"
        "   set \"Road/Stairs\" _name \"say \\\"hi\\\"\"  # trailing note\r\n"
        "rename \"a#b\" c\n",
        "build.txt", commands, error))
        << error;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].words, (Words{"place", "Beam", "at", "Road/RoadModule (3)/ConnectPoint",
                                        "offset", "0", "0.5", "0"}));
    EXPECT_EQ(commands[0].source, "build.txt:2");
    EXPECT_EQ(commands[1].words, (Words{"set", "Road/Stairs", "_name", "say \"hi\""}));
    EXPECT_EQ(commands[2].words, (Words{"rename", "a#b", "c"}));
}

TEST(CommandScript, AnOpenQuoteNamesItsLine) {
    std::vector<Authoring::ToolCommand> commands;
    std::string error;
    EXPECT_FALSE(
        Authoring::ParseCommandScript("list\nset \"Road x 1\n", "build.txt", commands, error));
    EXPECT_EQ(error, "build.txt:2: a quote is not closed");
}

TEST(CommandScript, ArgumentsAreSplitAtSemicolons) {
    const auto commands = Authoring::SplitCommandArguments(
        {"set", "Sun", "_intensity", "1;", "rename", "Sun", "Moon", ";", ";", "check"});
    // A semicolon ends a command whether it is glued to a word, as in "1;", or stands alone. Two
    // in a row leave no empty command between them.
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].words, (Words{"set", "Sun", "_intensity", "1"}));
    EXPECT_EQ(commands[1].words, (Words{"rename", "Sun", "Moon"}));
    EXPECT_EQ(commands[2].words, (Words{"check"}));
}

}  // namespace
}  // namespace authoring_test
