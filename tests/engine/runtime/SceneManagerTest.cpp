/*
 * Switches between small scenes written as JSON files and checks when a load takes effect, what
 * survives it and how faulty files are reported. LoadFirstScene acts at once, while LoadScene and
 * LoadSceneAsync only register a request that later ticks carry out. Probe components note their
 * hooks in a journal, which the tests empty before the step they want to observe. Faults inside a
 * scene's objects are reported and the rest still loads, but a file that is missing or unreadable
 * as a whole leaves the current scene in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::LogLevel;
using Lines = std::vector<std::string>;

// Notes its lifecycle as "<label>.<hook>".
class SceneProbe : public engine::Component {
public:
    std::string label = "?";
    // The label comes from the scene file, so the journal tells which object a hook belongs to.
    void Reflect(engine::Reflector& r) override { r.Field("label", label); }
    void Awake() override { Note("Awake"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Update() override {
        if (noteUpdate) Note("Update");
    }
    bool noteUpdate = false;

private:
    // The dot is needed: TakeObjectLines tells these lines from the systems' stages by it. The
    // call names its namespace because this method hides the free function of the same name.
    void Note(const char* hook) { support::Note(*this, label + "." + hook); }
};
ENGINE_REGISTER_COMPONENT(SceneProbe)

// A component with authored fields of several kinds, for malformed files.
class Configurable : public engine::Component {
public:
    // A fraction, a whole number and a reference, so that a file can go wrong in a different way
    // for each. The defaults also matter: a test recognises a loaded speed because it differs from
    // 1.
    float speed = 1.0f;
    int lanes = 3;
    engine::Ref<engine::GameObject> target;
    void Reflect(engine::Reflector& r) override {
        r.Field("speed", speed);
        r.Field("lanes", lanes);
        r.Field("target", target);
    }
};
ENGINE_REGISTER_COMPONENT(Configurable)

std::string Probe(const std::string& name) {
    // Probe("a1") gives an object named a1 with one SceneProbe labelled a1, so the line "a1.Awake"
    // belongs to the object that Find("a1") returns. The name goes into the text as it is, so it
    // must not contain quotes or backslashes.
    return R"({"name": ")" + name + R"(", "components": [{"type": "SceneProbe", "label": ")" +
           name + R"("}]})";
}
// Puts a comma before each object but the first, as JSON allows none at the end. An empty list
// gives a valid file with an empty array.
std::string SceneOf(const std::vector<std::string>& objects) {
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
    return text + "]}";
}

class SceneManagerTest : public ::testing::Test {
protected:
    // The files are written before the engine is created on their folder. The journal is added
    // before any scene loads, so it also receives the first Awake.
    SceneManagerTest() {
        assets.Write("scenes/A.json", SceneOf({Probe("a1"), Probe("a2")}));
        assets.Write("scenes/B.json", SceneOf({Probe("b1")}));
        t = std::make_unique<support::TestEngine>(assets.path());
        journal = &support::AddJournal(t->engine(), true);
    }
    engine::SceneManager& scenes() { return t->engine().scenes(); }
    // Returns the lines and leaves the journal empty in one step, so a check sees just what was
    // noted since the previous call.
    Lines Take() { return std::exchange(journal->lines, {}); }
    // The journal without the systems' frame hooks.
    Lines TakeObjectLines() {
        // The stages of the systems, such as PreUpdate, have no dot in their name and are dropped
        // here. This also empties the journal, including the lines that are not returned.
        Lines lines;
        for (auto& l : Take())
            if (l.find('.') != std::string::npos) lines.push_back(l);
        return lines;
    }

    // The order of these members counts: the engine is destroyed before the folder it was created
    // on, and the journal pointer refers to something that the engine holds.
    support::TempAssets assets;
    std::unique_ptr<support::TestEngine> t;
    support::Journal* journal = nullptr;
};

TEST_F(SceneManagerTest, LoadCompletesAtTheStartOfTheNextFrame) {
    scenes().LoadFirstScene("A");
    EXPECT_EQ(scenes().GetActiveSceneName(), "A");
    // Throws away the lines of the first load, which would otherwise stand before those of the
    // switch.
    Take();
    scenes().LoadScene("B");
    // The request alone changes nothing: the old scene stays active and no hook runs until the
    // tick.
    EXPECT_EQ(scenes().GetActiveSceneName(), "A");
    EXPECT_TRUE(Take().empty());
    t->Tick();
    EXPECT_EQ(scenes().GetActiveSceneName(), "B");
    Lines lines = Take();
    // The old scene goes completely before the new one wakes up. Its objects end in the reverse of
    // their order in the file, a2 before a1, and each is disabled before it is destroyed.
    Lines expectedStart = {"a2.OnDisable", "a2.OnDestroy", "a1.OnDisable",
                           "a1.OnDestroy", "b1.Awake",     "PreUpdate"};
    // Nothing but fixed steps may come between the load and PreUpdate.
    std::erase_if(lines, [](const std::string& l) { return l == "FixedStep"; });
    // Keeps begin() + 6 below within the list. The frame goes on after PreUpdate, and those later
    // lines are not compared.
    ASSERT_GE(lines.size(), expectedStart.size());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6), expectedStart);
    EXPECT_EQ(t->engine().Find("a1"), nullptr);
    ASSERT_NE(t->engine().Find("b1"), nullptr);
}

TEST_F(SceneManagerTest, LoadRequestedDuringAFrameCompletesInTheNextOne) {
    scenes().LoadFirstScene("A");
    // Defined inside the test and added in code, so it needs no registration. It sits on a1, an
    // object of scene A, and therefore goes away when the load it asked for completes.
    struct Loader : engine::Component {
        void Update() override { engine().scenes().LoadScene("B"); }
    };
    t->engine().Find("a1")->AddComponent<Loader>();
    t->Tick();  // asked for from Update: this frame finishes on scene A
    EXPECT_EQ(scenes().GetActiveSceneName(), "A");
    EXPECT_NE(t->engine().Find("a1"), nullptr);
    // The load completes at the start of this frame, as it does for a request made between frames.
    t->Tick();
    EXPECT_EQ(scenes().GetActiveSceneName(), "B");
}

TEST_F(SceneManagerTest, AsyncLoadReadsDataNextFrameAndCompletesOnALaterOne) {
    scenes().LoadFirstScene("A");
    // The operation goes through three states: 0 when requested, 0.9 after the tick that reads the
    // data, and 1 after the tick that switches the scene. Scene A has to stay usable until that
    // last step, so a loading screen can run meanwhile.
    auto op = scenes().LoadSceneAsync("B");
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    t->Tick();
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(scenes().GetActiveSceneName(), "A");
    EXPECT_NE(t->engine().Find("a1"), nullptr);
    t->Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(scenes().GetActiveSceneName(), "B");
}

TEST_F(SceneManagerTest, RoutineOfASurvivorWaitsForAnAsyncLoad) {
    scenes().LoadFirstScene("A");
    auto* keeper = t->engine().CreateGameObject("Keeper");
    // The host of the routine has to outlive scene A, since the routine continues only after the
    // switch to scene B.
    t->engine().DontDestroyOnLoad(*keeper);
    auto* host = keeper->AddComponent<SceneProbe>();
    // Takes the engine and the operation as parameters, which the coroutine keeps for itself.
    // Captures would stay in the lambda object and be valid only as long as that object exists.
    auto waiter = [](engine::Engine* e, engine::AsyncOperationPtr op) -> engine::Routine {
        co_await op;
        e->GetSystem<support::Journal>()->Add("loaded " + e->scenes().GetActiveSceneName());
    };
    host->StartCoroutine(waiter(&t->engine(), scenes().LoadSceneAsync("B")));
    // This tick only reads the data, so the routine is still waiting. The next one switches the
    // scene and resumes the routine within the same frame, which is why the line then names scene
    // B.
    t->Tick();
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "loaded B"), 0);
    t->Tick();
    EXPECT_EQ(std::count(journal->lines.begin(), journal->lines.end(), "loaded B"), 1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveWithTheirChildren) {
    scenes().LoadFirstScene("A");
    auto* a1 = t->engine().Find("a1");
    auto* child = t->engine().CreateGameObject("child", &a1->transform());
    auto* spawned = t->engine().CreateGameObject("spawned");  // goes to the active scene
    EXPECT_EQ(spawned->scene(), scenes().activeScene());
    // Called on the child, but the whole tree of a1 is kept: a child could not stay in place under
    // a parent that is destroyed.
    t->engine().DontDestroyOnLoad(*child);  // keeps its whole root
    Take();
    scenes().LoadScene("B");
    t->Tick();
    // Comparing the pointers shows that the object itself survived and was not built anew.
    EXPECT_EQ(t->engine().Find("a1"), a1);
    EXPECT_EQ(t->engine().Find("a1/child"), child);
    EXPECT_EQ(t->engine().Find("a2"), nullptr);
    EXPECT_EQ(t->engine().Find("spawned"), nullptr);
    Lines lines = TakeObjectLines();
    // No line of a1 appears: it passes through the switch without being disabled, destroyed or
    // woken again. The object named spawned is destroyed too but has no probe, so it leaves no
    // trace here.
    EXPECT_EQ(lines, (Lines{"a2.OnDisable", "a2.OnDestroy", "b1.Awake"}));
    EXPECT_TRUE(a1->activeInHierarchy());
}

TEST_F(SceneManagerTest, MissingSceneFileIsOneErrorNamingTheFileAndChangesNothing) {
    scenes().LoadFirstScene("A");
    Take();
    engine::LogCapture log;
    scenes().LoadScene("Missing");
    t->Tick();
    auto op = scenes().LoadSceneAsync("Missing");
    // An asynchronous load needs two frames when it succeeds, so the failed one gets the same time
    // before its state is checked.
    t->Tick(2);
    EXPECT_EQ(scenes().GetActiveSceneName(), "A");
    EXPECT_NE(t->engine().Find("a1"), nullptr);
    EXPECT_TRUE(TakeObjectLines().empty());
    const std::string file = (assets.path() / "scenes" / "Missing.json").string();
    ASSERT_EQ(log.Lines().size(), 2u);  // one for each request
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.Level, LogLevel::Error);
        EXPECT_NE(line.Text.find(file), std::string::npos) << line.Text;
    }
    EXPECT_TRUE(op->isDone());  // a waiting loading screen is not left hanging
    EXPECT_FALSE(scenes().SceneExists("Missing"));
    EXPECT_TRUE(scenes().SceneExists("A"));
}

TEST_F(SceneManagerTest, ObjectsOfTheSceneFileAreActiveAndLoadedScenesAreListed) {
    scenes().LoadFirstScene("A");
    ASSERT_EQ(scenes().loadedScenes().size(), 1u);
    // Both objects of the file are roots of the scene, as neither is a child of the other.
    EXPECT_EQ(scenes().loadedScenes()[0]->roots().size(), 2u);
    EXPECT_TRUE(t->engine().Find("a2")->activeInHierarchy());
}

// ---- Malformed scene files -------------------------------------------------------------

struct MalformedCase {
    // Becomes part of the test's name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    // Goes into the array as it is, so it may hold several objects separated by commas, or
    // something that is not an object at all.
    std::string objects;  // the broken object(s), placed before a good one
    LogLevel level;
    std::vector<std::string> mentions;  // besides the file name
    const char* loads;                  // an object of the broken part that still loads, or ""
    std::size_t lines = 1;              // a missing template also names its own file
};

class MalformedSceneTest : public SceneManagerTest,
                           public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedSceneTest, ReportsTheFileObjectAndFieldAndLoadsTheRest) {
    const MalformedCase& c = GetParam();
    // The broken part comes first, so finding the good object later proves that loading went on
    // past the fault. The returned path is what the message has to contain.
    const auto file = assets.Write(
        "scenes/Broken.json",
        R"({"objects": [)" + c.objects +
            R"(, {"name": "Good", "components": [{"type": "Configurable", "speed": 7}]}]})");
    engine::LogCapture log;
    scenes().LoadFirstScene("Broken");
    const engine::LogLine* line = nullptr;
    // Keeps the last line of the expected level. Where a case logs more than one such line, as
    // MissingTemplate may, it is the last one that has to name the scene file.
    for (const auto& l : log.Lines())
        if (l.Level == c.level) line = &l;
    ASSERT_NE(line, nullptr);
    EXPECT_NE(line->Text.find(file.string()), std::string::npos) << line->Text;
    for (const auto& m : c.mentions) EXPECT_NE(line->Text.find(m), std::string::npos) << line->Text;
    // Counts warnings and errors together, so a fault that is reported twice or causes a further
    // message fails the test. Plain log lines are ignored.
    EXPECT_EQ(static_cast<std::size_t>(
                  std::count_if(log.Lines().begin(), log.Lines().end(),
                                [](const auto& l) { return l.Level != LogLevel::Log; })),
              c.lines);

    auto* good = t->engine().Find("Good");
    ASSERT_NE(good, nullptr);
    // The value 7 differs from the default of 1, so the component was not only created but also
    // read its field.
    EXPECT_FLOAT_EQ(good->GetComponent<Configurable>()->speed, 7.0f);
    if (*c.loads) {
        EXPECT_NE(t->engine().Find(c.loads), nullptr);
    }
}

// Values of the wrong kind are errors, while unknown fields are only warnings; in both cases the
// object itself still loads. An object whose name cannot be read is called GameObject, so its
// child is found as "GameObject/Kid". In ReferenceToAMissingPath the object Good exists but has no
// child called Missing, so the path fails at its second part. MissingTemplate holds two objects in
// one text, and the second, Root, has to load although the first cannot.
INSTANTIATE_TEST_SUITE_P(
    Files, MalformedSceneTest,
    ::testing::Values(
        MalformedCase{"PositionNotAVector",
                      R"({"name": "Root", "position": "here"})",
                      LogLevel::Error,
                      {"Root", "'position'", "expected an array of 3 numbers"},
                      "Root"},
        MalformedCase{"ScaleOfTwoNumbers",
                      R"({"name": "Root", "scale": [1, 2]})",
                      LogLevel::Error,
                      {"Root", "'scale'", "expected"},
                      "Root"},
        MalformedCase{"ActiveNotABool",
                      R"({"name": "Root", "active": "yes"})",
                      LogLevel::Error,
                      {"Root", "'active'", "true or false"},
                      "Root"},
        MalformedCase{"TagNotAText",
                      R"({"name": "Root", "tag": 5})",
                      LogLevel::Error,
                      {"Root", "'tag'", "expected a text"},
                      "Root"},
        MalformedCase{"NameNotAText",
                      R"({"name": 5, "children": [{"name": "Kid"}]})",
                      LogLevel::Error,
                      {"'name'", "expected a text"},
                      "GameObject/Kid"},
        MalformedCase{
            "ComponentFieldOfTheWrongType",
            R"({"name": "Root", "components": [{"type": "Configurable", "speed": "fast"}]})",
            LogLevel::Error,
            {"object Root", "component Configurable", "'speed'", "expected a number"},
            "Root"},
        MalformedCase{"FractionForAWholeNumber",
                      R"({"name": "Root", "components": [{"type": "Configurable", "lanes": 2.5}]})",
                      LogLevel::Error,
                      {"object Root", "'lanes'", "expected a whole number"},
                      "Root"},
        MalformedCase{"EnabledNotABool",
                      R"({"name": "Root", "components": [{"type": "Configurable", "enabled": 1}]})",
                      LogLevel::Error,
                      {"object Root", "Configurable", "'enabled'", "true or false"},
                      "Root"},
        MalformedCase{
            "UnknownComponentType",
            R"({"name": "Root", "components": [{"type": "Nope"}, {"type": "SceneProbe"}]})",
            LogLevel::Error,
            {"object Root", "unknown component type \"Nope\""},
            "Root"},
        MalformedCase{"ComponentWithoutAType",
                      R"({"name": "Root", "components": [{"speed": 1}]})",
                      LogLevel::Error,
                      {"object Root", "\"type\""},
                      "Root"},
        MalformedCase{"ReferenceToAMissingPath",
                      R"({"name": "Root", "components": [{"type": "Configurable",
                          "target": {"path": "Good/Missing"}}]})",
                      LogLevel::Error,
                      {"object Root", "component Configurable", "'target'", "Good/Missing"},
                      "Root"},
        MalformedCase{"ReferenceOfTheWrongShape",
                      R"({"name": "Root", "components": [{"type": "Configurable", "target": 3}]})",
                      LogLevel::Error,
                      {"object Root", "'target'", "expected a reference"},
                      "Root"},
        MalformedCase{"UnknownComponentField",
                      R"({"name": "Root", "components": [{"type": "Configurable", "sped": 2}]})",
                      LogLevel::Warning,
                      {"object Root", "component Configurable", "unknown field 'sped'"},
                      "Root"},
        MalformedCase{"UnknownObjectField",
                      R"({"name": "Root", "positon": [1, 2, 3]})",
                      LogLevel::Warning,
                      {"object Root", "unknown field 'positon'"},
                      "Root"},
        MalformedCase{
            "ObjectThatIsNotAnObject", R"(42)", LogLevel::Error, {"expected an object"}, ""},
        MalformedCase{"ChildrenNotAnArray",
                      R"({"name": "Root", "children": {"name": "Kid"}})",
                      LogLevel::Error,
                      {"object Root", "'children'", "expected an array"},
                      "Root"},
        MalformedCase{"MissingTemplate",
                      R"({"template": "NoSuchTemplate"}, {"name": "Root"})",
                      LogLevel::Error,
                      {"NoSuchTemplate"},
                      "Root",
                      2}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnreadableCase {
    const char* name;
    // The whole content of the scene file, unlike a malformed case, whose text is placed inside an
    // otherwise valid scene.
    const char* text;
    const char* mentions;
};

class UnreadableSceneTest : public SceneManagerTest,
                            public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableSceneTest, IsOneErrorNamingTheFileAndChangesNothing) {
    // Gives the failing load something to leave alone: with scene A active, the test can see
    // whether any part of the old scene was torn down before the new file proved unusable.
    scenes().LoadFirstScene("A");
    const auto file = assets.Write("scenes/Broken.json", GetParam().text);
    // Opened after scene A has loaded, so the single line counted below belongs to the broken
    // file.
    engine::LogCapture log;
    scenes().LoadScene("Broken");
    t->Tick();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].Level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].Text.find(file.string()), std::string::npos) << log.Lines()[0].Text;
    EXPECT_NE(log.Lines()[0].Text.find(GetParam().mentions), std::string::npos)
        << log.Lines()[0].Text;
    EXPECT_EQ(scenes().GetActiveSceneName(), "A");
    EXPECT_NE(t->engine().Find("a1"), nullptr);
}

// The first two texts cannot be parsed: one closes the array while an object is still open, the
// other has no content. The remaining three are valid JSON but have no array called objects at the
// top level, so their message has to name that key instead.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSceneTest,
    ::testing::Values(UnreadableCase{"BadJson", R"({"objects": [ {"name": "X" ])", "JSON"},
                      UnreadableCase{"Empty", "", "JSON"},
                      UnreadableCase{"NoObjectsArray", R"({"things": []})", "\"objects\""},
                      UnreadableCase{"ObjectsNotAnArray", R"({"objects": {}})", "\"objects\""},
                      UnreadableCase{"TopLevelArray", R"([1, 2])", "\"objects\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
