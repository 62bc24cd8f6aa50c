#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// The member names are the text of the game-loop events.
enum class GameLoopEnum {
    Start = 0,
    Win = 1,
    Fail = 2,
    Init = 3,
    SubscriptionClosed = 4,
    SubscriptionShow = 5,
};

}  // namespace Orlix::OrlixToolKit::Runtime
