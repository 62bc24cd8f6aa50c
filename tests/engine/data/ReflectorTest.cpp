/*
 * Tests how a Reflector moves values between JSON and C++ fields, and what it logs when a value
 * does not fit. Most cases go through the fixture: Read wraps a text in an object under the key
 * "f", runs one Field call in reading mode and returns the logged lines, while Write does the
 * reverse and returns the node. CheckCases runs Read over tables of texts with either an expected
 * value or a piece of the error. NamedContext supplies the engine, the origin named in messages
 * and the lookup of references. Tests that need several fields, or the list of unknown ones, build
 * their reflectors directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/data/Reflector.h"
#include "engine/runtime/Resources.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Json;
using engine::LogLevel;

enum class Size { Small, Medium, Large };
// Has no table of names, unlike Size, so it reads only numbers: "B" is an error and Plain::B is
// written as 1.
enum class Plain { A, B };

}  // namespace

// The names stand in the order of the enumerators, so "Large" goes with the value 2.
ENGINE_ENUM_NAMES(Size, "Small", "Medium", "Large");

namespace {

// Not a Record, so its fields are read in place from a nested object instead of from a file of
// their own.
struct Volume {
    float level = 1.0f;
    std::string bus = "master";
    // One method serves both directions; the reflector's mode decides whether each Field call
    // reads or writes.
    void Reflect(engine::Reflector& r) {
        r.Field("level", level);
        r.Field("bus", bus);
    }
    bool operator==(const Volume&) const = default;
};

// Being a Record, it can be held by a shared_ptr field whose JSON is a path to an asset, as
// SharedRecordsLoadByPathOnce does.
struct Tuning : engine::Record {
    float speed = 1.0f;
    void Reflect(engine::Reflector& r) override { r.Field("speed", speed); }
};

// References name objects by a "name" key; writing gives the name back.
class NamedContext : public engine::ReflectContext {
public:
    // These two texts make up the "test data: object Probe" that CheckCases looks for in each
    // error.
    explicit NamedContext(engine::Engine& e) : _engine(e) {
        source = "test data";
        where = "object Probe";
    }
    engine::Engine& engine() override { return _engine; }
    // An unknown name is thrown as a FieldError, which the reflector turns into one logged line
    // carrying this text. The node has to be an object, since value() throws a library error on
    // other kinds.
    engine::Object* ReadRef(const Json& node) override {
        auto it = objects.find(node.value("name", ""));
        if (it == objects.end()) throw engine::FieldError("no object " + node.dump());
        return it->second;
    }
    Json WriteRef(engine::Object* object) override {
        // Searches by address, since the map is keyed by name. A null pointer or an object not in
        // the map comes out as JSON null.
        for (auto& [name, o] : objects)
            if (o == object) return Json{{"name", name}};
        return nullptr;
    }
    // Plain pointers to objects the engine owns; a test must enter an object here before a
    // reference to it can be read.
    std::map<std::string, engine::Object*> objects;

private:
    engine::Engine& _engine;
};

class ReflectorTest : public ::testing::Test {
public:
    ReflectorTest() : context(t.engine()) {}

    // Reads `value` from {"f": json}; returns the error lines.
    template <class T>
    std::vector<engine::LogLine> Read(const std::string& json, T& value) {
        // Capturing starts before the reflector exists, so whatever it logs from its construction
        // on is returned.
        engine::LogCapture log;
        // The text must be valid JSON, since parse throws here otherwise. "3" becomes {"f": 3}.
        Json node = Json{{"f", Json::parse(json)}};
        engine::Reflector r(true, node, context);
        r.Field("f", value);
        return log.Lines();
    }
    template <class T>
    Json Write(const T& value) {
        Json node = Json::object();
        engine::Reflector w(false, node, context);
        // Field takes a reference it could also read into, so a const value has to be copied
        // first.
        T copy = value;
        w.Field("f", copy);
        return node["f"];
    }

    // Declared before context because members are built in order of declaration and context's
    // constructor needs t.engine().
    support::TestEngine t;
    NamedContext context;
};

// One case per codec input: the JSON text, and either the value it reads as or a part of
// the error it gives (the field then keeps its default).
template <class T>
struct CodecCase {
    std::string json;
    // Not looked at when error is set: CheckCases then compares with the fallback.
    T expected;
    std::string error;  // empty when the read succeeds
};

template <class T>
void CheckCases(ReflectorTest& test, const std::vector<CodecCase<T>>& cases, const T& fallback,
                std::function<bool(const T&, const T&)> same = std::equal_to<T>()) {
    for (const auto& c : cases) {
        // Each case starts afresh from the fallback, so a failed read that altered the field shows
        // up below.
        T value = fallback;
        auto lines = test.Read(c.json, value);
        if (c.error.empty()) {
            // The streamed message is evaluated only when the check fails, which is just when
            // lines has a front element.
            EXPECT_TRUE(lines.empty()) << c.json << ": " << lines.front().Text;
            EXPECT_TRUE(same(value, c.expected)) << c.json;
        } else {
            // ASSERT leaves only this function: the rest of the table is skipped, but the calling
            // test goes on. It also guards the lines[0] below.
            ASSERT_EQ(lines.size(), 1u) << c.json;
            EXPECT_EQ(lines[0].Level, LogLevel::Error);
            EXPECT_NE(lines[0].Text.find(c.error), std::string::npos) << lines[0].Text;
            EXPECT_NE(lines[0].Text.find("field 'f'"), std::string::npos) << lines[0].Text;
            EXPECT_NE(lines[0].Text.find("test data: object Probe"), std::string::npos);
            EXPECT_TRUE(same(value, fallback)) << c.json << " changed the field";
        }
    }
}

TEST_F(ReflectorTest, Scalars) {
    CheckCases<bool>(*this, {{"true", true, ""}, {"1", false, "true or false"}}, false);
    CheckCases<int>(*this,
                    {{"3", 3, ""},
                     {"-7", -7, ""},
                     {"2.5", 0, "expected a whole number"},
                     {"\"3\"", 0, "expected a number"},
                     {"10000000000", 0, "from -2147483648 to 2147483647"}},
                    0);
    // A plain cast would turn 256 into 0 and -1 into 255. As 0 is also the fallback here, it is
    // the error line that tells a refusal of 256 from a silent wrap.
    CheckCases<std::uint8_t>(
        *this, {{"255", 255, ""}, {"256", 0, "from 0 to 255"}, {"-1", 0, "from 0 to 255"}}, 0);
    CheckCases<unsigned>(*this, {{"-1", 0u, "from 0 to"}}, 0u);
    CheckCases<float>(*this,
                      {{"2.5", 2.5f, ""},
                       {"2", 2.0f, ""},
                       {"null", 9.0f, "a number"},
                       // Beyond a float's range it would be infinity, said nowhere.
                       {"1e300", 9.0f, "a number the field can hold"},
                       {"-1e39", 9.0f, "a number the field can hold"}},
                      9.0f);
    // The 1e300 refused for a float above is read here: the range is judged by the field's own
    // type.
    CheckCases<double>(*this, {{"1e300", 1e300, ""}}, 0.0);
    CheckCases<std::string>(*this, {{"\"hi\"", "hi", ""}, {"5", "x", "a text"}}, "x");
}

TEST_F(ReflectorTest, EnumsReadNamesOrNumbersAndWriteNames) {
    CheckCases<Size>(*this,
                     {{"\"Medium\"", Size::Medium, ""},
                      {"2", Size::Large, ""},
                      {"\"Huge\"", Size::Small, "one of the names"},
                      {"1.5", Size::Small, "an enumeration name or number"}},
                     Size::Small);
    CheckCases<Plain>(*this, {{"1", Plain::B, ""}, {"\"B\"", Plain::A, "number"}}, Plain::A);
    EXPECT_EQ(Write(Size::Large), Json("Large"));
    EXPECT_EQ(Write(Plain::B), Json(1));
}

TEST_F(ReflectorTest, Colours) {
    // The tolerance of 0.001 absorbs rounding but is smaller than one step of a colour byte, 1/255
    // or about 0.004, so neighbouring hex values still count as different.
    auto same = [](const engine::Color& a, const engine::Color& b) {
        return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
               std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
    };
    const engine::Color white{};
    // Alpha is 1 when only three numbers or six digits are given, and the pair 80 reads as
    // 128/255. "#12345g" is wrong only in its last digit and "#-10000" has the right length but a
    // sign, so a number conversion that stops early or accepts signs would let them through.
    CheckCases<engine::Color>(*this,
                              {{"[1, 0, 0]", {1, 0, 0, 1}, ""},
                               {"[0.1, 0.2, 0.3, 0.4]", {0.1f, 0.2f, 0.3f, 0.4f}, ""},
                               {"\"#ff8000\"", {1, 128 / 255.0f, 0, 1}, ""},
                               {"\"#FF800080\"", {1, 128 / 255.0f, 0, 128 / 255.0f}, ""},
                               {"\"#ff80\"", white, "colour"},
                               {"\"ff8000\"", white, "colour"},
                               {"\"#gg0000\"", white, "hex digits"},
                               {"\"#12345g\"", white, "hex digits"},
                               {"\"#-10000\"", white, "hex digits"},
                               {"[1, 2]", white, "colour"},
                               {"[\"a\", 1, 2]", white, "colour"}},
                              white, same);
    // Exact comparison works here: 0.5, 0 and 1 are exact in a float, and the library's == takes 0
    // and 0.0 as equal.
    EXPECT_EQ(Write(engine::Color{0.5f, 0, 1, 1}), Json::parse("[0.5, 0, 1, 1]"));
}

TEST_F(ReflectorTest, VectorsAndRotations) {
    using engine::Vector2;
    using engine::Vector3;
    using engine::Vector4;
    CheckCases<Vector2>(*this, {{"[1, 2]", {1, 2}, ""}, {"[1, 2, 3]", {}, "2 numbers"}}, {});
    CheckCases<Vector3>(*this,
                        {{"[1, 2, 3]", {1, 2, 3}, ""},
                         {"[1, 2]", {}, "3 numbers"},
                         {"[1, \"2\", 3]", {}, "3 numbers"},
                         {"{\"x\": 1}", {}, "3 numbers"}},
                        {});
    CheckCases<Vector4>(*this, {{"[1, 2, 3, 4]", {1, 2, 3, 4}, ""}}, {});
    engine::Quaternion q = engine::math::Identity();
    // A rotation is given in JSON as three Euler angles, not as the quaternion's four numbers, and
    // is written back the same way.
    EXPECT_TRUE(Read("[0, 90, 0]", q).empty());
    EXPECT_LT(engine::math::Angle(q, engine::math::Euler({0, 90, 0})), 1e-3f);
    Json written = Write(q);
    ASSERT_TRUE(written.is_array());
    EXPECT_NEAR(written[1].get<float>(), 90.0f, 1e-3f);
}

TEST_F(ReflectorTest, ListsReadWholeOrNotAtAll) {
    // The fallback {7} shows that a list is replaced as a whole: when element 1 of [1, "x", 3]
    // fails, the field still holds {7}, not {1}, while a valid [] does empty it.
    CheckCases<std::vector<int>>(*this,
                                 {{"[1, 2, 3]", {1, 2, 3}, ""},
                                  {"[]", {}, ""},
                                  {"[1, \"x\", 3]", {7}, "element 1: expected a number"},
                                  {"5", {7}, "an array"}},
                                 {7});
    EXPECT_EQ(Write(std::vector<int>{4, 5}), Json::parse("[4, 5]"));
}

// A file's component entry holds the builder's own keys beside the fields: a reader over
// the entry as it is must neither read them as fields nor call them unknown.
TEST_F(ReflectorTest, KeysThatAreNotFieldsAreNeitherReadNorUnknown) {
    const Json entry =
        Json::parse(R"({"type": "Probe", "enabled": false, "speed": 2.5, "sped": 1, "speed2": 3})");
    const Json before = entry;
    // The starting values differ from those in the entry, so a field that was wrongly read would
    // show.
    float speed = 0.0f, enabled = 7.0f;
    std::string type = "kept";
    static constexpr std::string_view NotFields[] = {"type", "enabled"};
    engine::Reflector r(entry, context, NotFields);
    r.Field("speed", speed);
    r.Field("type", type);
    r.Field("enabled", enabled);
    EXPECT_EQ(speed, 2.5f);
    EXPECT_EQ(type, "kept");
    EXPECT_EQ(enabled, 7.0f);
    EXPECT_EQ(r.UnknownFields(), (std::vector<std::string>{"sped", "speed2"}));
    EXPECT_EQ(entry, before);

    // Without the list of excluded keys the same entry behaves differently: "type" is read as a
    // field, and "enabled" and "speed" are unknown because this reader never asked for them.
    engine::Reflector plain(entry, context);
    plain.Field("type", type);
    EXPECT_EQ(type, "Probe");
    EXPECT_EQ(plain.UnknownFields(),
              (std::vector<std::string>{"enabled", "speed", "sped", "speed2"}));
}

TEST_F(ReflectorTest, NestedStructuresReadTheirOwnFieldsAndNameTheWholePath) {
    Volume v;
    EXPECT_TRUE(Read(R"({"level": 0.5, "bus": "music"})", v).empty());
    EXPECT_EQ(v, (Volume{0.5f, "music"}));

    Volume partial;
    // Both problems come from one read: the error for level is logged first, then the warning for
    // the key that no field claimed.
    auto lines = Read(R"({"level": "loud", "bus": "sfx", "extra": 1})", partial);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].Text.find("field 'f.level'"), std::string::npos) << lines[0].Text;
    EXPECT_EQ(lines[1].Level, LogLevel::Warning);
    EXPECT_NE(lines[1].Text.find("unknown field 'f.extra'"), std::string::npos) << lines[1].Text;
    EXPECT_EQ(partial, (Volume{1.0f, "sfx"}));  // the good field is still read

    std::vector<Volume> list;
    lines = Read(R"([{"level": 0.1}, {"level": []}])", list);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].Text.find("field 'f[1].level'"), std::string::npos) << lines[0].Text;
    // Unlike a number that fails in a list of numbers, a structure with one bad field stays in the
    // list; its error was logged inside the structure.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[0].level, 0.1f);

    EXPECT_EQ(Write(Volume{0.25f, "ui"}), Json::parse(R"({"level": 0.25, "bus": "ui"})"));
}

TEST_F(ReflectorTest, ReferencesGoThroughTheContext) {
    auto* go = t->CreateGameObject("Target");
    context.objects["target"] = go;
    engine::Ref<engine::GameObject> ref;
    EXPECT_TRUE(Read(R"({"name": "target"})", ref).empty());
    EXPECT_EQ(ref.Get(), go);
    engine::Ref<engine::Transform> transform;
    EXPECT_TRUE(Read(R"({"name": "target"})", transform).empty());
    // The context returned the game object, yet a reference to a Transform takes that object's
    // transform.
    EXPECT_EQ(transform.Get(), &go->transform());
    EXPECT_EQ(Write(ref), Json::parse(R"({"name": "target"})"));

    // Null is a valid value that clears the reference set above, without an error.
    EXPECT_TRUE(Read("null", ref).empty());
    EXPECT_FALSE(ref);
    auto lines = Read(R"({"name": "nobody"})", ref);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].Text.find("nobody"), std::string::npos);

    // The reference is made while the transform is alive and outlasts it; once its object is
    // destroyed it is written as null.
    engine::Ref<engine::Transform> dead(&go->transform());
    t->DestroyImmediate(*go);
    EXPECT_EQ(Write(dead), Json(nullptr));
}

TEST_F(ReflectorTest, SharedRecordsLoadByPathOnce) {
    support::TempAssets assets;
    assets.Write("Tuning/Fast.json", R"({"speed": 4})");
    support::TestEngine local(assets.path());
    NamedContext ctx(local.engine());
    std::shared_ptr<Tuning> a, b;
    Json node = {{"a", "Tuning/Fast"}, {"b", "Tuning/Fast"}};
    engine::Reflector r(true, node, ctx);
    r.Field("a", a);
    r.Field("b", b);
    ASSERT_NE(a, nullptr);
    // The same path gives the same object, so both fields share one record instead of holding two
    // equal copies.
    EXPECT_EQ(a, b);
    EXPECT_FLOAT_EQ(a->speed, 4.0f);
    Json out = Json::object();
    engine::Reflector w(false, out, ctx);
    w.Field("a", a);
    // What is written is the path the record was loaded from, not its contents.
    EXPECT_EQ(out["a"], "Tuning/Fast");
}

TEST_F(ReflectorTest, UnknownFieldsAreThoseNoFieldAskedFor) {
    Json node = Json::parse(R"({"speed": 1, "sped": 2, "colour": 3})");
    engine::Reflector r(true, node, context);
    float speed = 0;
    r.Field("speed", speed);
    // Ask only after the Field calls, since a key counts as known once a field has asked for it.
    // The result keeps the order of the file.
    EXPECT_EQ(r.UnknownFields(), (std::vector<std::string>{"sped", "colour"}));
}

}  // namespace
