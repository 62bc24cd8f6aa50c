/*
 * Checks a colour picker built from three sliders for hue, saturation and value: first its
 * conversion to HSV and back, then the live widget. MakePicker builds the picker inactive, and a
 * test activates it and ticks once so that the sliders take up its colour. Later changes arrive
 * through the sliders or SetColor, and the told list records each notification.
 */
#include <gtest/gtest.h>

#include "engine/ui/ColorPicker.h"
#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::Color;

// Allows for rounding in the conversion; what labels the failing comparison.
void ExpectColor(const Color& got, const Color& want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 1e-3f) << what;
    EXPECT_NEAR(got.g, want.g, 1e-3f) << what;
    EXPECT_NEAR(got.b, want.b, 1e-3f) << what;
    EXPECT_NEAR(got.a, want.a, 1e-3f) << what;
}

TEST(ColorPickerHsv, RoundTripsThroughTheWheel) {
    // Pure and mixed hues plus greys, black and white. The latter have no hue of their own, yet
    // must come back unchanged.
    const Color cases[] = {{1, 0, 0, 1},          {1, 1, 0, 1},          {0, 1, 0, 1},
                           {0, 1, 1, 1},          {0, 0, 1, 1},          {1, 0, 1, 1},
                           {0.2f, 0.4f, 0.6f, 1}, {0.9f, 0.5f, 0.1f, 1}, {0.5f, 0.5f, 0.5f, 1},
                           {0, 0, 0, 1},          {1, 1, 1, 1}};
    for (const Color& c : cases) {
        const Color back = ColorPicker::FromHsv(ColorPicker::ToHsv(c));
        ExpectColor(back, c, "round trip");
    }
}

TEST(ColorPickerHsv, OutOfRangeAndNotANumberChannelsAreClamped) {
    // Value is the largest channel. Green is clamped from 2 to 1, so v is 1 even with a NaN beside
    // it.
    const auto hsv = ColorPicker::ToHsv({std::nanf(""), 2.0f, -1.0f, 1});
    EXPECT_FLOAT_EQ(hsv.v, 1.0f);
    ExpectColor(ColorPicker::FromHsv({1.0f, 1, 1}), {1, 0, 0, 1}, "hue 1 wraps to red");
}

class ColorPickerTest : public UiFixture {
protected:
    // A picker whose sliders were authored at 0.5, waiting inactive for its first frame.
    ColorPicker* MakePicker(Color start) {
        root = Element("Picker", hud, {540, 960}, {1000, 600});
        // Switched off before the picker is added, so its first active frame comes only when the
        // test asks for it, after all the setup.
        root->SetActive(false);
        hue = MakeSlider("Hue", root, {500, 500});
        saturation = MakeSlider("Saturation", root, {500, 300});
        value = MakeSlider("Value", root, {500, 100});
        for (Slider* s : {hue, saturation, value}) s->SetValueWithoutNotify(0.5f);
        swatch = Box("Swatch", root, {900, 300}, {80, 80})->GetComponent<Image>();
        auto* picker = root->AddComponent<ColorPicker>();
        picker->SetSliders(hue, saturation, value);
        picker->SetPreview(swatch);
        picker->SetColorWithoutNotify(start);
        // Added last, so told holds only what is announced after the setup.
        picker->onValueChanged().AddListener([this](Color c) { told.push_back(c); });
        return picker;
    }
    GameObject* root = nullptr;
    Slider* hue = nullptr;
    Slider* saturation = nullptr;
    Slider* value = nullptr;
    Image* swatch = nullptr;
    std::vector<Color> told;
};

// White has value 1 and saturation 0, so both sliders must move away from their authored 0.5, and
// must do so without a notification.
TEST_F(ColorPickerTest, StartsAtItsOwnColourWhateverTheSlidersSaid) {
    ColorPicker* picker = MakePicker({1, 1, 1, 1});
    root->SetActive(true);
    t.Tick();
    ExpectColor(picker->color(), {1, 1, 1, 1}, "the starting colour");
    ExpectColor(swatch->color(), {1, 1, 1, 1}, "the swatch");
    EXPECT_FLOAT_EQ(value->value(), 1.0f);
    EXPECT_FLOAT_EQ(saturation->value(), 0.0f);
    EXPECT_TRUE(told.empty()) << "settling the sliders is not a pick";
}

TEST_F(ColorPickerTest, DraggingASliderPicksAndTells) {
    // Red at half value is (0.5, 0, 0). The alpha of 0.5 is not covered by any slider and has to
    // be carried along by the picker.
    ColorPicker* picker = MakePicker({1, 0, 0, 0.5f});
    root->SetActive(true);
    t.Tick();
    // Brightness to the middle of its track, as a finger would.
    driver.SetSlider("Hud/Picker/Value", 0.5f);
    RunInput();
    // Fatal, since back() on an empty vector is undefined.
    ASSERT_FALSE(told.empty());
    ExpectColor(picker->color(), {0.5f, 0, 0, 0.5f}, "half-bright red, alpha kept");
    ExpectColor(told.back(), picker->color(), "told the new colour");
}

TEST_F(ColorPickerTest, HueSurvivesPassingThroughBlack) {
    ColorPicker* picker = MakePicker({0, 0, 1, 1});
    root->SetActive(true);
    t.Tick();
    // At value 0 every hue gives black, so the blue can return only if hue is kept apart from the
    // resulting colour.
    value->SetValue(0);
    ExpectColor(picker->color(), {0, 0, 0, 1}, "black");
    value->SetValue(1);
    ExpectColor(picker->color(), {0, 0, 1, 1}, "blue again, not red");
    picker->SetColor({0, 0, 0, 1});
    picker->SetColor({0.5f, 0.5f, 0.5f, 1});
    // Blue lies at 240 of 360 degrees, which is 2/3. Black and grey carry no hue, so setting them
    // must not move the slider.
    EXPECT_NEAR(hue->value(), 2.0f / 3.0f, 1e-3f) << "grey keeps the remembered hue";
}

}  // namespace
}  // namespace uitest
