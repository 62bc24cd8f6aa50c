/*
 * Checks what ParseJson refuses, how its message places the error, and the limit on nesting. A
 * refused text gives a false result and fills the error string, which the tests search for
 * expected parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"

namespace {

// Every reader of outside text goes through ParseJson: nothing it is given may throw, and
// its message must say where the text is wrong.
TEST(JsonTest, BadTextIsRefusedWithItsPlaceAndField) {
    // Columns count from 1. In the overflow row column 21 is the last digit of 1e400; in the row
    // of deep arrays column 129 is the first bracket beyond the 128 allowed.
    struct Case {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"overflowing number", R"({"a": {"b": [1, 1e400]}})",
         "line 1, column 21, field a.b[1]: number overflow"},
        {"syntax error on line 3", "{\n\"a\": 1,\n\"b\": ]\n}",
         "line 3, column 6, field b: syntax error"},
        {"deep arrays", std::string(5000, '[') + std::string(5000, ']'),
         "line 1, column 129: nested deeper than 128 levels"},
        {"deep objects",
         [] {
             std::string text;
             for (int i = 0; i < 200; ++i) text += "{\"k\":";
             return text + "0" + std::string(200, '}');
         }(),
         "nested deeper than 128 levels"},
        {"trailing text", R"({"a": 1} x)", "line 1, column 10: syntax error"},
        {"invalid UTF-8", "\"\xff\"", "line 1, column 2: syntax error"},
        {"empty", "", "line 1, column 1: syntax error"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ParseJson(c.text, &error)) << c.name;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.name << " gave: " << error;
    }
}

TEST(JsonTest, ALongNumberIsNotQuotedWhole) {
    std::string error;
    // A one followed by 400 zeros exceeds the largest double, about 1.8e308. Quoting its 401
    // digits would break the length bound below.
    EXPECT_FALSE(engine::ParseJson("[1" + std::string(400, '0') + "]", &error));
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
    EXPECT_LT(error.size(), 120u) << error;
}

TEST(JsonTest, NestingUpToTheLimitAndBracketsInTextsAreRead) {
    const std::string deepest =
        std::string(engine::MaxJsonDepth, '[') + std::string(engine::MaxJsonDepth, ']');
    EXPECT_TRUE(engine::ParseJson(deepest));
    // Brackets inside a string are not nesting, even 500 of them, and the escaped quote must not
    // end that string early.
    EXPECT_TRUE(engine::ParseJson(R"({"text": ")" + std::string(500, '[') + R"(\" ["})"));
}

}  // namespace
