/*
 * Connects a CheatContent to the panel's objects. Initialize turns the content's records into
 * widgets cloned from templates and subscribes to its opacity events, while the two buttons switch
 * between the panel and the open button. Start supplies an EventSystem if none is found, and
 * OnDestroy takes down the widgets, that system and the subscriptions.
 */
#include "game/cheats/CheatMenuCanvas.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "game/cheats/CheatContent.h"
#include "game/cheats/Widget.h"
#include "game/cheats/WidgetsContainer.h"

ENGINE_REGISTER_COMPONENT(Module::CheatMenu::CheatMenuCanvas)

namespace Module::CheatMenu {

ResourceAsset<CheatMenuCanvas>& CheatMenuCanvas::asset() {
    // Created on the first call and shared by all later ones.
    static ResourceAsset<CheatMenuCanvas> panel("CheatMenuCanvas");
    return panel;
}

void CheatMenuCanvas::Reflect(engine::Reflector& r) {
    r.Field("eventSystemTemplate", eventSystemTemplate);
    r.Field("openButton", openButton);
    r.Field("openButtonCanvasGroup", openButtonCanvasGroup);
    r.Field("closeButton", closeButton);
    r.Field("cheatPanelCanvasGroup", cheatPanelCanvasGroup);
    r.Field("cheatPanelRoot", cheatPanelRoot);
    r.Field("widgetsRoot", widgetsRoot);
    r.Field("widgetsContainer", widgetsContainer);
}

void CheatMenuCanvas::Initialize(std::shared_ptr<CheatContent> content) {
    // Must come before the assignment below, since it works on the content still held in
    // cheatContent.
    Unsubscribe();
    cheatContent = std::move(content);
    CreateWidgets();
    // Null content is accepted: the canvas is then subscribed to nothing.
    if (!cheatContent) return;
    cheatContent->OnShouldSetOpenButtonAlpha.Subscribe(this, &CheatMenuCanvas::SetOpenButtonAlpha);
    cheatContent->OnShouldSetCheatPanelAlpha.Subscribe(this, &CheatMenuCanvas::SetCheatPanelAlpha);
}

void CheatMenuCanvas::Unsubscribe() {
    if (!cheatContent) return;
    cheatContent->OnShouldSetOpenButtonAlpha.Unsubscribe(this,
                                                         &CheatMenuCanvas::SetOpenButtonAlpha);
    cheatContent->OnShouldSetCheatPanelAlpha.Unsubscribe(this,
                                                         &CheatMenuCanvas::SetCheatPanelAlpha);
}

void CheatMenuCanvas::Awake() {
    // Also activates the open button, so the menu starts closed whatever state the template was
    // saved in.
    HideCheatPanel();
}

void CheatMenuCanvas::OnEnable() {
    // Paired with the removals in OnDisable, so enabling the canvas again does not register a
    // handler twice.
    if (openButton) openButton->onClick().AddListener(this, &CheatMenuCanvas::ShowCheatPanel);
    if (closeButton) closeButton->onClick().AddListener(this, &CheatMenuCanvas::HideCheatPanel);
}

void CheatMenuCanvas::OnDisable() {
    if (openButton) openButton->onClick().RemoveListener(this, &CheatMenuCanvas::ShowCheatPanel);
    if (closeButton) closeButton->onClick().RemoveListener(this, &CheatMenuCanvas::HideCheatPanel);
}

void CheatMenuCanvas::Start() {
    bool found = false;
    // A system already marked for destruction does not count, as it will soon be gone and leave
    // the scene without one.
    for (engine::ui::EventSystem* system : engine().FindObjectsOfType<engine::ui::EventSystem>())
        if (!system->IsDestroyRequested()) found = true;
    if (found || !eventSystemTemplate) return;
    engine::GameObject* created = engine().Instantiate(eventSystemTemplate->gameObject());
    if (!created) return;
    // Survives scene changes, so no scene unload removes it; OnDestroy has to.
    engine().DontDestroyOnLoad(*created);
    // Set only for a system made here, so OnDestroy leaves alone one that was found.
    createdEventSystem = created;
    engine::Debug::LogWarning(
        "[Module.CheatMenu] No EventSystem found on the scene. New EventSystem has been created");
}

void CheatMenuCanvas::ShowCheatPanel() {
    // The panel and the open button swap, so one shows while the other is hidden.
    if (cheatPanelRoot) cheatPanelRoot->SetActive(true);
    if (openButton) openButton->gameObject().SetActive(false);
}

void CheatMenuCanvas::HideCheatPanel() {
    if (cheatPanelRoot) cheatPanelRoot->SetActive(false);
    if (openButton) openButton->gameObject().SetActive(true);
}

void CheatMenuCanvas::SetOpenButtonAlpha(float alpha) {
    if (openButtonCanvasGroup) openButtonCanvasGroup->SetAlpha(alpha);
}

void CheatMenuCanvas::SetCheatPanelAlpha(float alpha) {
    if (cheatPanelCanvasGroup) cheatPanelCanvasGroup->SetAlpha(alpha);
}

void CheatMenuCanvas::CreateWidgets() {
    if (!cheatContent) return;
    if (!widgetsContainer) {
        engine::Debug::LogWarning("[Module.CheatMenu] The panel has no widget templates");
        return;
    }
    // Without a widgetsRoot the widgets go directly under the canvas's own object.
    engine::GameObject* root = widgetsRoot ? widgetsRoot.Get() : &gameObject();
    for (const std::shared_ptr<const IWidgetData>& record : cheatContent->data()) {
        // A record with no matching template is skipped, and the rest still appear in order.
        Widget* widgetTemplate = widgetsContainer->GetWidget(record.get());
        if (!widgetTemplate) continue;
        Widget* widget = engine().Instantiate(*widgetTemplate, &root->transform());
        if (!widget) continue;
        // An empty caption leaves the clone's name unchanged.
        if (std::string caption = record->Caption(); !caption.empty())
            widget->gameObject().SetName(std::move(caption));
        // Hands over the shared pointer, so the widget can keep its record alive.
        widget->Initialize(record);
        widgets.emplace_back(widget);
    }
}

void CheatMenuCanvas::DestroyWidgets() {
    for (const engine::Ref<Widget>& widget : widgets)
        if (widget) engine().Destroy(widget->gameObject());
    widgets.clear();
}

void CheatMenuCanvas::OnDestroy() {
    DestroyWidgets();
    if (createdEventSystem) engine().Destroy(*createdEventSystem);
    createdEventSystem.Reset();
    // The content is shared and may outlive the canvas, so its events must not keep handlers that
    // point here.
    Unsubscribe();
}

}  // namespace Module::CheatMenu
