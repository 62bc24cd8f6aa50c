#pragma once

namespace Obstacles {

// Marks an obstacle piece that the finish may hide when it stands in the way of the
// finish view.
class IDisappearingObject {
public:
    virtual ~IDisappearingObject() = default;
};

}  // namespace Obstacles
