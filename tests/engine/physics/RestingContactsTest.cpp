/*
 * Checks that kinematic bricks resting in a trigger zone add no work to the physics step, while
 * their contacts still begin and end at the right moments. Each test builds a Yard, whose
 * constructor steps the scene until the first enters are logged; the test then changes or adds
 * something, steps again and compares the lines the probes wrote. Take hands over the log and
 * empties it, so it has to be called before a change to tell new lines from old. Enters and exits
 * are compared through EntersAndExits, which makes the order of logging irrelevant.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Vector3;
using physics_test::Lines;
using physics_test::PhysicsScene;

// The lines that tell a contact began or ended, sorted: stays come and go with what is awake.
Lines EntersAndExits(const Lines& lines) {
    Lines kept;
    for (const auto& line : lines)
        if (line.find("Stay") == std::string::npos) kept.push_back(line);
    // Expected lists must be sorted as well, or equal sets of lines would compare as different.
    // Repeated lines are kept, so a contact that enters twice fails the comparison.
    std::sort(kept.begin(), kept.end());
    return kept;
}

// A wall of kinematic bricks at rest inside a static trigger zone above a floor, as a level's
// brick obstacles stand in its road modules' volumes. The zone and every brick report.
struct Yard {
    // A layer of its own lets a query leave the zone out and still meet the bricks inside it.
    static constexpr int ZoneLayer = 2;
    PhysicsScene s;
    engine::GameObject* zone = nullptr;
    engine::BoxCollider* zoneBox = nullptr;
    engine::GameObject* wall = nullptr;
    std::vector<engine::GameObject*> bricks;
    Lines entered;  // the lines of the first steps

    explicit Yard(int count = 4) {
        s.Floor();
        zone = s.Object("Zone", {0, 2, 0});
        // Box takes full sizes, so the zone spans -2 to 2 in x and z and 1 to 3 in y. A 0.5 brick
        // centred at x = -1.5, y = 1.5 lies wholly inside.
        zoneBox = s.Box(zone, {4, 2, 4}, true);
        zone->SetLayer(ZoneLayer);
        s.Probe(zone);
        wall = s.Object("Wall", {0, 0, 0});
        for (int i = 0; i < count; ++i) {
            // Spreads the bricks evenly from z = -1.5 to 1.5: four of them stand at -1.5, -0.5,
            // 0.5 and 1.5. The count must be at least 2, because the spacing divides by count - 1.
            const float z = -1.5f + 3.0f * static_cast<float>(i) / static_cast<float>(count - 1);
            auto* brick =
                s.Object("Brick" + std::to_string(i), {-1.5f, 1.5f, z}, &wall->transform());
            s.Box(brick, {0.5f, 0.5f, 0.5f});
            // The zone has no body, so the brick needs one for the two to meet; a case below
            // destroys it and expects the contact to end.
            s.Body(brick, true);
            s.Probe(brick);
            bricks.push_back(brick);
        }
        s.Steps(5);
        // Taking the lines here also leaves the log empty for the test that uses the yard.
        entered = EntersAndExits(s.Take());
    }
    engine::Rigidbody* Body(int i) { return bricks[i]->GetComponent<engine::Rigidbody>(); }
};

TEST(RestingContacts, BricksAtRestInATriggerEnterOnceAndLeaveNothingForTheStepToWalk) {
    Yard y;
    Lines enters;
    for (const char* brick : {"Brick0", "Brick1", "Brick2", "Brick3"}) {
        enters.push_back(std::string("Zone TriggerEnter ") + brick);
        enters.push_back(std::string(brick) + " TriggerEnter Zone");
    }
    std::sort(enters.begin(), enters.end());
    EXPECT_EQ(y.entered, enters);
    y.s.Steps(50);
    // The log is compared unfiltered, so even a single stay from a resting pair would fail.
    EXPECT_EQ(y.s.Take(), Lines{});
    // No pair in Bullet, no contact looked at, no body stepped: only the floor and the zone
    // are among the objects Bullet walks.
    const auto load = y.s.world().stepLoad();
    EXPECT_EQ(load.pairs, 0);
    EXPECT_EQ(load.contacts, 0);
    EXPECT_EQ(load.objects, 2);
    EXPECT_EQ(y.s.world().steppedBodyCount(), 0);
    // Queries still find them.
    engine::RaycastHit hit;
    // The ray starts at y = 5 and would reach the zone's top at 3 before the brick's at 1.75, so
    // the mask clears the zone's layer bit.
    ASSERT_TRUE(
        y.s.world().Raycast({-1.5f, 5, -1.5f}, {0, -1, 0}, hit, 10, ~(1 << Yard::ZoneLayer)));
    EXPECT_EQ(hit.collider()->name(), "Brick0");
    std::vector<engine::Collider*> found(8);
    // The vector offers eight slots to fill; cutting it to the returned count makes its size the
    // number of colliders found.
    found.resize(y.s.world().OverlapSphere({-1.5f, 1.5f, 1.5f}, 0.1f, found, ~0));
    ASSERT_EQ(found.size(), 2u);  // the brick and the zone
    EXPECT_EQ(found[0]->name() + " " + found[1]->name(), "Zone Brick3");
}

// Whatever wakes, moves or takes out one side of a resting pair, its contact goes on or ends
// as it would have if the pair had been looked at on every step.
TEST(RestingContacts, ARestingPairEndsOrGoesOnWhenEitherSideChanges) {
    struct Case {
        const char* name;
        void (*change)(Yard&);
        Lines then;  // the enters and exits of the next steps
    };
    const Case cases[] = {
        {"a brick moved out of the zone",
         [](Yard& y) {
             y.bricks[1]->transform().SetLocalPosition({-1.5f, 1.5f, 9});
         },
         {"Brick1 TriggerExit Zone", "Zone TriggerExit Brick1"}},
        {"a brick moved within the zone",
         [](Yard& y) {
             // Each coordinate shifts by 0.1, which keeps the brick inside the zone, so the
             // contact must go on with neither an exit nor a second enter.
             y.bricks[1]->transform().SetLocalPosition({-1.4f, 1.6f, -0.4f});
         },
         {}},
        {"the wall moved out of the zone",
         [](Yard& y) {
             // The bricks' local positions stay as they were; the parent alone carries them to z =
             // 7.5 to 10.5, past the zone's edge at 2.
             y.wall->transform().SetLocalPosition({0, 0, 9});
         },
         {"Brick0 TriggerExit Zone", "Brick1 TriggerExit Zone", "Brick2 TriggerExit Zone",
          "Brick3 TriggerExit Zone", "Zone TriggerExit Brick0", "Zone TriggerExit Brick1",
          "Zone TriggerExit Brick2", "Zone TriggerExit Brick3"}},
        {"a brick made physical falls out of the zone onto the floor",
         [](Yard& y) { y.Body(2)->SetIsKinematic(false); },
         {"Brick2 CollisionEnter Floor", "Brick2 TriggerExit Zone", "Zone TriggerExit Brick2"}},
        {"a brick taken out",
         [](Yard& y) { y.s.t->Destroy(*y.bricks[3]); },
         {"Zone TriggerExit Brick3"}},
        {"a brick's body taken off: a static brick meets no static zone",
         [](Yard& y) { y.s.t->Destroy(*y.Body(0)); },
         {"Brick0 TriggerExit Zone", "Zone TriggerExit Brick0"}},
        {"the zone moved away and back",
         [](Yard& y) {
             y.zone->transform().SetLocalPosition({0, 2, 30});
             // These steps let the exits be reported before the zone returns. Back at z = 0.5 it
             // spans -1.5 to 2.5, which still overlaps Brick0 at -1.75 to -1.25, so all four enter
             // again.
             y.s.Steps(2);
             y.zone->transform().SetLocalPosition({0, 2, 0.5f});
         },
         {"Brick0 TriggerEnter Zone", "Brick0 TriggerExit Zone", "Brick1 TriggerEnter Zone",
          "Brick1 TriggerExit Zone", "Brick2 TriggerEnter Zone", "Brick2 TriggerExit Zone",
          "Brick3 TriggerEnter Zone", "Brick3 TriggerExit Zone", "Zone TriggerEnter Brick0",
          "Zone TriggerEnter Brick1", "Zone TriggerEnter Brick2", "Zone TriggerEnter Brick3",
          "Zone TriggerExit Brick0", "Zone TriggerExit Brick1", "Zone TriggerExit Brick2",
          "Zone TriggerExit Brick3"}},
        {"the zone shrunk to leave one brick out",
         [](Yard& y) {
             // The zone now reaches from z = -1.1 to 1.1. Both end bricks fall outside, as Brick0
             // ends at -1.25 and Brick3 starts at 1.25, while the middle two stay in.
             y.zoneBox->SetSize({4, 2, 2.2f});
         },
         {"Brick0 TriggerExit Zone", "Brick3 TriggerExit Zone", "Zone TriggerExit Brick0",
          "Zone TriggerExit Brick3"}},
        {"the zone made solid",
         [](Yard& y) { y.zoneBox->SetIsTrigger(false); },
         {"Brick0 TriggerExit Zone", "Brick1 TriggerExit Zone", "Brick2 TriggerExit Zone",
          "Brick3 TriggerExit Zone", "Zone TriggerExit Brick0", "Zone TriggerExit Brick1",
          "Zone TriggerExit Brick2", "Zone TriggerExit Brick3"}},
        {"the zone disabled",
         [](Yard& y) { y.zoneBox->SetEnabled(false); },
         {"Brick0 TriggerExit Zone", "Brick1 TriggerExit Zone", "Brick2 TriggerExit Zone",
          "Brick3 TriggerExit Zone", "Zone TriggerExit Brick0", "Zone TriggerExit Brick1",
          "Zone TriggerExit Brick2", "Zone TriggerExit Brick3"}},
    };
    for (const Case& c : cases) {
        // A fresh yard for each case keeps one change from affecting the next.
        Yard y;
        // Four bricks with two reporting sides each give eight enters; without them the exits
        // expected later would mean nothing.
        ASSERT_EQ(y.entered.size(), 8u) << c.name;
        y.s.Steps(10);
        ASSERT_EQ(y.s.Take(), Lines{}) << c.name;
        c.change(y);
        // Long enough for the brick made physical to drop out of the zone and land on the floor.
        y.s.Steps(60);
        Lines then = c.then;
        std::sort(then.begin(), then.end());
        EXPECT_EQ(EntersAndExits(y.s.Take()), then) << c.name;
        // Whatever is left at rest is quiet again.
        y.s.Steps(10);
        EXPECT_EQ(EntersAndExits(y.s.Take()), Lines{}) << c.name << ": afterwards";
    }
}

TEST(RestingContacts, AWokenBrickThatStaysInTheZoneIsStillInItWhenItLeavesLater) {
    Yard y;
    y.s.Steps(5);
    y.s.Take();
    // Woken without leaving: the contact goes on, with stays while the brick is awake.
    y.bricks[0]->transform().SetLocalPosition({-1.4f, 1.5f, -1.4f});
    y.s.Steps(1);
    const Lines awake = y.s.Take();
    EXPECT_EQ(EntersAndExits(awake), Lines{});
    // One step must log exactly one stay for the woken brick.
    EXPECT_EQ(std::count(awake.begin(), awake.end(), "Zone TriggerStay Brick0"), 1);
    y.s.Steps(5);
    // The brick has to be asleep again before the second move, so that the exit comes from a pair
    // that was at rest.
    ASSERT_TRUE(y.Body(0)->IsSleeping());
    y.s.Take();
    y.bricks[0]->transform().SetLocalPosition({-1.4f, 1.5f, 20});
    y.s.Steps(2);
    EXPECT_EQ(EntersAndExits(y.s.Take()),
              (Lines{"Brick0 TriggerExit Zone", "Zone TriggerExit Brick0"}));
}

TEST(RestingContacts, ACharacterRunningThroughATriggerFullOfRestingBricksEntersAndLeavesIt) {
    Yard y(12);
    y.s.Steps(5);
    y.s.Take();
    // At x = 1 the character's path runs through the zone but beside the bricks, whose near faces
    // are at x = -1.25.
    auto* character = y.s.Object("Character", {1, 0.1f, -6});
    character->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
    auto* body = y.s.Body(character);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    y.s.Probe(character);
    Lines seen;
    for (int i = 0; i < 150; ++i) {
        // Setting z speed anew each step makes up for what friction takes, while passing y back in
        // leaves gravity its effect.
        body->SetVelocity({0, body->velocity().y, 6});
        y.s.Steps(1);
        for (const auto& line : y.s.Take()) seen.push_back(line);
    }
    ASSERT_GT(character->transform().position().z, 3.0f) << "it ran through";
    const Lines zone = {"Character TriggerEnter Zone", "Character TriggerExit Zone",
                        "Zone TriggerEnter Character", "Zone TriggerExit Character"};
    // Floor contacts depend on how the character lands and runs, so they are left out. Lines about
    // bricks are not, and one would fail the comparison.
    Lines withoutFloor;
    for (const auto& line : EntersAndExits(seen))
        if (line.find("Floor") == std::string::npos) withoutFloor.push_back(line);
    EXPECT_EQ(withoutFloor, zone);
    // At 6 units a second and 0.02 seconds a step the character covers 0.12 a step, so the zone's
    // 4 units take over 30 steps.
    EXPECT_GT(std::count(seen.begin(), seen.end(), "Zone TriggerStay Character"), 10);
}

}  // namespace
