/*
 * Owns the tweens of one engine and plays them once per frame from PostUpdate. Step advances the
 * tweens by the clock they chose, then drops those that ended or moved into a sequence.
 */
#include "engine/tween/TweenManager.h"

#include <utility>

#include "engine/runtime/Engine.h"

namespace engine {

TweenManager::TweenManager(Engine& engine) : _engine(engine) {}

TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Of(Engine& engine) {
    if (auto* manager = engine.GetSystem<TweenManager>()) return *manager;
    return engine.AddSystem(std::make_unique<TweenManager>(engine));
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

int TweenManager::Kill(const Object& target, bool complete) {
    int killed = 0;
    // By index: completing a tween may start others, which lands them at the back.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        // A shared copy, because a callback that adds a tween may reallocate the vector during the
        // call.
        std::shared_ptr<detail::TweenCore> tween = _tweens[i];
        if (!tween->active() || tween->inSequence() || !tween->HasTarget(target)) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

void TweenManager::PostUpdate() {
    const Time& time = _engine.time();
    Step(time.deltaTime, time.unscaledDeltaTime);
}

void TweenManager::Step(float deltaTime, float unscaledDeltaTime) {
    // Fixed before the loop, so tweens added by callbacks wait for the next step. Nothing is
    // erased until the loop is over, which keeps the indexes valid.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = _tweens[i].get();
        if (!tween->active() || tween->inSequence()) continue;
        tween->Advance(tween->unscaled() ? unscaledDeltaTime : deltaTime);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenCore>& tween) {
        return !tween->active() || tween->inSequence();
    });
}

}  // namespace engine
