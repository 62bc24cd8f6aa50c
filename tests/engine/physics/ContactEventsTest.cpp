/*
 * Builds small physics scenes and checks which trigger and collision callbacks reach which
 * objects, how often and in what order. A test creates objects through PhysicsScene, and probes on
 * them write lines such as "Ball TriggerEnter Gate" to a shared journal while fixed steps run. The
 * test then takes the journal, folds repeated stays with Runs, and compares the result or checks
 * exact numbers with Count. Where text is not enough, small listener components keep the collision
 * data, count stays or act from inside a callback. Taking the journal empties it, so a test about
 * a later phase takes it once before that phase begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Vector3;
using physics_test::Lines;
using physics_test::PhysicsScene;

// The journal lines of one object, with each run of identical lines written once.
Lines Runs(const Lines& lines, const std::string& object) {
    // The space after the name keeps "Ball" from matching a longer name that starts the same way.
    // Each line is compared with the last one kept, not the last one read, so lines of other
    // objects in between do not split a run. Enter, Stay, Stay, Exit gives three lines, and a
    // second enter after the exit would show up as a fourth.
    Lines runs;
    for (const auto& line : lines)
        if (line.rfind(object + " ", 0) == 0 && (runs.empty() || runs.back() != line))
            runs.push_back(line);
    return runs;
}

// Matches whole lines, so the hook and both names must agree. It can tell one enter from two in a
// row, which Runs would fold into one.
int Count(const Lines& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Moves its object by code at a steady speed, each frame.
class Mover : public engine::Component {
public:
    Vector3 velocity{0, 0, 0};
    void Update() override {
        // Writes the transform directly and needs no Rigidbody, so it can carry a static collider
        // as well as a kinematic body. Scaling by deltaTime ties the distance to elapsed time, not
        // to the number of frames.
        transform().SetLocalPosition(transform().localPosition() +
                                     velocity * engine().time().deltaTime);
    }
};

// --- A mover crossing a volume ------------------------------------------------------------

enum class Kind { Dynamic, Kinematic, Static };

// One row of the crossing table. Kind::Static means that the object gets no Rigidbody at all, even
// when the mover's transform is changed each frame.
struct Crossing {
    const char* name;
    Kind mover;
    bool moverIsTrigger;
    Kind volume;
    bool volumeIsTrigger;
    // Empty means that no callback may arrive on either side. Otherwise the order must be enter,
    // stay, exit, because the test reads the first, second and last entries by position.
    Lines moverSees;  // runs of the mover's journal lines
};

class CrossingTest : public ::testing::TestWithParam<Crossing> {};

// Sends a ball along z through a gate and checks both journals. Callbacks are expected when at
// least one side is a trigger and at least one side has a Rigidbody; two solids without a dynamic
// body pass through each other in silence.
TEST_P(CrossingTest, ReportsTriggersOnlyWhenABodyIsInvolved) {
    const Crossing& c = GetParam();
    PhysicsScene s;
    // The gate fills z from 1.5 to 2.5 and the ball's radius is 0.25, so they overlap while the
    // ball's centre is between 1.25 and 2.75. At 5 units per second that takes 0.3 s, about 15
    // steps of 0.02 s.
    auto* gate = s.Object("Gate", {0, 0, 2});
    s.Box(gate, {2, 2, 1}, c.volumeIsTrigger);
    if (c.volume != Kind::Static) s.Body(gate, c.volume == Kind::Kinematic, false);
    s.Probe(gate);

    auto* ball = s.Object("Ball", {0, 0, 0});
    s.Sphere(ball, 0.25f, c.moverIsTrigger);
    s.Probe(ball);
    const Vector3 speed{0, 0, 5};
    // A dynamic body is given its velocity once and, without gravity, flies straight on. The other
    // kinds are not driven by a velocity here, so a Mover shifts their transform every frame
    // instead.
    if (c.mover == Kind::Dynamic) {
        s.Body(ball, false, false)->SetVelocity(speed);
    } else {
        if (c.mover == Kind::Kinematic) s.Body(ball, true);
        ball->AddComponent<Mover>()->velocity = speed;
    }

    s.Steps(60);  // 1.2 s: through the gate and well out of it
    const Lines lines = s.Take();
    EXPECT_EQ(Runs(lines, "Ball"), c.moverSees) << c.name;
    // The volume hears the same story with the names swapped.
    Lines gateSees;
    for (std::string line : c.moverSees) {
        // "Ball" and "Gate" both have four letters, so the first and last four characters can be
        // swapped in place. The loop variable is a copy, which leaves the table row unchanged.
        line.replace(0, 4, "Gate");
        line.replace(line.size() - 4, 4, "Ball");
        gateSees.push_back(line);
    }
    EXPECT_EQ(Runs(lines, "Gate"), gateSees) << c.name;
    // The guard is needed because front(), back() and [1] are undefined on an empty list. Runs has
    // already hidden repeats, so the counts here are what prove a single enter and a single exit.
    if (!c.moverSees.empty()) {
        EXPECT_EQ(Count(lines, c.moverSees.front()), 1) << "one enter";
        EXPECT_EQ(Count(lines, c.moverSees.back()), 1) << "one exit";
        EXPECT_GT(Count(lines, c.moverSees[1]), 3) << "a stay on each step inside";
        EXPECT_GT(ball->transform().position().z, 3.0f) << "the ball went through";
    }
}

// A full pass as the ball sees it. The names must match the ones the test gives its objects, since
// the comparison is on plain text.
const Lines Passes = {"Ball TriggerEnter Gate", "Ball TriggerStay Gate", "Ball TriggerExit Gate"};

// Cases are named by index because GoogleTest allows only letters, digits and underscores in a
// parameter name. The readable description is printed by the test when an expectation fails.
INSTANTIATE_TEST_SUITE_P(
    Physics, CrossingTest,
    ::testing::Values(Crossing{"dynamic body through a static trigger", Kind::Dynamic, false,
                               Kind::Static, true, Passes},
                      Crossing{"kinematic body through a static trigger", Kind::Kinematic, false,
                               Kind::Static, true, Passes},
                      Crossing{"a dynamic body's trigger through a static solid", Kind::Dynamic,
                               true, Kind::Static, false, Passes},
                      Crossing{"a kinematic body's trigger through a static solid", Kind::Kinematic,
                               true, Kind::Static, false, Passes},
                      Crossing{"a kinematic body through a kinematic body's trigger",
                               Kind::Kinematic, false, Kind::Kinematic, true, Passes},
                      Crossing{"a static trigger moved through a static solid",
                               Kind::Static,
                               true,
                               Kind::Static,
                               false,
                               {}},
                      Crossing{"a kinematic solid through a static solid",
                               Kind::Kinematic,
                               false,
                               Kind::Static,
                               false,
                               {}},
                      Crossing{"a kinematic solid through a kinematic solid",
                               Kind::Kinematic,
                               false,
                               Kind::Kinematic,
                               false,
                               {}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Solid contacts -----------------------------------------------------------------------

// Keeps a copy of every collision it is told of.
class CollisionLog : public engine::Component {
public:
    // The copies outlive the callback, so a test can look at colliders and contact points after
    // the steps have run.
    std::vector<engine::Collision> enters;
    std::vector<engine::Collision> exits;
    void OnCollisionEnter(const engine::Collision& c) override { enters.push_back(c); }
    void OnCollisionExit(const engine::Collision& c) override { exits.push_back(c); }
};

// Checks the collision data from the left body's point of view, then that both journals tell one
// contact from enter to exit.
TEST(PhysicsContacts, TwoBodiesMeetEachSeeingTheOtherAndPartWithOneExit) {
    PhysicsScene s;
    auto* left = s.Object("Left", {-2, 0, 0});
    auto* leftCollider = s.Sphere(left, 0.5f);
    auto* leftBody = s.Body(left, false, false);
    auto* leftLog = left->AddComponent<CollisionLog>();
    auto* right = s.Object("Right", {2, 0, 0});
    auto* rightCollider = s.Sphere(right, 0.5f);
    auto* rightBody = s.Body(right, false, false);
    s.Probe(left);
    s.Probe(right);
    leftBody->SetVelocity({3, 0, 0});
    rightBody->SetVelocity({-3, 0, 0});

    // The centres start 4 apart and the radii add up to 1, which leaves a gap of 3. Closing at 6
    // units per second takes 0.5 s, about 25 steps of 0.02 s, so 40 steps also cover some time in
    // contact.
    s.Steps(40);
    ASSERT_EQ(leftLog->enters.size(), 1u);
    // This refers to an element of the log's vector, which a later enter could reallocate, so it
    // is read before any more steps run.
    const engine::Collision& hit = leftLog->enters[0];
    EXPECT_EQ(hit.collider(), rightCollider);
    EXPECT_EQ(hit.rigidbody(), rightBody);
    EXPECT_EQ(&hit.gameObject(), right);
    ASSERT_GT(hit.contactCount(), 0);
    const engine::ContactPoint& point = hit.GetContact(0);
    EXPECT_EQ(point.thisCollider(), leftCollider);
    EXPECT_EQ(point.otherCollider(), rightCollider);
    // Left is "this" side and sits at negative x, so a normal from Right towards Left is close to
    // (-1, 0, 0).
    EXPECT_LT(point.normal().x, -0.9f) << "the normal points from the other body to this one";
    // Both start 2 away from the origin and move at the same speed, so they meet at x = 0.
    EXPECT_NEAR(point.point().x, 0.0f, 0.1f);
    EXPECT_LT(point.separation(), 0.01f);

    // Reversing both velocities pulls the spheres apart, which ends the contact within the next 10
    // steps.
    leftBody->SetVelocity({-3, 0, 0});
    rightBody->SetVelocity({3, 0, 0});
    s.Steps(10);
    const Lines lines = s.Take();
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(Runs(lines, "Left"), (Lines{"Left CollisionEnter Right", "Left CollisionStay Right",
                                          "Left CollisionExit Right"}));
    EXPECT_EQ(Runs(lines, "Right"), (Lines{"Right CollisionEnter Left", "Right CollisionStay Left",
                                           "Right CollisionExit Left"}));
    ASSERT_EQ(leftLog->exits.size(), 1u);
    // An exit still names the other side but carries no contact points, so a handler must not ask
    // for the first one without checking the count.
    EXPECT_EQ(leftLog->exits[0].contactCount(), 0);
}

// Guards against contacts that flicker: neither lying still nor being moved and resized all the
// time may produce an exit or a second enter.
TEST(PhysicsContacts, RestingAndRunningBodiesStayInOneContact) {
    PhysicsScene s;
    s.Probe(s.Floor());
    // The box is 1 high, so its underside starts at 0.1 and it drops a short way before its enter
    // is reported.
    auto* crate = s.Object("Crate", {-3, 0.6f, 0});
    s.Box(crate, {1, 1, 1});
    s.Body(crate);
    s.Probe(crate);
    // A runner sets its forward speed every step and changes size every frame.
    auto* runner = s.Object("Runner", {3, 0, -10});
    // The capsule's centre lies above the object's origin, so scaling the object works from its
    // feet and need not lift them off the floor.
    runner->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
    auto* body = s.Body(runner);
    // Without this the upright capsule could tip over while it is driven along the floor.
    body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    s.Probe(runner);
    for (int i = 0; i < 250; ++i) {
        // The scale swings between 0.5 and 1.5. Together with the velocity written below, this
        // touches the body before each step, which must not restart the contact.
        runner->transform().SetLocalScale(Vector3(1.0f + 0.5f * std::sin(i * 0.1f)));
        // Only the forward speed is forced. Keeping the current y velocity leaves gravity and the
        // floor's support to act as usual.
        body->SetVelocity({0, body->velocity().y, 5});
        s.Steps(1);
    }
    const Lines lines = s.Take();
    EXPECT_EQ(Runs(lines, "Crate"),
              (Lines{"Crate CollisionEnter Floor", "Crate CollisionStay Floor"}));
    EXPECT_EQ(Runs(lines, "Runner"),
              (Lines{"Runner CollisionEnter Floor", "Runner CollisionStay Floor"}));
    // 250 steps of 0.02 s at 5 units per second cover 25 units, from z = -10 to about 15, which is
    // still on the floor that ends at 20.
    EXPECT_GT(runner->transform().position().z, 5.0f);
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.01f) << "the runner keeps its feet down";
}

// Follows one contact through sleep, waking and lift-off. The contact lives on during sleep, so
// waking brings a stay and not a new enter.
TEST(PhysicsContacts, ABodyAsleepReportsNoStaysUntilItWakes) {
    PhysicsScene s;
    s.Floor();
    auto* crate = s.Object("Crate", {0, 0.5f, 0});
    s.Box(crate, {1, 1, 1});
    auto* body = s.Body(crate);
    s.Probe(crate);
    s.Steps(200);  // at rest long enough to fall asleep
    // The rest of the test means nothing if the crate is still awake, so this stops it at once.
    ASSERT_TRUE(body->IsSleeping());
    // Drops the enter and the stays from settling, so that the next take shows the sleeping phase
    // alone.
    s.Take();
    s.Steps(20);
    EXPECT_EQ(s.Take(), Lines{}) << "asleep: no stays, and no exit either";
    body->WakeUp();
    s.Steps(1);
    EXPECT_EQ(s.Take(), (Lines{"Crate CollisionStay Floor"}));
    // VelocityChange ignores mass, so this adds 8 units per second upwards, enough to part the
    // crate from the floor within 10 steps.
    body->AddForce({0, 8, 0}, engine::ForceMode::VelocityChange);
    s.Steps(10);
    EXPECT_EQ(Runs(s.Take(), "Crate"),
              (Lines{"Crate CollisionStay Floor", "Crate CollisionExit Floor"}))
        << "it leaves the floor";
}

// Notes its stays until told to stop hearing them for good.
class StayCounter : public engine::Component {
public:
    int stays = 0;
    void OnCollisionStay(const engine::Collision&) override { ++stays; }
    // Ends the hook for this component only. The handler itself stays in place, so a frozen count
    // shows that it is no longer called.
    void Stop() { StopContactHook(engine::ContactHook::CollisionStay); }
};

// Two listeners of the same type share one object, so stopping one shows whether the choice is
// kept per component or per object.
TEST(PhysicsContacts, AComponentThatStopsAHookIsNoLongerCalledWhileOthersOnItsObjectAre) {
    PhysicsScene s;
    s.Floor();
    auto* crate = s.Object("Crate", {0, 0.5f, 0});
    s.Box(crate, {1, 1, 1});
    s.Body(crate);
    auto* first = crate->AddComponent<StayCounter>();
    auto* second = crate->AddComponent<StayCounter>();
    s.Steps(5);
    // Without any stays so far, an unchanged count after Stop() would prove nothing.
    ASSERT_GT(first->stays, 0);
    first->Stop();
    const int firstBefore = first->stays, secondBefore = second->stays;
    s.Steps(5);
    EXPECT_EQ(first->stays, firstBefore);
    // The crate rests on the floor throughout and is too fresh to be asleep, so each of the 5
    // steps adds exactly one stay.
    EXPECT_EQ(second->stays, secondBefore + 5) << "the other listener on the object still hears";
    // Now both counters on the object have stopped. The probe added next must still be served, so
    // having had no active listener may not silence the object for good.
    second->Stop();
    s.Probe(crate);  // a listener that comes later hears again
    s.Take();
    s.Steps(1);
    EXPECT_EQ(Count(s.Take(), "Crate CollisionStay Floor"), 1);
    EXPECT_EQ(second->stays, secondBefore + 5);
}

// The cart has a body but no collider of its own; its shapes sit on children. Events are expected
// on the child that owns the collider and on the object that carries the body.
TEST(PhysicsContacts, ChildCollidersReportToTheirOwnObjectAndToTheBodyCarrier) {
    PhysicsScene s;
    auto* floor = s.Floor();
    auto* floorLog = floor->AddComponent<CollisionLog>();
    s.Probe(floor);
    auto* cart = s.Object("Cart", {0, 1, 0});
    auto* body = s.Body(cart);
    s.Probe(cart);
    // Local to the cart, so the wheel's world height is 1 - 0.5 = 0.5. With radius 0.25 it hangs
    // 0.25 above the floor and has to fall before it collides.
    auto* wheel = s.Object("Wheel", {0.5f, -0.5f, 0}, &cart->transform());
    auto* wheelCollider = s.Sphere(wheel, 0.25f);
    s.Probe(wheel);
    auto* sensor = s.Object("Sensor", {0, 0, 0}, &cart->transform());
    // A cube of side 3 around the cart reaches from y = -0.5 to 2.5, so it overlaps the floor from
    // the start and also encloses the wheel.
    s.Box(sensor, {3, 3, 3}, true);

    s.Steps(60);
    EXPECT_EQ(wheelCollider->attachedRigidbody(), body);
    const Lines lines = s.Take();
    EXPECT_EQ(Count(lines, "Wheel CollisionEnter Floor"), 1);
    EXPECT_EQ(Count(lines, "Cart CollisionEnter Floor"), 1) << "the body's object hears too";
    EXPECT_EQ(Count(lines, "Cart TriggerEnter Floor"), 1) << "its triggers move with it";
    // The floor's probe names the collider it met, hence "Wheel" and "Sensor" and not "Cart".
    EXPECT_EQ(Count(lines, "Floor CollisionEnter Wheel"), 1);
    EXPECT_EQ(Count(lines, "Floor TriggerEnter Sensor"), 1);
    EXPECT_EQ(Count(lines, "Cart TriggerEnter Wheel"), 0) << "a body never meets its own trigger";
    ASSERT_EQ(floorLog->enters.size(), 1u);
    EXPECT_EQ(floorLog->enters[0].collider(), wheelCollider);
    EXPECT_EQ(floorLog->enters[0].rigidbody(), body);
    // collider() and gameObject() differ for a compound body: the first is the child's shape, the
    // second the object that has the Rigidbody.
    EXPECT_EQ(&floorLog->enters[0].gameObject(), cart) << "the other side is the body's object";
}

// --- Colliders leaving mid-contact --------------------------------------------------------

struct Leaving {
    const char* name;
    // Runs once, between steps, while ball and gate overlap. It may destroy either object, so the
    // test does not use the references again afterwards.
    std::function<void(PhysicsScene&, engine::GameObject& gate, engine::GameObject& ball)> act;
    Lines ballSees;  // after the act, runs of the ball's lines
    // Empty when the gate's own object is deactivated or destroyed: its probe is then gone or
    // inactive and hears no exit, though the ball still does.
    Lines gateSees;
};

class LeavingTest : public ::testing::TestWithParam<Leaving> {};

// Brings ball and gate into steady overlap, applies one change, and checks that both sides get the
// right ending.
TEST_P(LeavingTest, EndsTheContactWithExits) {
    const Leaving& c = GetParam();
    PhysicsScene s;
    auto* gate = s.Object("Gate", {0, 0, 0});
    s.Box(gate, {2, 2, 2}, true);
    s.Probe(gate);
    auto* ball = s.Object("Ball", {0, 0, 0});
    s.Sphere(ball, 0.25f);
    // No gravity, so the ball stays at the gate's centre and only the act can end the overlap.
    s.Body(ball, false, false);
    s.Probe(ball);
    s.Steps(5);
    // Confirms that the contact is established and also empties the journal, so the lines compared
    // later come from the act onwards.
    ASSERT_EQ(Runs(s.Take(), "Ball"), (Lines{"Ball TriggerEnter Gate", "Ball TriggerStay Gate"}));

    c.act(s, *gate, *ball);
    s.t.Tick();  // the frame of the act ends (deferred destruction happens here)
    s.Steps(5);
    const Lines lines = s.Take();
    EXPECT_EQ(Runs(lines, "Ball"), c.ballSees) << c.name;
    EXPECT_EQ(Runs(lines, "Gate"), c.gateSees) << c.name;
}

// The rows cover ending a contact from either side. The last one expects a fresh enter after the
// exit, since switching a collider off and on must not pass as one unbroken contact.
INSTANTIATE_TEST_SUITE_P(
    Physics, LeavingTest,
    ::testing::Values(
        Leaving{"the trigger is disabled",
                [](PhysicsScene&, engine::GameObject& gate, engine::GameObject&) {
                    gate.GetComponent<engine::Collider>()->SetEnabled(false);
                },
                {"Ball TriggerExit Gate"},
                {"Gate TriggerExit Ball"}},
        Leaving{"the trigger's object is deactivated",
                [](PhysicsScene&, engine::GameObject& gate, engine::GameObject&) {
                    gate.SetActive(false);
                },
                {"Ball TriggerExit Gate"},
                {}},
        Leaving{"the trigger's object is destroyed",
                [](PhysicsScene& s, engine::GameObject& gate, engine::GameObject&) {
                    s.engine().Destroy(gate);
                },
                {"Ball TriggerExit Gate"},
                {}},
        Leaving{"the ball's collider is disabled",
                [](PhysicsScene&, engine::GameObject&, engine::GameObject& ball) {
                    ball.GetComponent<engine::Collider>()->SetEnabled(false);
                },
                {"Ball TriggerExit Gate"},
                {"Gate TriggerExit Ball"}},
        Leaving{"the ball loses its body, so two static colliders remain",
                [](PhysicsScene&, engine::GameObject&, engine::GameObject& ball) {
                    // The colliders still overlap after this. The contact ends because a pair
                    // without any Rigidbody reports nothing, as in the crossing table.
                    ball.GetComponent<engine::Rigidbody>()->SetEnabled(false);
                },
                {"Ball TriggerExit Gate"},
                {"Gate TriggerExit Ball"}},
        Leaving{"the trigger is disabled and enabled again in one frame",
                [](PhysicsScene&, engine::GameObject& gate, engine::GameObject&) {
                    gate.GetComponent<engine::Collider>()->SetEnabled(false);
                    gate.GetComponent<engine::Collider>()->SetEnabled(true);
                },
                {"Ball TriggerExit Gate", "Ball TriggerEnter Gate", "Ball TriggerStay Gate"},
                {"Gate TriggerExit Ball", "Gate TriggerEnter Ball", "Gate TriggerStay Ball"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// --- Handlers that change the world while contacts are delivered --------------------------

// On its first trigger enter, runs an action.
class OnEnter : public engine::Component {
public:
    std::function<void(engine::Collider& other)> action;
    void OnTriggerEnter(engine::Collider& other) override {
        // The member is emptied before the call, so the action runs once even if it causes another
        // enter. The function taken out lives until the call returns, which matters when the
        // action changes or destroys objects. An empty std::function is skipped, as calling one
        // would throw.
        if (action) std::exchange(action, {})(other);
    }
};

// Destroys an object from inside the very callback that reports it, with another contact of the
// same step still waiting to be delivered.
TEST(PhysicsContacts, HandlersMayDestroyTheOtherSideWhileContactsAreDelivered) {
    PhysicsScene s;
    auto* gate = s.Object("Gate", {0, 0, 0});
    s.Box(gate, {2, 2, 2}, true);
    s.Probe(gate);
    // Added after the gate's probe, so the probe has noted the enter before the ball is removed.
    // It acts once, which is why the second ball survives.
    gate->AddComponent<OnEnter>()->action = [&](engine::Collider& other) {
        s.engine().DestroyImmediate(other.gameObject());
    };
    // With centres 1 apart and radius 0.25 the balls are 0.5 away from each other, so they touch
    // the gate but not one another.
    for (float x : {-0.5f, 0.5f}) {
        auto* ball = s.Object(x < 0 ? "First" : "Second", {x, 0, 0});
        s.Sphere(ball, 0.25f);
        s.Body(ball, false, false);
        s.Probe(ball);
    }
    s.Steps(3);
    const Lines lines = s.Take();
    // The gate's probe hears of the first ball before the handler after it removes it; the
    // removal ends that contact at once, the first ball's own callbacks are skipped, and the
    // second ball carries on.
    EXPECT_EQ(Runs(lines, "Gate"), (Lines{"Gate TriggerEnter First", "Gate TriggerExit First",
                                          "Gate TriggerEnter Second", "Gate TriggerStay Second"}));
    EXPECT_EQ(Runs(lines, "First"), Lines{});
    EXPECT_EQ(Runs(lines, "Second"),
              (Lines{"Second TriggerEnter Gate", "Second TriggerStay Gate"}));
}

// Switches a collider's role inside its own enter callback. The trigger contact must be closed
// with an exit before the collision begins, without a trigger stay in between.
TEST(PhysicsContacts, ATriggerTurnedSolidWhileABodyIsInsideEndsOneContactAndBeginsTheOther) {
    PhysicsScene s;
    s.Floor();
    auto* pad = s.Object("Pad", {0, 0.25f, 0});
    // The pad is 0.5 high around y = 0.25, so it lies on the floor with its top at y = 0.5.
    auto* padCollider = s.Box(pad, {2, 0.5f, 2}, true);
    s.Probe(pad);
    pad->AddComponent<OnEnter>()->action = [padCollider](engine::Collider&) {
        padCollider->SetIsTrigger(false);
    };
    auto* ball = s.Object("Ball", {0, 3, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Probe(ball);
    s.Steps(150);
    const Lines lines = s.Take();
    EXPECT_EQ(Runs(lines, "Ball"), (Lines{"Ball TriggerEnter Pad", "Ball TriggerExit Pad",
                                          "Ball CollisionEnter Pad", "Ball CollisionStay Pad"}));
    // Resting on the pad, the ball's centre is near 0.5 + 0.25 = 0.75. Had it fallen through to
    // the floor, it would be near 0.25.
    EXPECT_GT(ball->transform().position().y, 0.5f) << "the solid pad holds the ball up";
}

// A character shrinking as it runs into a light crate (a boss's size follows its control)
// pushes the crate ahead of it: each step the solver meets the crate just outside the
// character's shape, which has shrunk away from it since, so the two touch without ever
// overlapping. That is still a contact, whatever the character weighs and wherever on its
// step it arrives. (Left to slow down, the character lets the crate slide off later.)
TEST(PhysicsContacts, ACratePushedByAShrinkingCharacterReportsTheContact) {
    struct Case {
        float mass;
        float start;  // the character's distance behind the crate
    };
    // The crate's near face is at z = -0.55 and the capsule's radius is 0.35, so a start of 1.2
    // leaves a gap of 0.3. At 4 units per second a step covers 0.08, so contact comes after 3.75
    // steps, while 1.27 gives about 4.6. The starts thus vary where within a step the two meet.
    const Case cases[] = {{1, 1.2f},   {1, 1.23f},  {1, 1.27f},   {20, 1.2f},
                          {20, 1.26f}, {100, 1.2f}, {100, 1.24f}, {100, 1.27f}};
    for (const Case& c : cases) {
        // A new scene per case, so no contact or journal line carries over.
        PhysicsScene s;
        s.Floor();
        auto* crate = s.Object("Crate", {0, 0, 0});
        s.Box(crate, {1.1f, 1.1f, 1.1f})->SetCenter({0, 0.55f, 0});
        s.Body(crate)->SetMass(0.1f);
        s.Probe(crate);
        // Lets the crate settle on the floor before the character appears.
        s.Steps(20);
        auto* character = s.Object("Character", {0, 0, -c.start});
        auto* capsule = character->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        capsule->SetCenter({0, 0.9f, 0});
        auto* body = s.Body(character);
        body->SetMass(c.mass);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        body->SetVelocity({0, 0, 4});
        s.Probe(character);
        // Clears the crate's landing lines, so the enters counted below belong to the push.
        s.Take();
        for (int i = 0; i < 15; ++i) {
            // Each step takes 0.5 percent off the size, about 0.00175 off the radius at first,
            // which draws the capsule's front back from the crate. After 15 steps the scale is
            // about 0.93.
            character->transform().SetLocalScale(character->transform().localScale() * 0.995f);
            s.Steps(1);
        }
        const Lines lines = s.Take();
        const std::string name = "mass " + std::to_string(c.mass) + ", " + std::to_string(c.start);
        // Proves that the crate really was pushed, so a missing enter means a lost report and not
        // a missed crate. A failure here ends the whole test, including the cases still to come.
        ASSERT_GT(crate->transform().position().z, 0.4f) << name << ": pushed along";
        EXPECT_EQ(Count(lines, "Crate CollisionEnter Character"), 1) << name;
        EXPECT_EQ(Count(lines, "Character CollisionEnter Crate"), 1) << name;
    }
}

}  // namespace
