#pragma once

#include <deque>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/runtime/Engine.h"
#include "engine/core/Object.h"

namespace Helpers {

// Keyed first-in-first-out pools of components: what a caller hands back under a key is
// what the next request under that key gets, oldest first.
template <class T>
class PoolSystem : public engine::Component {
public:
    // The oldest pooled instance under `key`, taken out of its pool; none when the pool is
    // empty or unknown. Instances destroyed while pooled (a scene going away) are dropped.
    T* GetIntanceFromPool(const std::string& key) {
        auto it = _pool.find(key);
        if (it == _pool.end()) return nullptr;
        while (!it->second.empty()) {
            engine::Ref<T> oldest = it->second.front();
            it->second.pop_front();
            if (oldest) return oldest.Get();
        }
        return nullptr;
    }

    // A new copy of `original`, made by the engine.
    T* CreateInstance(const T& original) { return engine().Instantiate(original); }

    void ReturnInstanceToPool(const std::string& key, T* instance) {
        if (instance) _pool[key].push_back(engine::Ref<T>(instance));
    }

    // How many instances wait under `key`.
    int PooledCount(const std::string& key) const {
        auto it = _pool.find(key);
        if (it == _pool.end()) return 0;
        int count = 0;
        for (const auto& ref : it->second) count += ref ? 1 : 0;
        return count;
    }

private:
    std::map<std::string, std::deque<engine::Ref<T>>> _pool;
};

}  // namespace Helpers
