#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Image;
class Slider;

// Picks a colour with three sliders — hue, saturation and brightness — and shows it in a
// swatch. The saturation and brightness tracks are tinted with what they would give, so
// the player sees where a drag leads. Alpha is kept from the colour that was set.
class ColorPicker : public Component {
public:
    struct Hsv {
        float h = 0;  // 0..1 around the colour wheel
        float s = 0;
        float v = 0;
    };
    static Hsv ToHsv(const Color& color);
    static Color FromHsv(const Hsv& hsv, float alpha = 1);

    const Color& color() const { return _color; }
    void SetColor(const Color& color) { Set(color, true); }
    void SetColorWithoutNotify(const Color& color) { Set(color, false); }

    // For pickers built in code; files name them as fields.
    void SetSliders(Slider* hue, Slider* saturation, Slider* value);
    void SetPreview(Image* preview);

    // Told the new colour whenever a slider moves it or it is set.
    UIEvent<Color>& onValueChanged() { return _onValueChanged; }

    void Awake() override;
    void OnDestroy() override;
    void Reflect(Reflector& r) override;

private:
    void Set(const Color& color, bool notify);
    void OnSlider(float);
    void ShowSliders();
    void ShowColor();

    Ref<Slider> _hue;
    Ref<Slider> _saturation;
    Ref<Slider> _value;
    Ref<Image> _preview;
    Ref<Image> _saturationTrack;
    Ref<Image> _valueTrack;
    Color _color{1, 1, 1, 1};

    // Hue and saturation are kept apart from the colour so that they survive passing
    // through black or grey, where the colour alone forgets them.
    Hsv _hsv;
    bool _syncing = false;
    UIEvent<Color> _onValueChanged;
};

}  // namespace engine::ui
