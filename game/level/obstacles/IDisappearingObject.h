#pragma once

namespace Obstacles {

// Marks an obstacle piece that the finish may hide once the player has crossed it, so the
// celebration is not seen through walls, spikes or tracks standing near the line.
class IDisappearingObject {
public:
    virtual ~IDisappearingObject() = default;
};

}  // namespace Obstacles
