#pragma once

namespace Orlix::OrlixToolKit::Runtime {

// The member names are the text of the named events, spelled as the events are named.
enum class AdActionsEnum {
    Undefined = 0,
    Clicked = 1,
    Shown = 2,
    Failed = 3,
    RewardRecieved = 4,
    Request = 5,
    Loaded = 6,
    Hiden = 7,
};

}  // namespace Orlix::OrlixToolKit::Runtime
