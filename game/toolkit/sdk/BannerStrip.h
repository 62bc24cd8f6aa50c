#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The banner the local mediation service shows: a strip across the bottom centre of the
// screen, on its background colour, above the game's screens.
class BannerStrip : public engine::Component {
public:
    static constexpr int SortOrder = 900;
    static constexpr float Height = 170.0f;

    void Build(engine::Color background);
    engine::Color background() const { return _background; }

private:
    engine::Color _background{0, 0, 0, 1};
    bool _built = false;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
