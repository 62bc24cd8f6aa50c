#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine::detail {

// Fades the alpha of a colour and leaves its other channels to whoever else sets them: the
// colour is read back every frame and only its alpha replaced.
class AlphaTweenCore : public TweenCore {
public:
    AlphaTweenCore(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                   float duration);

protected:
    void Startup() override;
    void Apply(float t) override;

private:
    std::function<Color()> _getter;
    std::function<void(Color)> _setter;
    float _end;
    float _start;
};

}  // namespace engine::detail
