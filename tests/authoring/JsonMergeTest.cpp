/*
 * Checks the JSON helpers that keep a saved file close to how it was written by hand. Tidy
 * shortens numbers, Merge brings an edit into the original text's values, EulerJson turns a
 * rotation into readable angles and Differences lists what changed.
 */
#include <gtest/gtest.h>

#include "authoring/JsonMerge.h"

namespace authoring_test {
namespace {

using engine::Json;

TEST(JsonMerge, FloatsAreWrittenInTheirShortestForm) {
    // 0.1f widened to double is about 0.10000000149, which a plain dump would print in full. A
    // whole number also loses its ".0".
    EXPECT_EQ(Authoring::Tidy(Json(static_cast<double>(0.1f))).dump(), "0.1");
    EXPECT_EQ(Authoring::Tidy(Json(4.0)).dump(), "4");
    EXPECT_EQ(Authoring::Tidy(Json(static_cast<double>(-6.2f))).dump(), "-6.2");
    EXPECT_EQ(Authoring::Tidy(Json::parse(R"({"a": [0.5, 2.0], "b": "x"})")).dump(),
              R"({"a":[0.5,2],"b":"x"})");
}

// Three states of one value: original as the file has it, canonical as it is written out in full
// before the edit, and written after it. Where the last two agree, the original stays.
struct MergeCase {
    const char* what;
    const char* original;
    const char* canonical;
    const char* written;
    const char* expected;
};

class Merging : public ::testing::TestWithParam<MergeCase> {};

TEST_P(Merging, KeepsTheFilesWordingWhereNothingChanged) {
    const auto& c = GetParam();
    EXPECT_EQ(
        Authoring::Merge(Json::parse(c.original), Json::parse(c.canonical), Json::parse(c.written)),
        Json::parse(c.expected));
}

// In "one key of several", b goes from 1 to 2 and is taken over, while c is 0 both before and
// after and absent from the file, so it stays out. When c becomes 5 in a later row, it is added.
INSTANTIATE_TEST_SUITE_P(
    Cases, Merging,
    ::testing::Values(
        MergeCase{"unchanged colour", R"("#ff0000")", "[1,0,0,1]", "[1,0,0,1]", R"("#ff0000")"},
        MergeCase{"changed colour", R"("#ff0000")", "[1,0,0,1]", "[0,0,1,1]", "[0,0,1,1]"},
        MergeCase{"one key of several", R"({"a": 6.0, "b": 1})", R"({"a": 6, "b": 1, "c": 0})",
                  R"({"a": 6, "b": 2, "c": 0})", R"({"a": 6.0, "b": 2})"},
        MergeCase{"a default left out stays out", R"({"a": 1})", R"({"a": 1, "c": 0})",
                  R"({"a": 1, "c": 0})", R"({"a": 1})"},
        MergeCase{"a key that left its default", R"({"a": 1})", R"({"a": 1, "c": 0})",
                  R"({"a": 1, "c": 5})", R"({"a": 1, "c": 5})"},
        MergeCase{"one element of a list", R"([{"x": 1.0}, {"x": 2.0}])", R"([{"x": 1}, {"x": 2}])",
                  R"([{"x": 1}, {"x": 3}])", R"([{"x": 1.0}, {"x": 3}])"},
        MergeCase{"a longer list", "[1.0]", "[1]", "[1, 2]", "[1, 2]"},
        MergeCase{"a reference that moved", R"({"path": "A"})", R"({"path": "A"})",
                  R"({"path": "B"})", R"({"path": "B"})"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a test name, so the spaces are
        // replaced.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(JsonMerge, RotationsReadAsAuthored) {
    // The angles must come back as given, although -30 and 330 describe the same turn.
    EXPECT_EQ(Authoring::EulerJson(engine::math::Euler({45, -30, 0})), Json::parse("[45, -30, 0]"));
    EXPECT_EQ(Authoring::EulerJson(engine::math::Euler({0, 180, 0})), Json::parse("[0, 180, 0]"));
    EXPECT_EQ(Authoring::EulerJson(engine::math::Identity()), Json::parse("[0, 0, 0]"));
}

TEST(JsonMerge, DifferencesNameTheNestedField) {
    std::vector<std::string> lines;
    Authoring::Differences(
        Json::parse(R"({"Light": {"_intensity": 0.85}, "Env": {"_settings": {"FogEnd": 150}}})"),
        Json::parse(R"({"Light": {"_intensity": 0.9}, "Env": {"_settings": {"FogEnd": 160}}})"), "",
        lines);
    // The keys on the way down are joined by dots, and the lines follow the order of the keys,
    // Light before Env.
    EXPECT_EQ(lines, (std::vector<std::string>{"Light._intensity: 0.85 -> 0.9",
                                               "Env._settings.FogEnd: 150 -> 160"}));
}

}  // namespace
}  // namespace authoring_test
