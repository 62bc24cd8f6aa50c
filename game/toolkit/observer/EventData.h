#pragma once

#include <vector>

namespace Orlix::OrlixToolKit::Runtime {

// One declared event: the consumers' handlers and the callback its producer raises it with.
template <class Handler>
struct EventData {
    std::vector<Handler> registredActions;
    Handler connectionCallBack;
};

}  // namespace Orlix::OrlixToolKit::Runtime
