#pragma once

#include "engine/core/Component.h"

namespace Infrastructure {

// Sends a start from any other scene to the start scene, once per run.
class GameRunner : public engine::Component {
public:
    void Start() override;
    static bool IsLoaded() { return _isLoaded; }
    // The flag lives for the whole process; tests that run several games in one process
    // put it back between them.
    static void ResetForTests() { _isLoaded = false; }

private:
    static inline bool _isLoaded = false;
};

}  // namespace Infrastructure
