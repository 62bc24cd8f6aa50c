/*
 * Checks the quick JSON reader against the library's parser, which serves as the reference. Where
 * the quick reader gives a tree, SameTree must find it identical to the one Library builds from
 * the same text, so no expected trees are written by hand; where it declines, its result must test
 * false. The texts come from a list that must be read, a list that must be declined, and the JSON
 * files under the asset directory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/data/Json.h"
#include "engine/data/QuickJson.h"

namespace {

using engine::Json;

// The same tree down to each number's kind (unsigned, signed, floating) and each member's
// place; the library's own == would take 1 and 1.0 as equal.
::testing::AssertionResult SameTree(const Json& a, const Json& b, const std::string& at = "") {
    // Once the types agree, the switch can go by a's type alone and treat b the same way. This is
    // also where 1 (unsigned) against 1.0 (floating) fails.
    if (a.type() != b.type())
        return ::testing::AssertionFailure()
               << at << ": " << a.type_name() << " against " << b.type_name();
    switch (a.type()) {
        case Json::value_t::object: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes";
            auto i = a.begin();
            auto j = b.begin();
            // The sizes are equal by now, so j cannot run past b's end while i is in range.
            // Members are paired by position, not looked up by key.
            for (; i != a.end(); ++i, ++j) {
                if (i.key() != j.key())
                    return ::testing::AssertionFailure() << at << ": key " << i.key();
                // The path grows on the way down, so a mismatch inside {"b": {"c": 2}} is reported
                // at ".b.c" and one in a list at, say, ".list[2]".
                if (auto same = SameTree(*i, *j, at + "." + i.key()); !same) return same;
            }
            return ::testing::AssertionSuccess();
        }
        case Json::value_t::array: {
            if (a.size() != b.size()) return ::testing::AssertionFailure() << at << ": sizes";
            for (std::size_t k = 0; k < a.size(); ++k)
                if (auto same = SameTree(a[k], b[k], at + "[" + std::to_string(k) + "]"); !same)
                    return same;
            return ::testing::AssertionSuccess();
        }
        case Json::value_t::number_float: {
            // Comparing bytes tells 0.0 from -0.0, which == would call equal, and catches a result
            // rounded differently in its last bit.
            const double x = a.get<double>(), y = b.get<double>();
            if (std::memcmp(&x, &y, sizeof x) != 0)
                return ::testing::AssertionFailure() << at << ": " << x << " against " << y;
            return ::testing::AssertionSuccess();
        }
        default:
            if (a != b) return ::testing::AssertionFailure() << at << ": " << a << " against " << b;
            return ::testing::AssertionSuccess();
    }
}

Json Library(const std::string& text) {
    // The last argument turns exceptions off: bad text gives a discarded value, which the asset
    // test asks for with is_discarded().
    return Json::parse(text, nullptr, false);
}

TEST(QuickJsonTest, ReadsWhatTheLibraryReadsKindForKind) {
    // Nested exactly as deep as the limit allows; the list of declined texts holds the same shape
    // one level deeper.
    const std::string nested =
        std::string(engine::MaxJsonDepth, '[') + "7" + std::string(engine::MaxJsonDepth, ']');
    // The long whole numbers sit on the edges where the kind changes: 18446744073709551615 still
    // fits an unsigned 64-bit value and one more becomes floating; -9223372036854775808 still fits
    // a signed one and one less becomes floating. The repeated key "a" checks that duplicates are
    // settled as the library settles them.
    const char* cases[] = {
        R"({"name": "Hud", "active": true, "x": null, "list": [1, -2, 3.5, [], {}]})",
        "  \t\r\n[ 1 , 2 ]\n ",
        "\xEF\xBB\xBF{\"after\": \"a byte order mark\"}",
        R"("\" \\ \/ \b \f \n \r \t \u0000 \u00e9 \u20AC \ud83d\ude00")",
        "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\"",
        "[0, -0, 1.0, -0.0, 1e2, 1E-2, -1.5e+3, 0.1, 3.141592653589793, 5e-324]",
        "[18446744073709551615, 18446744073709551616, -9223372036854775808]",
        "[-9223372036854775809, 123456789012345678901234567890, 1.7976931348623157e308]",
        R"({"a": 1, "b": {"c": 2}, "a": {"again": true}, "b": 3})",
        R"({"": "", "k": {"": []}})",
        "true",
        "-12",
    };
    for (const char* text : cases) {
        auto quick = engine::QuickParseJson(text, engine::MaxJsonDepth);
        ASSERT_TRUE(quick) << text;
        EXPECT_TRUE(SameTree(*quick, Library(text))) << text;
    }
    auto deep = engine::QuickParseJson(nested, engine::MaxJsonDepth);
    ASSERT_TRUE(deep);
    EXPECT_TRUE(SameTree(*deep, Library(nested)));
}

// Whatever it is not sure of it leaves to the library, which reports errors with their place.
TEST(QuickJsonTest, LeavesBadOrDoubtfulTextToTheLibrary) {
    // Held as std::string because the last text contains a zero byte: it is built with its length,
    // 7, where a plain C string would end after "[1,". Among the bad UTF-8 are an overlong zero
    // (C0 80), an encoded surrogate (ED A0 80) and a sequence cut short (E2 82).
    const std::string cases[] = {
        "",
        "   ",
        "[1, 2,]",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({a: 1})",
        "[01]",
        "[1.]",
        "[.5]",
        "[+1]",
        "[-]",
        "[1e]",
        "[1e400]",
        "[-1e400]",
        "[1e-400]",
        "[NaN]",
        "[tru]",
        "[nul]",
        "\"no end",
        "\"a\nb\"",
        R"("\x")",
        R"("\u12")",
        R"("\ud83d")",
        R"("\ud83d\u0041")",
        R"("\ude00")",
        "\"\xC0\x80\"",
        "\"\xED\xA0\x80\"",
        "\"\xF5\x80\x80\x80\"",
        "\"\xE2\x82\"",
        "\"\xFF\"",
        "\xEF\xBB[]",
        R"({"a": 1} x)",
        "[1] [2]",
        std::string(engine::MaxJsonDepth + 1, '[') + std::string(engine::MaxJsonDepth + 1, ']'),
        std::string("[1,\0 2]", 7),
    };
    for (const auto& text : cases)
        EXPECT_FALSE(engine::QuickParseJson(text, engine::MaxJsonDepth)) << text;
    // A number too small for a double is still read, by the library, as its nearest value.
    auto tiny = engine::ParseJson("[1e-400]");
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(SameTree(*tiny, Library("[1e-400]")));
}

TEST(QuickJsonTest, ReadsEveryAssetFileAsTheLibraryDoes) {
    int files = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(SR_ASSETS_DIR))) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Binary mode keeps the bytes as they are on disk, with no translation of line ends.
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        const Json expected = Library(text);
        auto quick = engine::QuickParseJson(text, engine::MaxJsonDepth);
        // A file the library itself rejects must be declined by the quick reader too, and does not
        // count towards the total.
        if (expected.is_discarded()) {
            EXPECT_FALSE(quick) << entry.path();
            continue;
        }
        ASSERT_TRUE(quick) << entry.path();
        EXPECT_TRUE(SameTree(*quick, expected)) << entry.path();
        ++files;
    }
    // Without a lower bound the test would pass on an empty or wrong directory, having compared
    // nothing.
    EXPECT_GT(files, 100);
}

}  // namespace
