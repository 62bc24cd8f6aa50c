/*
 * Keeps three sliders, a swatch and a stored colour in step through a remembered HSV triple. A
 * colour set from code is turned into HSV and pushed to the sliders; a slider move is read back
 * into HSV and turned into a colour. Both ways end in ShowColor and notify only on a real change.
 * Awake links the sliders, so they must be assigned before it runs.
 */
#include "engine/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

ENGINE_REGISTER_COMPONENT(engine::ui::ColorPicker)

namespace engine::ui {

namespace {
float Channel(float c) {
    // NaN would pass through std::clamp unchanged, so non-finite input becomes 0 first; that
    // includes infinity.
    return std::isfinite(c) ? std::clamp(c, 0.0f, 1.0f) : 0.0f;
}
}  // namespace

ColorPicker::Hsv ColorPicker::ToHsv(const Color& color) {
    const float r = Channel(color.r), g = Channel(color.g), b = Channel(color.b);
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float delta = max - min;
    Hsv hsv;
    hsv.v = max;
    hsv.s = max > 0 ? delta / max : 0;
    // Greys and black have no hue: h stays 0, and the divisions by delta below are avoided.
    if (delta <= 0) return hsv;
    float h;
    // Hue is counted in sixths of the wheel: red at 0, green at 2, blue at 4. For (1, 0, 0.5) this
    // gives -0.5, then -0.083, which wraps to 0.917.
    if (max == r)
        h = (g - b) / delta;
    else if (max == g)
        h = 2 + (b - r) / delta;
    else
        h = 4 + (r - g) / delta;
    h /= 6;
    if (h < 0) h += 1;
    hsv.h = h;
    return hsv;
}

Color ColorPicker::FromHsv(const Hsv& hsv, float alpha) {
    // Hue 1 is the same red as hue 0, so it is folded back and the sector stays within 0..5.
    const float h = Channel(hsv.h) >= 1 ? 0 : Channel(hsv.h);
    const float s = Channel(hsv.s), v = Channel(hsv.v);
    const float sector = h * 6;
    const int i = static_cast<int>(std::floor(sector)) % 6;
    const float f = sector - std::floor(sector);
    // The three levels the channels take besides v. With h 0.5 and s and v at 1, the sector is 3
    // and f is 0, so p is 0 and q is 1: the result is (0, 1, 1), cyan.
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

void ColorPicker::Reflect(Reflector& r) {
    r.Field("_hue", _hue);
    r.Field("_saturation", _saturation);
    r.Field("_value", _value);
    r.Field("_preview", _preview);
    r.Field("_saturationTrack", _saturationTrack);
    r.Field("_valueTrack", _valueTrack);
    r.Field("_color", _color);
    r.Field("_onValueChanged", _onValueChanged);
}

void ColorPicker::SetSliders(Slider* hue, Slider* saturation, Slider* value) {
    _hue = hue;
    _saturation = saturation;
    _value = value;
}

void ColorPicker::SetPreview(Image* preview) {
    _preview = preview;
}

void ColorPicker::Awake() {
    // The HSV triple is not among the reflected fields, so it is derived from the colour before
    // the sliders are set from it.
    _hsv = ToHsv(_color);
    for (Slider* slider : {_hue.Get(), _saturation.Get(), _value.Get()}) {
        if (!slider) continue;
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        slider->onValueChanged().AddListener(this, &ColorPicker::OnSlider);
    }
    ShowSliders();
    ShowColor();
}

void ColorPicker::OnDestroy() {
    for (Slider* slider : {_hue.Get(), _saturation.Get(), _value.Get()})
        if (slider) slider->onValueChanged().RemoveListener(this, &ColorPicker::OnSlider);
}

void ColorPicker::Set(const Color& color, bool notify) {
    const Color clean{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    const Hsv hsv = ToHsv(clean);
    // Keep the remembered hue (and saturation) where the new colour does not say.
    if (hsv.v > 0 && hsv.s > 0) _hsv.h = hsv.h;
    if (hsv.v > 0) _hsv.s = hsv.s;
    _hsv.v = hsv.v;
    const bool changed = !(clean == _color);
    _color = clean;
    // Refreshed even when the colour is equal, since a slider may stand elsewhere.
    ShowSliders();
    ShowColor();
    if (notify && changed) _onValueChanged.Invoke(_color);
}

void ColorPicker::OnSlider(float) {
    // ShowSliders writes the sliders one by one; reacting in between would mix new and old
    // positions.
    if (_syncing) return;
    // The sliders are read directly, whichever one moved; a missing one leaves its component as
    // remembered.
    if (_hue) _hsv.h = _hue->value();
    if (_saturation) _hsv.s = _saturation->value();
    if (_value) _hsv.v = _value->value();
    const Color next = FromHsv(_hsv, _color.a);
    const bool changed = !(next == _color);
    _color = next;
    ShowColor();
    if (changed) _onValueChanged.Invoke(_color);
}

void ColorPicker::ShowSliders() {
    _syncing = true;
    if (_hue) _hue->SetValueWithoutNotify(_hsv.h);
    if (_saturation) _saturation->SetValueWithoutNotify(_hsv.s);
    if (_value) _value->SetValueWithoutNotify(_hsv.v);
    _syncing = false;
}

void ColorPicker::ShowColor() {
    // The saturation tint uses a brightness of at least 0.35, as at 0 it would be black whatever
    // the hue.
    if (_preview) _preview->SetColor(_color);
    // Each track ends in the colour its slider would give at the far end.
    if (_saturationTrack) _saturationTrack->SetColor(FromHsv({_hsv.h, 1, std::max(_hsv.v, 0.35f)}));
    if (_valueTrack) _valueTrack->SetColor(FromHsv({_hsv.h, _hsv.s, 1}));
}

}  // namespace engine::ui
