/*
 * Runs one test body over a table of component settings to check each component's edit rule. A
 * row's JSON is spliced into a small scene written to temporary assets, the scene is loaded,
 * OnValidate is called on the components of the object "Edited", and the row's reader then fetches
 * the number to compare. Readers find their objects by name, so the names in the scene text and in
 * the readers must agree.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/level/FinishObjectsInvisibility.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/level/obstacles/track/Track.h"
#include "game/level/road/BeamConnect.h"
#include "tests/support/TestEngine.h"

namespace {

// What the level tool does after a designer typed a value: the component's edit rule puts
// an impossible value right and leaves a sound one alone.
struct EditCase {
    const char* name;
    const char* component;  // the component as a scene file holds it
    // Called after the edit rule has run; it may first do some work of its own, as the BeamConnect
    // row does.
    std::function<float(engine::Engine&)> read;
    float expected;
};

engine::GameObject* Edited(engine::Engine& e) {
    return e.Find("Edited");
}

const EditCase Cases[] = {
    {"a negative fall time becomes no wait",
     R"({"type": "Beam", "_minScale": 1, "_timeToFall": -2})",
     [](engine::Engine& e) {
         return Edited(e)->GetComponent<Obstacles::Beam::Beam>()->TimeToFall();
     },
     0.0f},
    {"a sound fall time stays", R"({"type": "Beam", "_minScale": 1, "_timeToFall": 0.8})",
     [](engine::Engine& e) {
         return Edited(e)->GetComponent<Obstacles::Beam::Beam>()->TimeToFall();
     },
     0.8f},
    {"a negative clearing radius becomes none",
     R"({"type": "FinishObjectsInvisibility", "_radius": -4})",
     [](engine::Engine& e) {
         return Edited(e)->GetComponent<Level::FinishObjectsInvisibility>()->Radius();
     },
     0.0f},
    {"a weightless heavy track gets the light mass",
     R"({"type": "Track", "_maxWeight": 0, "_isHeavy": true})",
     [](engine::Engine& e) {
         return Edited(e)->GetComponent<Obstacles::Track::Track>()->MaxWeight();
     },
     Obstacles::Track::Track::LightMass},
    {"a module of no length falls back to one module",
     R"({"type": "BeamConnect", "ConnectPoint": {"path": "Edited"}, "RoadModule": {"path": "Next"},
         "_lenghtRoad": 0})",
     [](engine::Engine& e) {
         // The length is judged by its effect, so the road is connected first. "Next" starts at z
         // 50 and must land at 14.5 * 0.5 = 7.25, which a length left at 0 would not give.
         Edited(e)->GetComponent<Level::Road::BeamConnect>()->ConnectRoad();
         return e.Find("Next")->transform().position().z;
     },
     14.5f * 0.5f},
};

class EditRulesTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditRulesTest, PutsImpossibleValuesRight) {
    const EditCase& c = GetParam();
    support::TempAssets assets;
    assets.Write("scenes/Edit.json", std::string(R"({"objects": [
        {"name": "Edited", "components": [)") +
                                         c.component + R"(]},
        {"name": "Next", "position": [0, 0, 50]}]})");
    // Declared after the assets, so the engine is destroyed first, while the assets object still
    // exists.
    support::TestEngine t(assets.path());
    t->scenes().LoadScene("Edit");
    t.Tick();
    engine::GameObject* edited = Edited(t.engine());
    ASSERT_NE(edited, nullptr);
    for (const auto& component : edited->components()) component->OnValidate();
    EXPECT_FLOAT_EQ(c.read(t.engine()), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, EditRulesTest, ::testing::ValuesIn(Cases));

}  // namespace
