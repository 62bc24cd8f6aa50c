/*
 * Declares the component that shows a CheatContent as a panel of widgets. References to the scene
 * objects come in through Reflect, and the content comes separately through Initialize.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/cheats/ResourceAsset.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class EventSystem;
}  // namespace engine::ui

namespace Module::CheatMenu {

class CheatContent;
class Widget;
class WidgetsContainer;

// The cheat menu's root: the draggable open button, and the panel that lists one widget per
// record of the content. The panel starts hidden.
class CheatMenuCanvas : public engine::Component {
public:
    // The panel template, looked up under "CheatMenuCanvas".
    static ResourceAsset<CheatMenuCanvas>& asset();

    // Reads the record list once, so records added to the content afterwards get no widget. Null
    // detaches the canvas from its current content.
    void Initialize(std::shared_ptr<CheatContent> cheatContent);

    void ShowCheatPanel();
    void HideCheatPanel();
    void SetOpenButtonAlpha(float alpha);
    void SetCheatPanelAlpha(float alpha);

    // In the order of the content's records, less those that had no template.
    const std::vector<engine::Ref<Widget>>& Widgets() const { return widgets; }
    // Null if Start found an EventSystem or had no template to create one from.
    engine::GameObject* CreatedEventSystem() const { return createdEventSystem.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;
    void Reflect(engine::Reflector& r) override;

private:
    void CreateWidgets();
    void DestroyWidgets();
    void Unsubscribe();

    // This and the references down to widgetsContainer are optional: the code checks each for null
    // before using it.
    engine::Ref<engine::ui::EventSystem> eventSystemTemplate;
    engine::Ref<engine::ui::Button> openButton;
    engine::Ref<engine::ui::CanvasGroup> openButtonCanvasGroup;
    engine::Ref<engine::ui::Button> closeButton;
    engine::Ref<engine::ui::CanvasGroup> cheatPanelCanvasGroup;
    engine::Ref<engine::GameObject> cheatPanelRoot;
    engine::Ref<engine::GameObject> widgetsRoot;
    std::shared_ptr<WidgetsContainer> widgetsContainer;

    std::vector<engine::Ref<Widget>> widgets;
    // Shared ownership keeps the events alive until Unsubscribe has removed this canvas from them.
    std::shared_ptr<CheatContent> cheatContent;
    engine::Ref<engine::GameObject> createdEventSystem;
};

}  // namespace Module::CheatMenu
