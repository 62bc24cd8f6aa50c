/*
 * Answers banner requests with a log line and nothing else, which keeps the calls visible in the
 * log.
 */
#include "game/toolkit/mediation/DravelInit.h"

#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

void DravelInit::ShowBanner() {
    OrlixGamesLoger::DebugLog("[Dravel] show Banner");
}

void DravelInit::HideBanner() {
    OrlixGamesLoger::DebugLog("[Dravel] Hide Banner");
}

}  // namespace Orlix::OrlixToolKit::Runtime
