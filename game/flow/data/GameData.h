#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/flow/data/ShopItem.h"

namespace Data {

// Everything the player has achieved: the level to play, the running level number, the gem
// balance, the sound switch and the skin and hat records.
class GameData {
public:
    explicit GameData(std::string initialLevel);

    // Raised by ChangeGemsCount with the new balance; never saved.
    engine::Event<int> GemsCountChanged;

    std::string Level;
    int LevelNumber = 1;
    int GemsCount = 0;
    bool Sound = true;
    ShopItem Skin;
    ShopItem Hat;

    // Adds `value` to the balance (a negative value pays) and announces the new balance.
    void ChangeGemsCount(int value);
    int GetGemsCount() const { return GemsCount; }
};

}  // namespace Data
