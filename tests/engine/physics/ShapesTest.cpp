/*
 * Checks which shapes the colliders take in the simulation, mostly by casting rays at them and
 * comparing the distance to the first hit. Each test works in a PhysicsScene of its own: it adds
 * objects, colliders and bodies, steps the scene, then casts rays or reads positions back. The
 * earlier tests change scales and sizes at run time. The later ones load small JSON scenes through
 * the scene manager, so component fields arrive as they would from a scene file; there a scene has
 * to be loaded and ticked before its object can be looked up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/runtime/SceneManager.h"
#include "engine/data/Json.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsScene.h"

namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;
using physics_test::PhysicsScene;

// How far a ray from `from` towards the origin travels before it meets the shape.
float Reach(PhysicsScene& s, Vector3 from) {
    // The direction passed is -from, which is 5 long here, not 1; the expected reaches therefore
    // hold only while hit distances come in world units and not in multiples of the direction. A
    // miss gives -1, which no hit distance can equal.
    RaycastHit hit;
    if (!Physics::Raycast(s.engine(), from, -from, hit)) return -1;
    return hit.distance();
}

// --- Sizes and scales ---------------------------------------------------------------------

struct Sized {
    const char* name;
    // Adds the collider under test. It runs before the scale is set, so the shape first exists at
    // its unscaled size.
    std::function<void(PhysicsScene&, engine::GameObject&)> make;
    Vector3 scale;
    // In both reaches -1 means that the ray has to miss.
    float reachX;  // from (5, 0, 0)
    float reachY;  // from (0, 5, 0)
};

class ScaleTest : public ::testing::TestWithParam<Sized> {};

TEST_P(ScaleTest, TheObjectsScaleSizesItsShapeAtOnce) {
    const Sized& c = GetParam();
    // A collider standing alone and one that belongs to a body both have to follow the scale.
    for (bool withBody : {false, true}) {
        PhysicsScene s;
        auto* go = s.Object("Shape", {0, 0, 0});
        c.make(s, *go);
        if (withBody) s.Body(go, false, false);
        // One step passes at the old scale, so the new one has to reach a shape that has already
        // been through the simulation.
        s.Steps(1);
        go->transform().SetLocalScale(c.scale);  // no step: the query sees it anyway
        EXPECT_NEAR(Reach(s, {5, 0, 0}), c.reachX, 2e-3f) << c.name << (withBody ? ", body" : "");
        EXPECT_NEAR(Reach(s, {0, 5, 0}), c.reachY, 2e-3f) << c.name << (withBody ? ", body" : "");
    }
}

// Each reach is 5 minus the shape's extent towards the ray. The sphere has radius 0.5 times its
// largest scale 3, which is 1.5, so both rays travel 3.5 although x itself is not scaled.
INSTANTIATE_TEST_SUITE_P(
    Physics, ScaleTest,
    ::testing::Values(Sized{"box",
                            [](PhysicsScene& s, engine::GameObject& go) {
                                // Scaled by (2, 1, 1) the box measures 2 x 2 x 1, so it reaches 1
                                // from the origin along x and along y: 5 - 1 = 4 for both rays.
                                s.Box(&go, {1, 2, 1});
                            },
                            {2, 1, 1},
                            4.0f,
                            4.0f},
                      Sized{"box with a centre",
                            [](PhysicsScene& s, engine::GameObject& go) {
                                // The scale moves the centre as well as the faces: the centre goes
                                // from y = 1 to 2 and the height from 1 to 2, so the box spans y =
                                // 1 to 3. The ray from above stops after 5 - 3 = 2, the one along
                                // y = 0 goes by underneath.
                                s.Box(&go, {1, 1, 1})->SetCenter({0, 1, 0});
                            },
                            {1, 2, 1},
                            -1 /* the ray passes under it */,
                            2.0f},
                      Sized{"sphere: the largest axis counts",
                            [](PhysicsScene& s, engine::GameObject& go) { s.Sphere(&go, 0.5f); },
                            {1, 3, 1},
                            3.5f,
                            3.5f},
                      Sized{"upright capsule",
                            [](PhysicsScene&, engine::GameObject& go) {
                                // Scaling y by 2 makes it 4 high, which is 2 each way, so 5 - 2 =
                                // 3 from above. The radius follows the other axes and stays 0.5,
                                // hence 4.5 from the side.
                                go.AddComponent<engine::CapsuleCollider>();  // radius 0.5, height 2
                            },
                            {1, 2, 1},
                            4.5f,
                            3.0f},
                      Sized{"capsule along x",
                            [](PhysicsScene&, engine::GameObject& go) {
                                // Direction 0 lays the long axis along x: half the height, 1, now
                                // faces the ray along x, and the radius 0.5 faces the ray from
                                // above.
                                go.AddComponent<engine::CapsuleCollider>()->SetDirection(0);
                            },
                            {1, 1, 1},
                            4.0f,
                            4.5f},
                      Sized{"capsule shorter than its caps is a ball",
                            [](PhysicsScene&, engine::GameObject& go) {
                                // The two caps alone need twice the radius, 1, which is more than
                                // the height of 0.5. What remains is a ball of radius 0.5, doubled
                                // by the scale to 1.
                                go.AddComponent<engine::CapsuleCollider>()->SetHeight(0.5f);
                            },
                            {2, 2, 2},
                            4.0f,
                            4.0f},
                      Sized{"scaled to nothing",
                            [](PhysicsScene& s, engine::GameObject& go) {
                                // A scale of zero must not remove the shape or upset the query:
                                // the ray still hits at the origin, after 5, where a miss would
                                // give -1.
                                s.Box(&go, {1, 1, 1});
                            },
                            {0, 0, 0},
                            5.0f,
                            5.0f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(PhysicsShapes, SizesSetAtRunTimeApplyToColliders) {
    PhysicsScene s;
    auto* go = s.Object("Shape", {0, 0, 0});
    auto* box = s.Box(go, {1, 1, 1});
    auto* part = s.Object("Part", {0, 0, 0});
    auto* ball = s.Sphere(part, 0.5f);
    s.Body(part, false, false);
    // Ten metres along z keeps the ball clear of the first ray and gives the second ray a target
    // of its own.
    part->transform().SetPosition({0, 0, 10});
    s.Steps(1);
    // No step follows these two calls, so the queries have to see the new sizes at once. The box
    // now reaches 2 along x and the ball 2 in every direction, so both rays travel 5 - 2 = 3.
    box->SetSize({4, 1, 1});
    ball->SetRadius(2);
    EXPECT_NEAR(Reach(s, {5, 0, 0}), 3.0f, 2e-3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(s.engine(), {0, 5, 10}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance(), 3.0f, 2e-3f);
}

TEST(PhysicsShapes, ABodyThatGrowsAndShrinksKeepsRestingOnTheFloor) {
    PhysicsScene s;
    s.Floor();
    auto* block = s.Object("Block", {0, 0.5f, 0});
    s.Box(block, {1, 1, 1});
    s.Body(block);
    auto* runner = s.Object("Runner", {3, 0, 0});
    // The default capsule reaches 1 up and down from its centre, so a centre at y = 1 puts the
    // object's origin at the feet. Scaling about that origin leaves the feet where they are.
    runner->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
    // Without frozen rotation the capsule could topple, and the height of its origin would no
    // longer tell where the feet are.
    s.Body(runner)->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    s.Steps(10);
    // The block grows about its centre, so each step pushes its underside 0.01 into the floor and
    // the contact has to lift it out again. The last scale set lies up to 0.02 short of 2, which
    // the tolerance below allows for.
    for (float scale = 1; scale < 2; scale += 0.02f) {
        block->transform().SetLocalScale(Vector3(scale));
        runner->transform().SetLocalScale(Vector3(scale));
        s.Steps(1);
    }
    s.Steps(30);
    EXPECT_NEAR(block->transform().position().y, 1.0f, 0.02f) << "a box of 2 stands 1 high";
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.02f) << "the runner's feet stay down";
    // Shrinking by 0.02 draws the underside 0.01 off the floor each step, so a block that stayed
    // where it last rested would end up hanging in the air. At a scale of about 0.5 its centre has
    // to come down to 0.25.
    for (float scale = 2; scale > 0.5f; scale -= 0.02f) {
        block->transform().SetLocalScale(Vector3(scale));
        runner->transform().SetLocalScale(Vector3(scale));
        s.Steps(1);
    }
    s.Steps(30);
    EXPECT_NEAR(block->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(runner->transform().position().y, 0.0f, 0.02f);
}

TEST(PhysicsShapes, ChildCollidersMakeOneBodyThatTurnsAboutItsCentreOfMass) {
    PhysicsScene s;
    auto* dumbbell = s.Object("Dumbbell", {0, 0, 0});
    // The body comes first and the spheres are added to children afterwards, so it has to take up
    // colliders that appear below it later.
    auto* body = s.Body(dumbbell, false, false);
    // Radii of 1 and 0.5 give volumes of 8 to 1. Weighted by volume, the centre of mass lies at (8
    // * 2 - 1 * 2) / 9 = 14/9, the same as 2 - 4/9 below.
    s.Sphere(s.Object("Heavy", {2, 0, 0}, &dumbbell->transform()), 1.0f);
    s.Sphere(s.Object("Light", {-2, 0, 0}, &dumbbell->transform()), 0.5f);
    s.Steps(1);
    body->SetAngularVelocity({0, 2, 0});
    s.Steps(25);
    // The centre of mass lies 8/9 of the way to the heavy ball: the object's origin circles it.
    const float centre = 2.0f - 4.0f / 9.0f;
    const Vector3 origin = dumbbell->transform().position();
    // Nothing pushes the body, so its centre of mass stays put and the origin keeps its distance
    // from it while circling.
    EXPECT_NEAR(glm::length(origin - Vector3(centre, 0, 0)), centre, 1e-3f);
    // The check above would also pass if nothing had turned, since the origin starts out at that
    // very distance. This one rules that out.
    EXPECT_GT(glm::length(origin), 0.5f) << "the origin moved: it is not the pivot";
}

// --- Authored fields ----------------------------------------------------------------------

class AuthoredTest : public ::testing::Test {
protected:
    // Takes the JSON array of objects and wraps it into a whole scene. The result is looked up by
    // name, so the array has to hold an object called "Thing"; tests check for null before they
    // rely on it.
    engine::GameObject* Load(const char* objects) {
        s.t->scenes().AddSceneData(
            "Physics", engine::Json::parse(std::string(R"({"objects": )") + objects + "}"));
        s.t->scenes().LoadScene("Physics");
        s.t.Tick();
        return s.engine().Find("Thing");
    }
    // Load fills this scene and the tests go on to step and query the same one.
    PhysicsScene s;
};

TEST_F(AuthoredTest, ComponentsReadTheirFieldsFromSceneFiles) {
    auto* thing = Load(R"([{"name": "Thing", "position": [0, 5, 0], "components": [
        {"type": "Rigidbody", "_mass": 2.5, "_drag": 0.5, "_angularDrag": 0.1,
         "_useGravity": false, "_isKinematic": true,
         "_constraints": ["FreezePositionY", "FreezeRotation"]},
        {"type": "BoxCollider", "_isTrigger": true, "_center": [0, 1, 0], "_size": [2, 1, 1]},
        {"type": "SphereCollider", "_radius": 0.2},
        {"type": "CapsuleCollider", "_radius": 0.25, "_height": 3, "_direction": 2},
        {"type": "ConstantForce", "_force": [1, 2, 3], "_torque": [0, 1, 0]}]}])");
    ASSERT_NE(thing, nullptr);
    auto* body = thing->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->mass(), 2.5f);
    EXPECT_EQ(body->drag(), 0.5f);
    // 0.1 has no exact binary form, so equality holds only if the JSON number becomes the same
    // float as the literal.
    EXPECT_EQ(body->angularDrag(), 0.1f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::FreezePositionY |
                                       engine::RigidbodyConstraints::FreezeRotation);
    auto* box = thing->GetComponent<engine::BoxCollider>();
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->size(), Vector3(2, 1, 1));
    EXPECT_EQ(thing->GetComponent<engine::SphereCollider>()->radius(), 0.2f);
    auto* capsule = thing->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(capsule->radius(), 0.25f);
    EXPECT_EQ(capsule->height(), 3.0f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(thing->GetComponent<engine::ConstantForce>()->force(), Vector3(1, 2, 3));
    EXPECT_EQ(thing->GetComponent<engine::ConstantForce>()->torque(), Vector3(0, 1, 0));

    // In the simulation with those values: the capsule along z reaches 1.5 each way.
    RaycastHit hit;
    // The ray runs at y = 5 and passes under the box, which spans y = 5.5 to 6.5. It meets the
    // capsule's end at z = 1.5 before it could reach the sphere of radius 0.2 inside.
    ASSERT_TRUE(Physics::Raycast(s.engine(), {0, 5, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider(), capsule);
    EXPECT_NEAR(hit.distance(), 8.5f, 2e-3f);
}

TEST_F(AuthoredTest, ConstraintsMayBeANumber) {
    auto* thing = Load(R"([{"name": "Thing", "components": [
        {"type": "Rigidbody", "_constraints": 4}]}])");
    // A number is taken as the flag bits themselves, and 4 is the bit of FreezePositionY.
    EXPECT_EQ(thing->GetComponent<engine::Rigidbody>()->constraints(),
              engine::RigidbodyConstraints::FreezePositionY);
}

struct BadField {
    const char* component;
    const char* field;
    // Raw JSON text, pasted in without quotes, so a case can supply a list, a number or a boolean.
    const char* value;
};

// AuthoredTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class BadFieldTest : public AuthoredTest, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadFieldTest, NamesTheFieldInOneLineAndKeepsASafeValue) {
    const BadField& c = GetParam();
    // Has to exist before Load, because the errors are expected while the scene is loading.
    engine::LogCapture log;
    auto* thing = Load((std::string(R"([{"name": "Thing", "components": [{"type": ")") +
                        c.component + R"(", ")" + c.field + R"(": )" + c.value + "}]}]")
                           .c_str());
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("'") + c.field + "'"), 1)
        << c.component << "." << c.field;
    s.Steps(5);  // and the simulation runs on
    // The object carries a single component, so one of these two lookups gives null and its checks
    // are skipped.
    if (auto* body = thing->GetComponent<engine::Rigidbody>()) {
        EXPECT_GT(body->mass(), 0.0f);
        EXPECT_EQ(body->constraints(), engine::RigidbodyConstraints::None);
    }
    if (auto* capsule = thing->GetComponent<engine::CapsuleCollider>()) {
        EXPECT_EQ(capsule->direction(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, BadFieldTest,
                         ::testing::Values(BadField{"Rigidbody", "_constraints",
                                                    R"(["FreezeSideways"])"},
                                           BadField{"Rigidbody", "_constraints", "4096"},
                                           BadField{"Rigidbody", "_constraints", "true"},
                                           BadField{"Rigidbody", "_mass", "-1"},
                                           BadField{"CapsuleCollider", "_direction", "7"}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(AuthoredTest, ACopyKeepsTheAuthoredValuesAndJoinsTheSimulation) {
    auto* thing = Load(R"([{"name": "Thing", "position": [0, 0, 0], "components": [
        {"type": "Rigidbody", "_useGravity": false, "_constraints": ["FreezeRotation"]},
        {"type": "BoxCollider", "_size": [1, 3, 1]}]}])");
    // The copy is moved and queried without a step in between, so it has to be in the simulation,
    // at its new place, straight away.
    auto* copy = s.engine().Instantiate(*thing);
    copy->transform().SetPosition({10, 0, 0});
    EXPECT_EQ(copy->GetComponent<engine::Rigidbody>()->constraints(),
              engine::RigidbodyConstraints::FreezeRotation);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(s.engine(), {10, 10, 0}, {0, -1, 0}, hit));
    // Compares addresses: the original stays at x = 0, so a hit here has to belong to the copy.
    // With the authored height of 3 the top is at 1.5, and 10 - 1.5 = 8.5.
    EXPECT_EQ(&hit.collider()->gameObject(), copy);
    EXPECT_NEAR(hit.distance(), 8.5f, 2e-3f);
}

}  // namespace
