/*
 * Checks which virtual camera drives the main camera, how the picture blends from one to the next,
 * and how a follow body places a camera. The fixture owns an engine with one main Camera; tests
 * add virtual cameras, change priorities, targets or damping, and run frames with Tick before they
 * read the main camera's position, rotation or field of view. Sixty ticks make one second, so tick
 * counts stand for points in a blend or a damped move. The priority rules run from a table of
 * steps, and a last test builds the same setup from scene JSON with an engine of its own.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/FollowOffsetBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Camera;
using engine::CameraBrain;
using engine::FollowOffsetBody;
using engine::Vector3;
using engine::VirtualCamera;
using engine::math::Approximately;

class CameraBrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests read results from this camera, not from the virtual ones: it receives the live
        // camera's placement and field of view.
        main = t->CreateGameObject("Main Camera")->AddComponent<Camera>();
        // One second is 60 ticks, so a tick count divided by 60 is the fraction of the blend that
        // has passed.
        main->SetDefaultBlend(1.0f);
    }
    // Creates an object with its own virtual camera and files it under its name, so that later
    // steps can find it. Using a name twice would replace the map entry while the first camera
    // stayed in the scene.
    VirtualCamera* Add(const std::string& name, int priority, Vector3 at = {0, 0, 0},
                       float fov = 60) {
        auto* object = t->CreateGameObject(name);
        object->transform().SetPosition(at);
        auto* vcam = object->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        vcam->SetFieldOfView(fov);
        cameras[name] = vcam;
        return vcam;
    }
    std::string Live() const {
        auto* live = CameraBrain::Of(t.engine()).LiveCamera();
        // No live camera gives an empty string, which the step tables use as the expected value
        // once all cameras are disabled.
        return live ? live->gameObject().name() : "";
    }
    Vector3 MainAt() const { return main->transform().position(); }

    // Mutable because Live() is const and still has to ask for the engine. It is declared before
    // the raw pointers below, which point at objects living in this engine and own nothing.
    mutable support::TestEngine t;
    Camera* main = nullptr;
    // Looked up with operator[], which inserts a null pointer for an unknown name, so a step list
    // must add a camera before any other step names it.
    std::map<std::string, VirtualCamera*> cameras;
};

// Steps applied in order; after each the live camera is checked.
struct Step {
    std::string camera;
    enum Kind { Add, SetPriority, Disable, Enable } kind;
    // Read for Add and SetPriority only; the zeros in Disable and Enable steps have no effect.
    int priority;
    // Name of the camera that must be live one frame after the step, or empty for none.
    std::string expectedLive;
};

struct PriorityCase {
    const char* name;
    std::vector<Step> steps;
};

class BrainPriority : public CameraBrainTest, public ::testing::WithParamInterface<PriorityCase> {};

TEST_P(BrainPriority, ShowsTheHighestPriorityAndTheMostRecentAmongEquals) {
    for (const Step& s : GetParam().steps) {
        switch (s.kind) {
            case Step::Add:
                Add(s.camera, s.priority);
                break;
            case Step::SetPriority:
                cameras[s.camera]->SetPriority(s.priority);
                break;
            case Step::Disable:
                cameras[s.camera]->SetEnabled(false);
                break;
            case Step::Enable:
                cameras[s.camera]->SetEnabled(true);
                break;
        }
        // One frame per step is far shorter than the one second blend, so LiveCamera must already
        // name the incoming camera while the picture is still moving towards it.
        t.Tick();
        EXPECT_EQ(Live(), s.expectedLive) << GetParam().name << ", after a step on " << s.camera;
    }
}

// Expected names follow two rules: the highest priority wins, and among equals the one most
// recently added, enabled or raised. In the zero and one case Finish goes to 1 while Simple is
// also at 1 and wins as the later raise; Simple then drops to 0 and comes back to 1, which makes
// it the later one. Setting A from 10 to 10 changes nothing, so B stays live.
INSTANTIATE_TEST_SUITE_P(
    Choice, BrainPriority,
    ::testing::Values(PriorityCase{"higher priority wins",
                                   {{"A", Step::Add, 5, "A"},
                                    {"B", Step::Add, 10, "B"},
                                    {"C", Step::Add, 7, "B"},
                                    {"C", Step::SetPriority, 12, "C"},
                                    {"C", Step::SetPriority, 1, "B"}}},
                      PriorityCase{"tie goes to the one made live last",
                                   {{"A", Step::Add, 10, "A"},
                                    {"B", Step::Add, 10, "B"},
                                    {"A", Step::Disable, 0, "B"},
                                    {"A", Step::Enable, 0, "A"}}},
                      PriorityCase{"tie goes to the one raised last",
                                   {{"A", Step::Add, 10, "A"},
                                    {"B", Step::Add, 10, "B"},
                                    {"A", Step::SetPriority, 0, "B"},
                                    {"A", Step::SetPriority, 10, "A"}}},
                      PriorityCase{"setting the same priority is not a raise",
                                   {{"A", Step::Add, 10, "A"},
                                    {"B", Step::Add, 10, "B"},
                                    {"A", Step::SetPriority, 10, "B"}}},
                      // The level's camera switch: all to 0, then the chosen type to 1.
                      PriorityCase{"switching by zero and one",
                                   {{"Simple", Step::Add, 1, "Simple"},
                                    {"Finish", Step::Add, 0, "Simple"},
                                    {"Finish", Step::SetPriority, 1, "Finish"},
                                    {"Simple", Step::SetPriority, 0, "Finish"},
                                    {"Simple", Step::SetPriority, 1, "Simple"},
                                    {"Finish", Step::SetPriority, 0, "Simple"}}},
                      PriorityCase{"a disabled camera is not live",
                                   {{"A", Step::Add, 5, "A"},
                                    {"B", Step::Add, 10, "B"},
                                    {"B", Step::Disable, 0, "A"},
                                    {"A", Step::Disable, 0, ""}}}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "higher priority wins"
        // becomes "higher_priority_wins". The cast matters because isalnum is undefined for
        // negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// The default blend is one second here, yet a single tick must reach the full position and field
// of view: with no earlier live camera there is nothing to blend from.
TEST_F(CameraBrainTest, FirstPickIsACut) {
    Add("A", 10, {3, 4, 5}, 45);
    t.Tick();
    EXPECT_TRUE(Approximately(MainAt(), {3, 4, 5}));
    EXPECT_FLOAT_EQ(main->fieldOfView(), 45.0f);
    EXPECT_FALSE(CameraBrain::Of(t.engine()).IsBlending());
}

TEST_F(CameraBrainTest, BlendEasesInAndOutOverTheDefaultTime) {
    Add("A", 10, {0, 0, 0}, 60);
    // B starts below A so that the first tick settles on A. Raising B to 20 afterwards is what
    // starts the blend, and its different position, rotation and field of view make each blended
    // value visible.
    auto* b = Add("B", 5, {10, 0, 0}, 40);
    b->transform().SetEulerAngles({0, 90, 0});
    t.Tick();
    b->SetPriority(20);
    t.Tick(15);  // a quarter: ease-in-out is well behind the straight line
    // At a quarter of the time the eased fraction is 0.0625, so x is 0.625; a straight line would
    // already be at 2.5.
    EXPECT_NEAR(MainAt().x, 10.0f * 0.0625f, 1e-2f);
    t.Tick(15);  // the midpoint
    EXPECT_NEAR(MainAt().x, 5.0f, 1e-2f);
    // Halfway the easing meets the straight line: the field of view is midway between 60 and 40,
    // and the yaw midway between 0 and 90.
    EXPECT_NEAR(main->fieldOfView(), 50.0f, 1e-2f);
    EXPECT_NEAR(engine::math::Angle(main->transform().rotation(), engine::math::Euler({0, 45, 0})),
                0.0f, 0.1f);
    EXPECT_TRUE(CameraBrain::Of(t.engine()).IsBlending());
    // 15 + 15 + 30 ticks fill the whole second, so the values must now be B's own and the blend
    // must report itself finished.
    t.Tick(30);
    EXPECT_TRUE(Approximately(MainAt(), {10, 0, 0}));
    EXPECT_FLOAT_EQ(main->fieldOfView(), 40.0f);
    EXPECT_FALSE(CameraBrain::Of(t.engine()).IsBlending());
}

TEST_F(CameraBrainTest, ZeroBlendTimeCuts) {
    // Overrides the one second from SetUp, so the single tick after the raise has to land on B.
    main->SetDefaultBlend(0.0f);
    Add("A", 10, {0, 0, 0});
    auto* b = Add("B", 5, {10, 0, 0});
    t.Tick();
    b->SetPriority(20);
    t.Tick();
    EXPECT_TRUE(Approximately(MainAt(), {10, 0, 0}));
}

// Adds a player and a virtual camera that both follows and looks at it. Damping is off by default
// so that tests can expect exact positions after one tick.
class FollowTest : public CameraBrainTest {
protected:
    void SetUp() override {
        // Must run first: it creates the main camera that the inherited checks read.
        CameraBrainTest::SetUp();
        player = &t->CreateGameObject("Player")->transform();
        // Placed far from the player on purpose, so a position that matches the offset can't be
        // the starting one left untouched.
        vcam = Add("Follow", 10, {50, 50, 50});
        body = vcam->gameObject().AddComponent<FollowOffsetBody>();
        body->FollowOffset = {0, 5, -10};
        body->Damping = {0, 0, 0};
        vcam->SetFollow(player);
        vcam->SetLookAt(player);
    }
    engine::Transform* player = nullptr;
    VirtualCamera* vcam = nullptr;
    FollowOffsetBody* body = nullptr;
};

TEST_F(FollowTest, KeepsTheOffsetAndLooksAtTheTarget) {
    t.Tick();
    EXPECT_TRUE(Approximately(MainAt(), {0, 5, -10}));
    player->SetPosition({2, 0, 30});
    t.Tick();
    // Player (2, 0, 30) plus offset (0, 5, -10) gives (2, 5, 20). From there the player lies at
    // (0, -5, 10), which is the direction checked next.
    EXPECT_TRUE(Approximately(MainAt(), {2, 5, 20}));
    EXPECT_TRUE(Approximately(main->transform().forward(), glm::normalize(Vector3(0, -5, 10))));
    EXPECT_EQ(vcam->GetFollowOffsetBody(), body);
}

TEST_F(FollowTest, ChangingTheOffsetMovesTheCamera) {
    t.Tick();
    // Written straight into the field with no other call, so the body has to read its offset anew
    // on a later frame.
    body->FollowOffset = {0, 8, -16};
    t.Tick();
    EXPECT_TRUE(Approximately(MainAt(), {0, 8, -16}));
}

TEST_F(FollowTest, DampingClosesTheGapOverItsTimePerAxis) {
    // Only z is damped, so one move of the player shows a damped and an undamped axis side by
    // side.
    body->Damping = {0, 0, 1};
    t.Tick();  // made live: straight to the target
    // The camera's goal moves from (0, 5, -10) to (4, 5, 0), leaving a gap of 10 on z.
    player->SetPosition({4, 0, 10});
    t.Tick();
    EXPECT_NEAR(MainAt().x, 4.0f, 1e-4f) << "no damping on x";
    EXPECT_LT(MainAt().z, -9.0f) << "z barely started";
    t.Tick(59);  // one second in all
    // A damping time of 1 closes 99% of the gap in one second: 1% of 10 is left, so z ends near
    // -0.1 and not at 0.
    EXPECT_NEAR(MainAt().z, 0.0f - 10.0f * 0.01f, 1e-2f) << "99% of the gap after 1 s";
}

TEST_F(FollowTest, ClearedTargetsLeaveTheCameraWhereItStands) {
    t.Tick();
    // Moves the camera away from its first place before the targets are cleared, so staying put
    // can't be confused with going back to where it started.
    player->SetPosition({0, 0, 10});
    t.Tick();
    const Vector3 at = MainAt();
    const auto facing = main->transform().rotation();
    vcam->SetFollow(nullptr);
    vcam->SetLookAt(nullptr);
    EXPECT_EQ(vcam->follow(), nullptr);
    player->SetPosition({0, -30, 25});  // falling away
    // Half a second of frames gives any leftover pull towards the falling player time to show.
    t.Tick(30);
    EXPECT_TRUE(Approximately(MainAt(), at));
    EXPECT_LT(engine::math::Angle(main->transform().rotation(), facing), 0.1f);
}

TEST_F(FollowTest, DestroyedTargetActsLikeAClearedOne) {
    t.Tick();
    const Vector3 at = MainAt();
    // Neither target is cleared by hand. The virtual camera still refers to the destroyed player,
    // and has to hold its place over the following frames. The player pointer must not be used
    // after this.
    t->Destroy(player->gameObject());
    t.Tick(5);
    EXPECT_TRUE(Approximately(MainAt(), at));
}

TEST(CameraFromScene, AuthoredFieldsAreRead) {
    support::TestEngine t;
    // The authored values differ where it matters: the Camera has a field of view of 50 and the
    // virtual camera 35, so reading 35 from the main camera proves that the virtual one drives it.
    t->scenes().AddSceneData("Level", engine::Json::parse(R"({"objects": [
        {"name": "Player", "position": [0, 0, 7]},
        {"name": "Main Camera", "components": [
            {"type": "Camera", "_fieldOfView": 50, "_main": true, "_defaultBlend": 0.5}]},
        {"name": "SimpleCamera", "components": [
            {"type": "VirtualCamera", "_priority": 3, "_follow": {"path": "Player"},
             "_lookAt": {"path": "Player"}, "_fieldOfView": 35},
            {"type": "FollowOffsetBody", "FollowOffset": [0, 4, -8], "Damping": [0, 0, 0]}]}]})"));
    t->scenes().LoadFirstScene("Level");
    t.Tick(2);
    Camera* main = Camera::Main(t.engine());
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->defaultBlend(), 0.5f);
    EXPECT_FLOAT_EQ(main->fieldOfView(), 35.0f);
    // Player (0, 0, 7) plus offset (0, 4, -8).
    EXPECT_TRUE(Approximately(main->transform().position(), {0, 4, -1}));
    auto* vcam = t->Find("SimpleCamera")->GetComponent<VirtualCamera>();
    EXPECT_EQ(vcam->priority(), 3);
    // The authored path has to resolve to the very transform of the Player object, not merely to
    // an equal position.
    EXPECT_EQ(vcam->lookAt(), &t->Find("Player")->transform());
}

}  // namespace
