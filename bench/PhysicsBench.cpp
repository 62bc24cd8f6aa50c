// Cost of one physics step in a level-sized world: a road of 20 static modules, 40 trigger
// volumes across it, 600 kinematic bricks in 12 walls along its edges, 60 dynamic boxes and
// balls on it and a character capsule running through them. The same bodies also stand in
// a bare Bullet world set up the same way, stepped side by side, so the cost of our layer
// (syncing transforms, reading contacts, delivering callbacks) shows as a ratio. The
// benchmark argument is how many copies of the level stand side by side (the character
// runs through the first), so the ratio's growth with the world's size shows too. Both
// worlds make the same activation choices: the bricks, kinematic and never moved, sleep
// after the first step. PhysicsStep/Walls steps the level with and without its walls side by
// side: the difference is what untouched walls cost.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/PrefsStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::Vector3;
using Clock = std::chrono::steady_clock;

// Both worlds advance by this same amount each step, and the bare world's damping is derived from
// it too.
constexpr float Step = engine::Time::FixedDeltaTime;
constexpr float RunSpeed = 8.0f;
constexpr int StepsPerRun = 400;  // then everything goes back to where it started
// Run before any timing. The bricks of the bare world are put to sleep at the end of its first
// step, so the timed steps all start with them asleep.
constexpr int WarmUpSteps = 50;

// --- The level, as data both worlds are built from ----------------------------------------

struct Block {
    // The centre of the block. For a brick it is relative to its wall's origin, and for the other
    // blocks it is in world space.
    Vector3 position;
    // Full side lengths, not Bullet's half extents.
    Vector3 size;
};
struct Ball {
    Vector3 position;
    float radius;
};

// One copy's road runs along z from 0 to 290 with its top at y = 0, so everything else is placed
// by its height above zero. The same numbers feed both worlds; a change here keeps them
// comparable, while a change in only one of the builders does not.
struct Level {
    std::vector<Block> road, triggers, bricks, boxes;
    std::vector<Ball> balls;
    std::vector<Vector3> wallOrigins;  // the bricks of wall w are bricks[w * 50, w * 50 + 50)
    Vector3 characterStart{0, 0, 2};

    explicit Level(int copies) {
        for (int copy = 0; copy < copies; ++copy) {
            // The road is 6 wide, so copies 12 apart leave a gap of 6 between neighbouring roads.
            const float dx = 12.0f * static_cast<float>(copy);
            // Centres 14.5 apart and modules 14.5 long make them meet end to end: module 0 covers
            // z from 0 to 14.5, module 1 from 14.5 to 29.
            for (int i = 0; i < 20; ++i)
                road.push_back({{dx, -0.5f, 7.25f + 14.5f * i}, {6, 1, 14.5f}});
            for (int i = 0; i < 40; ++i) triggers.push_back({{dx, 1.5f, 5 + 7.0f * i}, {4, 3, 1}});
            // Walls alternate sides, even ones at x = -2.6 and odd ones at 2.6. Each is 5 rows by
            // 10 columns, and the 50 bricks must be pushed together in wall order, because both
            // builders find them as w * 50 + i.
            for (int w = 0; w < 12; ++w) {
                Vector3 origin{dx + (w % 2 ? 2.6f : -2.6f), 0, 20 + 22.0f * w};
                wallOrigins.push_back(origin);
                for (int row = 0; row < 5; ++row)
                    for (int col = 0; col < 10; ++col)
                        bricks.push_back(
                            {{0, 0.15f + 0.3f * row, 0.5f * col}, {0.25f, 0.3f, 0.5f}});
            }
            // Boxes cycle through x = -1, -0.3, 0.4 and 1.1, and each ball takes the mirrored x, 4
            // further along z. The heights 0.25 and 0.3 are half a box and one radius, so the
            // bodies start resting on the road instead of falling to it.
            for (int i = 0; i < 30; ++i) {
                const float x = -1.0f + 0.7f * (i % 4);
                boxes.push_back({{dx + x, 0.25f, 12 + 9.0f * i}, {0.5f, 0.5f, 0.5f}});
                balls.push_back({{dx - x, 0.3f, 16 + 9.0f * i}, 0.3f});
            }
        }
    }
};

// Levels are built once for each number of copies and kept until the program ends. References into
// a std::map survive later insertions, so a caller may hold on to the result.
const Level& TheLevel(int copies) {
    static std::map<int, Level> levels;
    auto it = levels.find(copies);
    if (it == levels.end()) it = levels.emplace(copies, Level(copies)).first;
    return it->second;
}

// Damping of an angular drag of 0.05, as the engine's bodies get by default.
float DefaultAngularDamping() {
    // Bullet multiplies the spin by (1 - damping)^Step in each step. With this value that factor
    // is exactly 1 / (1 + 0.05 * Step): for a step of 0.02 s the damping is about 0.0488 and a
    // step divides the spin by 1.001.
    return 1.0f - std::pow(1.0f + 0.05f * Step, -1.0f / Step);
}
// Bullet multiplies the frictions of the two touching bodies, so a pair of these gives 0.7746 *
// 0.7746, about 0.6.
constexpr float Friction = 0.7746f;

// --- The engine's world -------------------------------------------------------------------

class EngineLevel {
public:
    // With walls false, neither the wall objects nor their bricks are made; the rest of the level
    // is the same, which is what lets BM_Walls subtract one world from the other.
    explicit EngineLevel(int copies, bool walls = true) : _copies(copies) {
        engine::EngineOptions options;
        options.assetsDir = SR_ASSETS_DIR;
        options.prefs = engine::PrefsStore::InMemory();
        _engine = std::make_unique<engine::Engine>(std::move(options));
        _world = &engine::PhysicsWorld::Of(*_engine);
        const Level& level = TheLevel(copies);
        for (const Block& b : level.road) Box(Make("Road", b.position), b.size, false);
        for (const Block& b : level.triggers) Box(Make("Trigger", b.position), b.size, true);
        for (std::size_t w = 0; walls && w < level.wallOrigins.size(); ++w) {
            engine::GameObject* wall = Make("Wall", level.wallOrigins[w]);
            for (int i = 0; i < 50; ++i) {
                const Block& b = level.bricks[w * 50 + i];
                // The brick is a child of its wall, so its level data serves unchanged as a local
                // position. BareLevel has no parents and adds the wall's origin itself.
                engine::GameObject* brick = Make("Brick", b.position, &wall->transform());
                Box(brick, b.size, false);
                brick->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
            }
        }
        for (const Block& b : level.boxes) {
            engine::GameObject* go = Make("Crate", b.position);
            Box(go, b.size, false);
            _loose.push_back({go->AddComponent<engine::Rigidbody>(), b.position});
        }
        for (const Ball& b : level.balls) {
            engine::GameObject* go = Make("Ball", b.position);
            go->AddComponent<engine::SphereCollider>()->SetRadius(b.radius);
            _loose.push_back({go->AddComponent<engine::Rigidbody>(), b.position});
        }
        engine::GameObject* character = Make("Character", level.characterStart);
        // The object's own position is at the character's feet and the capsule's centre 1 above
        // it. The bare body has its origin at the centre, hence the extra (0, 1, 0) in BareLevel.
        character->AddComponent<engine::CapsuleCollider>()->SetCenter({0, 1, 0});
        _character = character->AddComponent<engine::Rigidbody>();
        _character->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
    }

    // Only the sideways and forward speeds are overwritten; the vertical speed is kept, so gravity
    // and contacts still act on the character.
    void StepOnce() {
        // What the character's movement does in its FixedUpdate.
        _character->SetVelocity({0, _character->velocity().y, RunSpeed});
        _world->FixedStep(Step);
    }
    // Only the loose bodies and the character go back. The bricks have not moved, and touching
    // them could undo their rest.
    void Reset() {
        for (auto& [body, start] : _loose) Place(*body, start);
        Place(*_character, TheLevel(_copies).characterStart);
    }
    void SyncOnly() { _world->SyncTransforms(); }
    const engine::PhysicsWorld& world() const { return *_world; }

private:
    struct Loose {
        engine::Rigidbody* body;
        Vector3 start;
    };

    engine::GameObject* Make(const char* name, Vector3 position,
                             engine::Transform* parent = nullptr) {
        engine::GameObject* go = _engine->CreateGameObject(name, parent);
        go->transform().SetLocalPosition(position);
        return go;
    }
    static void Box(engine::GameObject* go, Vector3 size, bool trigger) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
    }
    // The speeds are cleared along with the pose, or a body would carry on from its start with the
    // motion it had gathered.
    static void Place(engine::Rigidbody& body, Vector3 position) {
        body.transform().SetPosition(position);
        body.transform().SetRotation(engine::math::Identity());
        body.SetVelocity(Vector3(0));
        body.SetAngularVelocity(Vector3(0));
    }

    int _copies;
    std::unique_ptr<engine::Engine> _engine;
    // Points into _engine, as do the body pointers below, so none of them may be used after it is
    // gone.
    engine::PhysicsWorld* _world = nullptr;
    engine::Rigidbody* _character = nullptr;
    std::vector<Loose> _loose;
};

// --- The same bodies in Bullet alone ------------------------------------------------------

class BareLevel {
public:
    explicit BareLevel(int copies) : _copies(copies) {
        // Bullet's own default is -10. Setting it before the bodies are added gives each one this
        // gravity as it joins the world.
        _world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects only, so the sleeping road, triggers
        // and bricks are passed over.
        _world.setForceUpdateAllAabbs(false);
        const Level& level = TheLevel(copies);
        for (const Block& b : level.road) Static(BoxShape(b.size), b.position, false);
        for (const Block& b : level.triggers) Static(BoxShape(b.size), b.position, true);
        for (std::size_t w = 0; w < level.wallOrigins.size(); ++w)
            for (int i = 0; i < 50; ++i) {
                const Block& b = level.bricks[w * 50 + i];
                btRigidBody* brick = Body(BoxShape(b.size), level.wallOrigins[w] + b.position, 0);
                // A mass of 0 makes Bullet mark the body static, so that flag is swapped for the
                // kinematic one. This must come before addRigidBody, which puts a static body to
                // sleep at once and leaves it out of the list of non-static bodies.
                brick->setCollisionFlags(
                    (brick->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT);
                _world.addRigidBody(brick);
                _bricks.push_back(brick);
            }
        for (const Block& b : level.boxes) Loose(BoxShape(b.size), b.position);
        for (const Ball& b : level.balls) {
            // A unit sphere scaled by the radius: 1 * 0.3 gives a ball of radius 0.3.
            auto sphere = std::make_unique<btSphereShape>(1.0f);
            sphere->setLocalScaling(btVector3(b.radius, b.radius, b.radius));
            Loose(Keep(std::move(sphere)), b.position);
        }
        // The scaling gives a radius of 0.5 and a straight part of length 1, 2 in all. Centred at
        // y = 1, the capsule just touches the road.
        auto capsule = std::make_unique<btCapsuleShape>(1.0f, 1.0f);
        capsule->setLocalScaling(btVector3(0.5f, 1.0f, 0.5f));
        _character = Body(Keep(std::move(capsule)), level.characterStart + Vector3(0, 1, 0), 1);
        // Stops contacts from turning the body, the counterpart of FreezeRotation in EngineLevel.
        _character->setAngularFactor(0);
        _world.addRigidBody(_character);
    }
    // The objects and shapes are declared after _world and so are destroyed before it; without
    // this loop the world would be torn down holding pointers to freed objects. Walking from the
    // end keeps the index valid while the array shrinks.
    ~BareLevel() {
        for (int i = _world.getNumCollisionObjects() - 1; i >= 0; --i)
            _world.removeCollisionObject(_world.getCollisionObjectArray()[i]);
    }

    void StepOnce() {
        btVector3 v = _character->getLinearVelocity();
        _character->setLinearVelocity(btVector3(0, v.y(), RunSpeed));
        // Setting a velocity does not wake a Bullet body, and a sleeping one would not be moved.
        _character->activate(true);
        // With 0 substeps Bullet takes a single step of exactly the time given, with no remainder
        // carried over and no interpolation.
        _world.stepSimulation(Step, 0, Step);
        // The engine's choice for kinematic pieces: once a step has seen one at rest, it
        // sleeps until it is moved.
        if (!_bricksAsleep) {
            // Done once, behind the flag, so that later timed steps do not include a walk over
            // every brick.
            for (btRigidBody* brick : _bricks) brick->setActivationState(ISLAND_SLEEPING);
            _bricksAsleep = true;
        }
    }
    void Reset() {
        for (auto& [body, start] : _loose) Place(*body, start);
        Place(*_character, TheLevel(_copies).characterStart + Vector3(0, 1, 0));
    }

private:
    // Bullet bodies do not own their shapes, so they are kept here. The returned pointer stays
    // good when the vector grows, since only the unique_ptr moves.
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> shape) {
        _shapes.push_back(std::move(shape));
        return _shapes.back().get();
    }
    // A unit cube scaled to the full size. Each call makes a shape of its own, even for equal
    // sizes.
    btCollisionShape* BoxShape(Vector3 size) {
        auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        box->setLocalScaling(btVector3(size.x, size.y, size.z));
        // A quarter of the thinnest side, at most 0.04. A brick's 0.25 would give 0.0625 and is
        // capped; only sides under 0.16 get less.
        box->setMargin(std::min(0.04f, 0.25f * std::min({size.x, size.y, size.z})));
        return Keep(std::move(box));
    }
    void Static(btCollisionShape* shape, Vector3 position, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(At(position));
        object->setFriction(Friction);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        // Contacts are still found, but they push nothing, so bodies pass through.
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        // Static objects are masked against each other, so the road and the triggers standing on
        // it form no pairs.
        _world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        object->forceActivationState(ISLAND_SLEEPING);
        _objects.push_back(std::move(object));
    }
    // Makes and keeps the body but leaves adding it to the world to the caller, because the
    // bricks' flags and the character's angular factor are set first. A mass of 0 leaves the
    // inertia at zero.
    btRigidBody* Body(btCollisionShape* shape, Vector3 position, float mass) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_friction = Friction;
        info.m_startWorldTransform = At(position);
        auto body = std::make_unique<btRigidBody>(info);
        body->setDamping(0, DefaultAngularDamping());
        // Taken before the move, which leaves body empty.
        btRigidBody* raw = body.get();
        _objects.push_back(std::move(body));
        return raw;
    }
    void Loose(btCollisionShape* shape, Vector3 position) {
        btRigidBody* body = Body(shape, position, 1);
        _world.addRigidBody(body);
        _loose.push_back({body, position});
    }
    static btTransform At(Vector3 p) {
        return btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    }
    static void Place(btRigidBody& body, Vector3 position) {
        body.setWorldTransform(At(position));
        // Bullet stores this pose apart from the world transform, so both are set, or the old
        // place would linger in it.
        body.setInterpolationWorldTransform(At(position));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // The body may have fallen asleep during the run and must be awake to settle again.
        body.activate(true);
    }

    int _copies;
    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    // Declared after the four parts it is given, so it is built after them and destroyed before
    // them.
    btDiscreteDynamicsWorld _world{&_dispatcher, &_broadphase, &_solver, &_configuration};
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::vector<std::unique_ptr<btCollisionObject>> _objects;
    struct LooseBody {
        btRigidBody* body;
        Vector3 start;
    };
    std::vector<LooseBody> _loose;
    std::vector<btRigidBody*> _bricks;
    bool _bricksAsleep = false;
    btRigidBody* _character = nullptr;
};

// --- Timing -------------------------------------------------------------------------------

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

template <class World>
double TimedStep(World& world) {
    const auto start = Clock::now();
    world.StepOnce();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

template <class World>
void WarmUp(World& world) {
    for (int i = 0; i < WarmUpSteps; ++i) world.StepOnce();
}

template <class World>
void BM_OneStep(benchmark::State& state) {
    // Building and warming up happen outside the benchmark loop and are not timed.
    World world(static_cast<int>(state.range(0)));
    WarmUp(world);
    std::vector<double> times;
    int step = 0;
    for (auto _ : state) {
        // The first reset comes before step 400, so the first run is 50 warm-up steps and 399
        // timed ones; later runs are 400 steps each.
        if (++step % StepsPerRun == 0) {
            // Keeps the reset out of the time the library reports; the median leaves it out
            // anyway, as TimedStep covers only the step.
            state.PauseTiming();
            world.Reset();
            state.ResumeTiming();
        }
        times.push_back(TimedStep(world));
    }
    state.counters["median_us"] = Median(times);
}

// Both worlds in one loop, each step timed on its own, so that they meet the same machine
// conditions; the ratio is of the medians.
void BM_SideBySide(benchmark::State& state) {
    const int copies = static_cast<int>(state.range(0));
    EngineLevel ours(copies);
    BareLevel bare(copies);
    WarmUp(ours);
    WarmUp(bare);
    std::vector<double> oursTimes, bareTimes;
    int step = 0;
    for (auto _ : state) {
        // No pause is needed here: the counters come from TimedStep alone. The library's own time
        // for this benchmark covers both worlds and the resets, so read the counters instead.
        if (++step % StepsPerRun == 0) {
            ours.Reset();
            bare.Reset();
        }
        oursTimes.push_back(TimedStep(ours));
        bareTimes.push_back(TimedStep(bare));
    }
    const double oursMedian = Median(oursTimes);
    const double bareMedian = Median(bareTimes);
    state.counters["engine_median_us"] = oursMedian;
    state.counters["bare_median_us"] = bareMedian;
    state.counters["ratio"] = bareMedian > 0 ? oursMedian / bareMedian : 0;
}

// The level with its walls and without them, in one loop as above: the difference of the
// medians is what the untouched bricks cost a step.
void BM_Walls(benchmark::State& state) {
    // Both worlds get the same loose bodies and the same resets, so they differ only in the walls.
    const int copies = static_cast<int>(state.range(0));
    EngineLevel with(copies, true);
    EngineLevel without(copies, false);
    WarmUp(with);
    WarmUp(without);
    std::vector<double> withTimes, withoutTimes;
    int step = 0;
    for (auto _ : state) {
        if (++step % StepsPerRun == 0) {
            with.Reset();
            without.Reset();
        }
        withTimes.push_back(TimedStep(with));
        withoutTimes.push_back(TimedStep(without));
    }
    const double withMedian = Median(withTimes);
    const double withoutMedian = Median(withoutTimes);
    state.counters["with_walls_us"] = withMedian;
    state.counters["without_walls_us"] = withoutMedian;
    // A difference of two measured medians, so noise can push a small cost below zero.
    state.counters["walls_cost_us"] = withMedian - withoutMedian;
    // What the resting bricks add to Bullet's walks: nothing, if they are held out of them.
    state.counters["extra_objects"] =
        with.world().stepLoad().objects - without.world().stepLoad().objects;
    state.counters["extra_pairs"] =
        with.world().stepLoad().pairs - without.world().stepLoad().pairs;
}
BENCHMARK(BM_Walls)->Name("PhysicsStep/Walls")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// The sync alone (nothing moved, caches warm): what checking every transform costs.
void BM_SyncOnly(benchmark::State& state) {
    EngineLevel world(static_cast<int>(state.range(0)));
    WarmUp(world);
    // There is no median here; the result is the library's own time per call.
    for (auto _ : state) world.SyncOnly();
}
BENCHMARK(BM_SyncOnly)->Name("PhysicsStep/SyncOnly")->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Argument 4 means 2,400 bricks and 240 loose bodies, but still one character.
BENCHMARK(BM_OneStep<EngineLevel>)
    ->Name("PhysicsStep/Engine")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneStep<BareLevel>)
    ->Name("PhysicsStep/BareBullet")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SideBySide)
    ->Name("PhysicsStep/SideBySide")
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
