#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Counts the slider's notifications and, like the game's control, hears the release on the
// slider's own object.
class SliderProbe : public engine::Component, public IPointerUpHandler {
public:
    std::vector<float> Values;
    int Releases = 0;
    void OnValue(float v) { Values.push_back(v); }
    void OnPointerUp(PointerEventData&) override { ++Releases; }
};

// The game's size control: a release makes the slider non-interactable, and only a pointer
// entering the handle's area makes it usable again.
class ReleaseGate : public engine::Component, public IPointerUpHandler {
public:
    Slider* Target = nullptr;
    void OnPointerUp(PointerEventData&) override { Target->SetInteractable(false); }
};
class HandleGate : public engine::Component, public IPointerEnterHandler {
public:
    Slider* Target = nullptr;
    void OnPointerEnter(PointerEventData&) override { Target->SetInteractable(true); }
};

class SliderTest : public UiFixture {
protected:
    SliderTest() {
        slider = MakeSlider("Size", hud);
        probe = slider->gameObject().AddComponent<SliderProbe>();
        slider->onValueChanged().AddListener(probe, &SliderProbe::OnValue);
    }
    // A track point in screen pixels: value v of the 0..1 range sits at x = 240 + 600 v.
    static Vector2 At(float v) { return {240 + 600 * v, 960}; }

    Slider* slider = nullptr;
    SliderProbe* probe = nullptr;
};

TEST_F(SliderTest, SettingClampsAndNotifiesOnlyOnAChange) {
    struct Step {
        const char* name;
        float set;
        float value;
        bool notified;
    };
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    const Step steps[] = {
        {"inside the range", 0.18f, 0.18f, true}, {"the same value again", 0.18f, 0.18f, false},
        {"above the range", 7, 1, true},          {"above again, still at the top", 2, 1, false},
        {"below the range", -3, 0, true},         {"the bottom itself", 0, 0, false},
    };
    for (const Step& s : steps) {
        probe->Values.clear();
        slider->SetValue(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.value) << s.name;
        if (s.notified) {
            ASSERT_EQ(probe->Values.size(), 1u) << s.name;
            EXPECT_FLOAT_EQ(probe->Values[0], s.value) << s.name;
        } else {
            EXPECT_TRUE(probe->Values.empty()) << s.name;
        }
    }
}

TEST_F(SliderTest, WholeNumbersRoundAndRangeChangesReclampWithNotification) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    slider->SetValue(3.2f);  // rounds to the same whole number: no change
    EXPECT_EQ(probe->Values, std::vector<float>({3}));

    slider->SetMaxValue(2);  // the value no longer fits
    EXPECT_FLOAT_EQ(slider->value(), 2);
    EXPECT_EQ(probe->Values, std::vector<float>({3, 2}));
}

TEST_F(SliderTest, SetWithoutNotifyChangesTheValueSilently) {
    slider->SetValueWithoutNotify(0.5f);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    slider->SetValueWithoutNotify(9);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_TRUE(probe->Values.empty());
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValue(0.25f);
    t.Tick();
    Rect fill = slider->fillRect()->GetWorldRect();
    EXPECT_NEAR(fill.xMin(), 240, 1e-3);
    EXPECT_NEAR(fill.xMax(), 390, 1e-3);
    EXPECT_NEAR(slider->HandleScreenPoint().x, 390, 1e-3);
}

TEST_F(SliderTest, PressOnTheTrackJumpsThereAndTheValueFollowsTheDrag) {
    slider->SetValueWithoutNotify(0.1f);
    Down(At(0.75f));
    Frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-5);
    // Below the drag threshold the value already follows the finger.
    Move(At(0.76f));
    Frame();
    EXPECT_NEAR(slider->value(), 0.76f, 1e-5);
    Move(At(0.5f) + Vector2(0, 200));  // off the track: only the length along it counts
    Frame();
    EXPECT_NEAR(slider->value(), 0.5f, 1e-5);
    Move(At(1.5f));  // beyond the end
    Up(At(1.5f));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(probe->Releases, 1);
    ASSERT_EQ(probe->Values.size(), 4u);
}

TEST_F(SliderTest, PressOnTheHandleTakesHoldWithoutAJump) {
    slider->SetValueWithoutNotify(0.5f);
    t.Tick();
    Down(At(0.5f) + Vector2(15, 0));  // on the handle, right of its centre
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(probe->Values.empty());
    Move(At(0.6f) + Vector2(15, 0));
    Frame();
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5);
}

TEST_F(SliderTest, ReversedAndVerticalDirectionsMeasureFromTheirStart) {
    struct Case {
        Slider::Direction direction;
        Vector2 press;  // offset from the slider's centre
        float value;
    };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, {-150, 0}, 0.25f},
        {Slider::Direction::RightToLeft, {-150, 0}, 0.75f},
        {Slider::Direction::BottomToTop, {0, 10}, 0.75f},
        {Slider::Direction::TopToBottom, {0, 10}, 0.25f},
    };
    for (const Case& c : cases) {
        slider->SetDirection(c.direction);
        slider->SetValueWithoutNotify(0);
        t.Tick();
        Down(Vector2(540, 960) + c.press);
        Up(Vector2(540, 960) + c.press);
        Frame();
        EXPECT_NEAR(slider->value(), c.value, 1e-5) << static_cast<int>(c.direction);
    }
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointerButStillHearsTheRelease) {
    slider->SetValueWithoutNotify(0.18f);
    slider->SetInteractable(false);
    Down(At(0.8f));
    Frame();
    Move(At(0.9f));
    Up(At(0.9f));
    Frame();
    EXPECT_FLOAT_EQ(slider->value(), 0.18f);
    EXPECT_TRUE(probe->Values.empty());
    EXPECT_EQ(probe->Releases, 1);

    // Made interactable in the middle of a press (the finger reaching the handle), the slider
    // follows the rest of the drag.
    Down(At(0.8f));
    Frame();
    slider->SetInteractable(true);
    Move(At(0.3f));
    Frame();
    EXPECT_NEAR(slider->value(), 0.3f, 1e-5);
}

TEST_F(SliderTest, DriverDragsTheHandleToAValueOnAnyScreen) {
    for (Vector2 screen : {Vector2(1080, 1920), Vector2(720, 1280)}) {
        ui.SetScreenSize(screen);
        slider->SetValueWithoutNotify(0.18f);
        t.Tick();
        ASSERT_TRUE(driver.SetSlider("Hud/Size", 0.7f));
        RunInput();
        EXPECT_NEAR(slider->value(), 0.7f, 1e-4) << screen.x;
        EXPECT_GE(probe->Releases, 1);
    }
    slider->SetInteractable(false);
    ASSERT_TRUE(driver.SetSlider("Hud/Size", 0.2f));
    RunInput();
    EXPECT_NEAR(slider->value(), 0.7f, 1e-4);
}

TEST_F(SliderTest, HandleGatedSliderMovesOnlyWhenTakenByTheHandle) {
    slider->gameObject().AddComponent<ReleaseGate>()->Target = slider;
    driver.Find("Hud/Size/HandleArea")->AddComponent<HandleGate>()->Target = slider;
    slider->SetValueWithoutNotify(0.5f);
    t.Tick();

    ASSERT_TRUE(driver.SetSlider("Hud/Size", 0.8f));
    RunInput();
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4);
    EXPECT_FALSE(slider->interactable());

    // A tap on the track away from the handle neither jumps nor drags.
    Down(At(0.2f));
    Frame();
    Move(At(0.1f));
    Up(At(0.1f));
    Frame();
    EXPECT_NEAR(slider->value(), 0.8f, 1e-4);

    // The finger on the handle enters its area before the press lands: it moves again.
    ASSERT_TRUE(driver.SetSlider("Hud/Size", 0.4f));
    RunInput();
    EXPECT_NEAR(slider->value(), 0.4f, 1e-4);
}

}  // namespace
}  // namespace uitest
