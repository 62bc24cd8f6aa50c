#pragma once

#include <string>

#include "game/flow/data/GameData.h"

namespace Data {

// The whole saved progress of the player, stored as one JSON text.
class PlayerProgress {
public:
    explicit PlayerProgress(std::string initialLevel) : GameData(std::move(initialLevel)) {}

    ::Data::GameData GameData;
};

}  // namespace Data
