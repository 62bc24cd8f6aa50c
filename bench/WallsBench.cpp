// What the brick obstacles cost the simulation, on the real galleries.
//  - BM_CollapseFrame: one whole frame (physics and components) while the largest brick
//    obstacles come down: the brick figure (Gallery Figures) and a 100-brick emoji wall
//    (Gallery Emoji), from the moment the full-size character breaks them until a second
//    later. Read the median.
//  - BM_PhysicsStepUntouched: one physics step of the emoji gallery with its seven walls (700
//    resting bricks, inside the road modules' trigger volumes) shown, against the same road
//    with the walls switched off: the difference of the two rows is what untouched walls
//    cost. The counters tell what Bullet and the contact tracker still walk each step.
//  - BM_PhysicsStepUntouchedSideBySide: the same two worlds stepped in one loop, each step
//    timed on its own and the two taking turns to go first, so both meet the same machine:
//    its counters give the two medians and their difference in one row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/PrefsStore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/SceneManager.h"
#include "game/GameSetup.h"
#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/level/obstacles/plonko/Plonko.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::unique_ptr<engine::Engine> Open(const std::string& scene) {
    engine::EngineOptions options;
    options.assetsDir = SR_ASSETS_DIR;
    options.prefs = engine::PrefsStore::InMemory();
    auto e = std::make_unique<engine::Engine>(std::move(options));
    Game::StartGame(*e, scene);
    for (int i = 0; i < 5; ++i) e->Tick(Frame);
    return e;
}

bool Broken(engine::Engine& e) {
    if (auto* figure = e.FindObjectOfType<Obstacles::PlonkoObstacles::Plonko>())
        return figure->IsBroken();
    for (auto* wall : e.FindObjectsOfType<Obstacles::Brick_Wall::BrickWall>())
        if (wall->IsDestroyed()) return true;
    return false;
}

// The character at full size runs into the first obstacle; returns once it has broken.
bool RunIntoIt(engine::Engine& e) {
    engine::GameObject* player = e.Find("Player");
    if (!player) return false;
    player->GetComponent<Player::PlayerScaler>()->SetEnabled(false);
    player->transform().SetLocalScale(engine::Vector3(2.2f));
    player->GetComponent<Player::PlayerMovement>()->MoveForward();
    for (int i = 0; i < 600 && !Broken(e); ++i) e.Tick(Frame);
    return Broken(e);
}

void BM_CollapseFrame(benchmark::State& state, const char* scene) {
    std::unique_ptr<engine::Engine> e;
    int frames = 0;
    for (auto _ : state) {
        if (!e || frames >= 60) {
            state.PauseTiming();
            e = Open(scene);
            frames = 0;
            if (!RunIntoIt(*e)) {
                state.SkipWithError("the character did not break the obstacle");
                break;
            }
            state.ResumeTiming();
        }
        e->Tick(Frame);
        ++frames;
    }
}
BENCHMARK_CAPTURE(BM_CollapseFrame, figure, "Gallery Figures")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_CollapseFrame, emoji_wall, "Gallery Emoji")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The emoji gallery with its walls shown or switched off, stepped until all rests; returns
// how many bricks rest in its walls.
int Untouched(engine::Engine& e, bool walls) {
    int bodies = 0;
    for (auto* wall : e.FindObjectsOfType<Obstacles::Brick_Wall::BrickWall>(true)) {
        if (!walls) wall->gameObject().SetActive(false);
        if (walls && wall->gameObject().activeInHierarchy())
            bodies += static_cast<int>(wall->Bricks().size());
    }
    auto& physics = engine::PhysicsWorld::Of(e);
    for (int i = 0; i < 100; ++i) physics.FixedStep(engine::Time::FixedDeltaTime);
    return bodies;
}

void BM_PhysicsStepUntouched(benchmark::State& state) {
    auto e = Open("Gallery Emoji");
    const int bodies = Untouched(*e, state.range(0) != 0);
    auto& physics = engine::PhysicsWorld::Of(*e);
    for (auto _ : state) physics.FixedStep(engine::Time::FixedDeltaTime);
    state.counters["resting_bricks"] = bodies;
    // Resting bricks are held out of Bullet's own loops: only the other bodies are stepped,
    // and neither the bricks nor their pairs with the triggers are walked.
    state.counters["stepped_bodies"] = physics.steppedBodyCount();
    const auto load = physics.stepLoad();
    state.counters["objects"] = load.objects;
    state.counters["pairs"] = load.pairs;
    state.counters["contacts"] = load.contacts;
}
// Repeated as the command line asks (--benchmark_repetitions), so the pair of rows can be
// read with as many runs as the machine's noise needs.
BENCHMARK(BM_PhysicsStepUntouched)
    ->ArgName("walls")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_PhysicsStepUntouchedSideBySide(benchmark::State& state) {
    auto withWalls = Open("Gallery Emoji");
    auto withoutWalls = Open("Gallery Emoji");
    const int bodies = Untouched(*withWalls, true);
    Untouched(*withoutWalls, false);
    engine::PhysicsWorld* worlds[2] = {&engine::PhysicsWorld::Of(*withWalls),
                                       &engine::PhysicsWorld::Of(*withoutWalls)};
    std::vector<double> times[2];
    int turn = 0;
    for (auto _ : state) {
        turn ^= 1;
        for (int i : {turn, 1 - turn}) {
            const auto start = std::chrono::steady_clock::now();
            worlds[i]->FixedStep(engine::Time::FixedDeltaTime);
            times[i].push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                    .count());
        }
    }
    const double with = Median(times[0]);
    const double without = Median(times[1]);
    state.counters["with_walls_us"] = with;
    state.counters["without_walls_us"] = without;
    state.counters["walls_cost_us"] = with - without;
    state.counters["resting_bricks"] = bodies;
}
BENCHMARK(BM_PhysicsStepUntouchedSideBySide)
    ->Unit(benchmark::kMicrosecond)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
