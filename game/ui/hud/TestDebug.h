#pragma once

#include "engine/core/Component.h"

// A marker the HUD exposes for developer builds; it has no behaviour of its own.
class TestDebug : public engine::Component {};
