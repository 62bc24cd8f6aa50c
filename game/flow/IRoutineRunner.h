#pragma once

#include "engine/core/Routine.h"

namespace Infrastructure {

// Runs routines on an object that outlives the caller (scene loads keep going while the
// scene that asked for them is replaced).
class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
};

}  // namespace Infrastructure
