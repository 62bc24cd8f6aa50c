/*
 * Applies a change to the gem balance first, then tells subscribers the new total.
 */
#include "game/flow/data/GameData.h"

namespace Data {

GameData::GameData(std::string initialLevel) : Level(std::move(initialLevel)) {}

void GameData::ChangeGemsCount(int value) {
    GemsCount += value;
    if (GemsCountChanged.HasSubscribers()) GemsCountChanged.Invoke(GemsCount);
}

}  // namespace Data
