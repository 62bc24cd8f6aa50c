#pragma once

#include <string>
#include <utility>

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture (or a plain coloured box when it has no sprite). A filled image shows only the
// part given by fillAmount, growing from the side or corner named by fillOrigin:
//   Horizontal   0 left, 1 right;
//   Vertical     0 bottom, 1 top;
//   Radial90     0 lower-left, 1 upper-left, 2 upper-right, 3 lower-right corner;
//   Radial180/360  0 bottom, 1 left, 2 top, 3 right edge;
// the radial ones sweep clockwise unless fillClockwise is off.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // The sprite's name in the renderer's sprite set; empty draws the colour alone.
    const std::string& sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    Type type() const { return _type; }
    void SetType(Type type) { _type = type; }
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Between 0 (nothing shown) and 1 (all of it); clamped.
    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool fillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    void Reflect(Reflector& r) override;

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _preserveAspect = false;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES(engine::ui::Image::Type, "Simple", "Filled");
ENGINE_ENUM_NAMES(engine::ui::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180",
                  "Radial360");
