#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Level {

// Runs the outcome of a level. Its static event comes first when an end screen is shown.
class LevelController : public engine::Component {
public:
    static inline engine::Event<> ScreenShown;
};

}  // namespace Level
