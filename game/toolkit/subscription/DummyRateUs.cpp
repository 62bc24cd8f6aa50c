/*
 * Answers a rate-us request with a log line and shows no prompt.
 */
#include "game/toolkit/subscription/DummyRateUs.h"

#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

void DummyRateUs::ShowRateUS() {
    OrlixGamesLoger::DebugLog("Tried to show Rate us via dummy");
}

}  // namespace Orlix::OrlixToolKit::Runtime
