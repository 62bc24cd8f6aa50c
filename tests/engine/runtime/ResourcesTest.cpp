/*
 * Loads data records from JSON files in a temporary folder and checks the values, the caching and
 * the messages for broken files. Tests that need files write them first and then call Start, which
 * creates the engine on that folder. A log capture opened after that collects the lines which the
 * load itself writes. A broken file still gives a usable record with default values, whereas a
 * path already loaded as another type gives null.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/data/Reflector.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/TemplateLibrary.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::LogLevel;

struct RunnerData : engine::Record {
    // The defaults matter to the tests: a field that is absent or cannot be read has to end up
    // with the value given here.
    float speed = 5.0f;
    int lives = 3;
    std::string name = "runner";
    engine::Ref<engine::GameObject> effect;
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("lives", lives);
        r.Field("name", name);
        r.Field("effect", effect);
    }
};

struct OtherData : engine::Record {};

class ResourcesTest : public ::testing::Test {
protected:
    // Separate from the constructor so that a test can put its files in place before the engine
    // exists. Calling resources() before Start would go through a null pointer.
    void Start() { t = std::make_unique<support::TestEngine>(assets.path()); }
    engine::Resources& resources() { return t->engine().resources(); }
    std::string File(const std::string& path) {
        return (assets.path() / (path + ".json")).string();
    }

    // Declared before the engine, so it is destroyed after it and the folder outlasts its user.
    support::TempAssets assets;
    std::unique_ptr<support::TestEngine> t;
};

TEST_F(ResourcesTest, RecordsReadTheirFieldsFromTheFile) {
    assets.Write("Data/Runner.json", R"({"speed": 7.5, "name": "fast"})");
    Start();
    engine::LogCapture log;
    auto record = resources().Load<RunnerData>("Data/Runner");
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->speed, 7.5f);
    EXPECT_EQ(record->name, "fast");
    EXPECT_EQ(record->lives, 3);  // absent fields keep their defaults
    EXPECT_EQ(record->assetPath(), "Data/Runner");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ResourcesTest, RecordsAreCachedPerPath) {
    assets.Write("Data/A.json", R"({"speed": 1})");
    assets.Write("Data/B.json", R"({"speed": 2})");
    Start();
    auto a = resources().Load<RunnerData>("Data/A");
    // The file now says 9, but the second load has to return the same record with its speed still
    // 1.
    assets.Write("Data/A.json", R"({"speed": 9})");  // not read again
    EXPECT_EQ(resources().Load<RunnerData>("Data/A"), a);
    EXPECT_FLOAT_EQ(a->speed, 1.0f);
    EXPECT_NE(resources().Load<RunnerData>("Data/B"), a);
}

struct BrokenCase {
    const char* name;
    const char* text;  // null: no file at all
    LogLevel level;
    const char* mentions;
};

class BrokenRecordTest : public ResourcesTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenRecordTest, IsOneLineNamingTheFileAndTheRecordKeepsItsDefaults) {
    if (GetParam().text) assets.Write("Data/Broken.json", GetParam().text);
    Start();
    engine::LogCapture log;
    auto record = resources().Load<RunnerData>("Data/Broken");
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->speed, 5.0f);
    EXPECT_EQ(record->name, "runner");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, GetParam().level);
    EXPECT_NE(log.Lines()[0].Text.find(File("Data/Broken")), std::string::npos)
        << log.Lines()[0].Text;
    EXPECT_NE(log.Lines()[0].Text.find(GetParam().mentions), std::string::npos)
        << log.Lines()[0].Text;
    // The record with default values is cached like a good one, so the second load does not go
    // back to the file and adds no line.
    resources().Load<RunnerData>("Data/Broken");
    EXPECT_EQ(log.Lines().size(), 1u);  // reported once, not on every load
}

// The two large numbers fail for different reasons: 1e400 is beyond a double, while 1e39 fits a
// double but exceeds the largest float, about 3.4e38. A misspelt field is only a warning, since
// nothing in it has the wrong type. A reference by path is an error here, although a record may
// refer to a template.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenRecordTest,
    ::testing::Values(
        BrokenCase{"Missing", nullptr, LogLevel::Error, "defaults"},
        BrokenCase{"BadJson", R"({"speed": )", LogLevel::Error, "not valid JSON"},
        BrokenCase{"NotAnObject", R"([1, 2])", LogLevel::Error, "expected a JSON object"},
        BrokenCase{"WrongFieldType", R"({"speed": "fast"})", LogLevel::Error, "field 'speed'"},
        BrokenCase{"UnknownField", R"({"sped": 3})", LogLevel::Warning, "unknown field 'sped'"},
        BrokenCase{"ReferenceToAnObject", R"({"effect": {"path": "A"}})", LogLevel::Error,
                   "field 'effect'"},
        // A number no double holds used to abort the game from inside the parser.
        BrokenCase{"OverflowingNumber", R"({"speed": 1e400})", LogLevel::Error,
                   "field speed: number overflow"},
        BrokenCase{"BeyondTheFloatRange", R"({"speed": 1e39})", LogLevel::Error,
                   "a number the field can hold"},
        BrokenCase{"NestedTooDeep",
                   "{\"speed\": "
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                   "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]}",
                   LogLevel::Error, "nested deeper than 128 levels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResourcesTest, RecordsMayNameTemplates) {
    assets.Write("templates/Spark.json", R"({"name": "Spark"})");
    assets.Write("Data/Runner.json", R"({"effect": {"template": "Spark"}})");
    Start();
    auto record = resources().Load<RunnerData>("Data/Runner");
    // The reference leads to the template held by the library itself, not to a copy of it.
    EXPECT_EQ(record->effect.Get(), t->engine().templates().Get("Spark"));
}

TEST_F(ResourcesTest, LoadingAPathAsAnotherTypeIsAnError) {
    assets.Write("Data/Runner.json", R"({})");
    Start();
    ASSERT_NE(resources().Load<RunnerData>("Data/Runner"), nullptr);
    // Opened after the first load, so the one error counted comes from asking for the other type.
    engine::LogCapture log;
    EXPECT_EQ(resources().Load<OtherData>("Data/Runner"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "Data/Runner"), 1);
}

TEST_F(ResourcesTest, RecordsAddedInCodeAreFoundByTheirPath) {
    Start();
    auto made = std::make_shared<RunnerData>();
    made->speed = 11;
    // Adding the record also gives it its asset path, and later loads return this same instance
    // without looking for a file.
    resources().Add("Generated/Runner", made);
    engine::LogCapture log;
    EXPECT_EQ(resources().Load<RunnerData>("Generated/Runner"), made);
    EXPECT_EQ(made->assetPath(), "Generated/Runner");
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
