/*
 * Drives the road-building commands and the road's hold on the runner in two galleries. The
 * command tests call RunCommand, which answers with an empty string on success and a message
 * otherwise, and then compare world positions with the markers that the modules carry. The running
 * tests steer through the slider and look at the character's height and constraints. Expected
 * positions are mostly read from live markers, so the scenes can be rearranged without new numbers
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RigidbodyConstraints.h"
#include "game/level/obstacles/water/WaterConnect.h"
#include "game/level/road/BeamConnect.h"
#include "game/level/road/RoadConstruction.h"
#include "game/level/road/RoadModule.h"
#include "tests/game/level/road/GalleryFixture.h"

namespace {

using engine::Vector3;

// Runs one of a component's authoring commands by name, as the level tool does.
template <class T>
std::string RunCommand(T& component, const std::string& name) {
    // The list is collected afresh for each call. An unknown name gives a non-empty answer, so a
    // check for "" fails and shows the name that was not found.
    engine::AuthoringCommandList commands;
    component.AuthoringCommands(commands);
    for (const auto& command : commands)
        if (command.name == name) return command.run({});
    return "no command " + name;
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class RoadConstructionTest : public support::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        Open("Gallery Road");
        road = t->FindObjectOfType<Level::RoadConstruction>();
        ASSERT_NE(road, nullptr);
        finish = t->Find("Road/Finish");
        ASSERT_NE(finish, nullptr);
    }
    // Counts the modules in the hierarchy, not those in the stored list from RoadModules(). The
    // two can differ, since a module placed by hand is in the first but not in the second.
    int ModuleCount() const {
        return static_cast<int>(
            road->gameObject().GetComponentsInChildren<Level::Road::RoadModule>().size());
    }
    Level::RoadConstruction* road = nullptr;
    engine::GameObject* finish = nullptr;
};

TEST_F(RoadConstructionTest, AnEmptiedRoadStartsAgainAtTheWorldOriginAndGrowsFrontToFront) {
    road->transform().SetPosition({3, 0, 5});  // the root's own place does not matter
    // Taken before the loop, because ModuleCount() shrinks with each removal.
    const int authored = ModuleCount();
    ASSERT_GT(authored, 0);
    for (int i = 0; i < authored; ++i) ASSERT_EQ(RunCommand(*road, "RemoveLast"), "");
    EXPECT_EQ(ModuleCount(), 0);
    EXPECT_NE(RunCommand(*road, "RemoveLast"), "") << "nothing left to remove is reported";
    EXPECT_EQ(ModuleCount(), 0);

    ASSERT_EQ(RunCommand(*road, "AddModule"), "");
    ASSERT_EQ(RunCommand(*road, "AddModule"), "");
    ASSERT_EQ(road->RoadModules().size(), 2u);
    auto* first = road->RoadModules()[0].Get();
    auto* second = road->RoadModules()[1].Get();
    ExpectNear(first->transform().position(), {0, 0, 0}, "the first module");
    // The second module is laid from the Front() marker of the first, not from a fixed length, so
    // a module with a different marker moves its successor.
    ExpectNear(second->transform().position(), first->Front()->transform().position(),
               "the next module starts at the previous one's front");
    // The modules hang under the root although the root stands at {3, 0, 5}; the first one is at
    // the world origin all the same.
    EXPECT_EQ(&second->transform().parent()->gameObject(), &road->gameObject());
}

TEST_F(RoadConstructionTest, SetFinishUsesTheListAsLastRebuilt) {
    ASSERT_EQ(RunCommand(*road, "AddModule"), "");
    auto* last = road->RoadModules().back().Get();
    // Raising the module by 1 after the command shows that SetFinish reads the finish point where
    // it is now, not where it was when the module was added.
    last->transform().SetPosition(last->transform().position() + Vector3{0, 1, 0});
    ASSERT_EQ(RunCommand(*road, "SetFinish"), "");
    ExpectNear(finish->transform().position(), last->PointForFinish()->transform().position(),
               "the finish stands on the last module's finish point");

    // A module added by hand is not seen until a command rebuilds the list.
    engine::GameObject* byHand =
        t->Instantiate(*t->templates().Get("RoadModule"), &road->transform());
    // At z 500 the module would carry the finish far off if SetFinish looked at the hierarchy, so
    // a mix-up cannot go unnoticed.
    byHand->transform().SetPosition({0, 0, 500});
    ASSERT_EQ(RunCommand(*road, "SetFinish"), "");
    ExpectNear(finish->transform().position(), last->PointForFinish()->transform().position(),
               "the stored list still ends with the module the command added");
}

TEST_F(RoadConstructionTest, SetFinishWithoutModulesSaysSoAndLeavesTheFinish) {
    while (ModuleCount() > 0) ASSERT_EQ(RunCommand(*road, "RemoveLast"), "");
    const Vector3 before = finish->transform().position();
    EXPECT_NE(RunCommand(*road, "SetFinish"), "");
    ExpectNear(finish->transform().position(), before, "the finish stays put");
}

TEST_F(RoadConstructionTest, EveryModulePinsTheRunnerAtItsOwnHeight) {
    engine::GameObject* raised = t->Find("Road/Module3");
    engine::GameObject* lowered = t->Find("Road/Module5");
    ASSERT_NE(raised, nullptr);
    ASSERT_NE(lowered, nullptr);
    // The loops below stop once the character reaches the module's z. The limit of 20 seconds of
    // game time ends a run that gets stuck, and the height check then reports it.
    const float raisedZ = raised->transform().position().z;
    control->ChangeValue(0.3f);
    while (player->transform().position().z < raisedZ && t->time().time < 20.0) t.Tick();
    // The flag is checked as well as the height, since a character could be at the right height
    // for a moment without being pinned.
    EXPECT_TRUE(
        engine::HasFlags(Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY));
    EXPECT_NEAR(player->transform().position().y, raised->transform().position().y, 0.01f);

    const float loweredZ = lowered->transform().position().z;
    while (player->transform().position().z < loweredZ && t->time().time < 20.0) t.Tick();
    EXPECT_NEAR(player->transform().position().y, lowered->transform().position().y, 0.01f)
        << "the next module down takes the pin down with it";
}

class ConnectorsTest : public support::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        Open("Gallery Beams");
    }
};

TEST_F(ConnectorsTest, AModuleWithoutAVolumeDoesNotPinTheRunner) {
    control->ChangeValue(0.2f);
    t.TickSeconds(1.0f);
    EXPECT_FALSE(
        engine::HasFlags(Body()->constraints(), engine::RigidbodyConstraints::FreezePositionY));
}

TEST_F(ConnectorsTest, BeamAndWaterSnapToTheirMarkers) {
    auto* module1 = t->Find("Road/Module1")->GetComponent<Level::Road::RoadModule>();
    engine::GameObject* beam = t->Find("Road/Beam1");
    engine::GameObject* module2 = t->Find("Road/Module2");
    // Both pieces are moved well away first, so a command that does nothing cannot pass because
    // the scene was already laid out correctly.
    beam->transform().SetPosition({5, 5, 5});
    module2->transform().SetPosition({-5, 5, 5});

    ASSERT_EQ(RunCommand(*module1, "ConnectBeam"), "");
    ExpectNear(beam->transform().position(),
               module1->ConnectPoint()->transform().position() - Vector3{0, 0.02f, 0},
               "the beam sits just under the module's connect point");

    // The order matters: the beam has to be in place before the road is connected to it, because
    // module2 is measured from the beam's own end marker. The 7.25 is half of a module length of
    // 14.5.
    ASSERT_EQ(RunCommand(*beam->GetComponent<Level::Road::BeamConnect>(), "ConnectRoad"), "");
    const Vector3 beamEnd = t->Find("Road/Beam1/ConnectPoint")->transform().position();
    ExpectNear(module2->transform().position(), beamEnd + Vector3{0, 0, 7.25f},
               "the next module is centred half a module beyond the beam");

    // Displaced again, or the place left by the beam's command could be mistaken for the work of
    // the water's.
    module2->transform().SetPosition({-5, 5, 5});
    engine::GameObject* water = t->Find("Road/Water1");
    ASSERT_EQ(RunCommand(*water->GetComponent<Obstacles::Water::WaterConnect>(), "ConnectRoad"),
              "");
    // Unlike the beam, the water adds no half module: module2 lands exactly on the marker.
    ExpectNear(module2->transform().position(),
               t->Find("Road/Water1/ConnectPoint")->transform().position(),
               "the road goes on at the far end of the water");

    auto* module3 = t->Find("Road/Module3")->GetComponent<Level::Road::RoadModule>();
    EXPECT_NE(RunCommand(*module3, "ConnectBeam"), "") << "a module without a beam says so";
}

}  // namespace
