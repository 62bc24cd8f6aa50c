#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestEngine.h"

namespace uitest {

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

// Writes "<object>:<notification>" for every pointer notification its object receives.
class Recorder : public engine::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string>* Log = nullptr;

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin"); }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

private:
    void Write(const char* what) {
        if (Log) Log->push_back(name() + ":" + what);
    }
};

// A headless engine with an event system and a 1080 x 1920 canvas named "Hud" on a screen of
// the same size, so canvas units and pixels agree until a test changes the screen.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : ui(UISystem::Of(t.engine())), driver(t.engine()) {
        t->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
        hud = t->CreateGameObject("Hud");
        canvas = hud->AddComponent<Canvas>();
        hud->AddComponent<RectTransform>();
    }

    // An object with a rectangle of `size` whose centre is `centre` in its parent's
    // rectangle, measured from the parent's lower-left corner.
    GameObject* Element(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* object = t->CreateGameObject(name, &parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(centre);
        return object;
    }
    // The same, stretched over the whole parent.
    GameObject* Stretched(const std::string& name, GameObject* parent) {
        GameObject* object = t->CreateGameObject(name, &parent->transform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        return object;
    }
    GameObject* Box(const std::string& name, GameObject* parent, Vector2 centre, Vector2 size) {
        GameObject* object = Element(name, parent, centre, size);
        object->AddComponent<Image>();
        return object;
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 centre,
                       Vector2 size = {200, 100}) {
        GameObject* object = Box(name, parent, centre, size);
        return object->AddComponent<Button>();
    }
    Recorder* Record(GameObject* object, std::vector<std::string>& log) {
        auto* recorder = object->AddComponent<Recorder>();
        recorder->Log = &log;
        return recorder;
    }
    // A slider laid out like the game's: a 600 x 40 track whose left end is at x = 240 (so a
    // value v sits at x = 240 + 600 v), a fill and a 40 x 40 handle.
    Slider* MakeSlider(const std::string& name, GameObject* parent, Vector2 centre = {540, 960}) {
        GameObject* object = Element(name, parent, centre, {600, 40});
        Stretched("Background", object)->AddComponent<Image>();
        GameObject* fillArea = Stretched("FillArea", object);
        GameObject* fill = Stretched("Fill", fillArea);
        fill->AddComponent<Image>();
        GameObject* handleArea = Stretched("HandleArea", object);
        GameObject* handle = Stretched("Handle", handleArea);
        handle->GetComponent<RectTransform>()->SetSizeDelta({40, 0});
        handle->AddComponent<Image>();
        auto* slider = object->AddComponent<Slider>();
        slider->SetFillRect(fill->GetComponent<RectTransform>());
        slider->SetHandleRect(handle->GetComponent<RectTransform>());
        return slider;
    }

    // Ticks until every queued input has been delivered.
    void RunInput() {
        for (int i = 0; i < 1000 && ui.HasQueuedInput(); ++i) t.Tick();
    }
    // One frame with these raw events, in screen pixels, for pointer 0.
    void Down(Vector2 p) { ui.PointerDown(0, p); }
    void Move(Vector2 p) { ui.PointerMove(0, p); }
    void Up(Vector2 p) { ui.PointerUp(0, p); }
    void Frame() {
        ui.EndInputFrame();
        RunInput();
    }

    support::TestEngine t;
    UISystem& ui;
    UIDriver driver;
    GameObject* hud = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace uitest
