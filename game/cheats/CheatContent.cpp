/*
 * Builds the default widget records in the constructor and routes their callbacks back to this
 * object. The buttons act on the engine or on the subclass, while the sliders raise events that
 * the canvas turns into opacity.
 */
#include "game/cheats/CheatContent.h"

#include "engine/runtime/Engine.h"
#include "engine/data/PrefsStore.h"
#include "game/cheats/CheatMenuButton.h"
#include "game/cheats/CheatMenuSeparator.h"
#include "game/cheats/CheatMenuSlider.h"

namespace Module::CheatMenu {

CheatContent::CheatContent(engine::Engine& engine) : _engine(engine) {
    AddWidget(std::make_shared<CheatMenuSeparator::Data>("Default"));
    // OnUnlockAll is pure virtual at this level, so it is called from inside the lambda, which
    // runs after the subclass has been constructed.
    AddWidget(std::make_shared<CheatMenuButton::Data>([this] { OnUnlockAll(); }, "Unlock all"));
    AddWidget(
        std::make_shared<CheatMenuButton::Data>([this] { OnClearPrefs(); }, "Clear progress"));
    AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float a) { AlphaCheatButton(a); },
                                                      "Alpha cheat button", 0.0f, 1.0f, 1.0f));
    AddWidget(std::make_shared<CheatMenuSlider::Data>([this](float a) { AlphaCheatMenu(a); },
                                                      "Alpha cheat menu", 0.0f, 1.0f, 1.0f));
    // AddWidget appends, so the entries a subclass adds land under this heading.
    AddWidget(std::make_shared<CheatMenuSeparator::Data>("Project"));
}

void CheatContent::AddWidget(std::shared_ptr<const IWidgetData> widgetData) {
    _data.push_back(std::move(widgetData));
}

void CheatContent::OnClearPrefs() {
    _engine.prefs().DeleteAll();
    _engine.RequestQuit(0);
}

void CheatContent::AlphaCheatButton(float alpha) {
    // With no subscriber the slider's value is dropped, not kept for a later one.
    if (OnShouldSetOpenButtonAlpha.HasSubscribers()) OnShouldSetOpenButtonAlpha.Invoke(alpha);
}

void CheatContent::AlphaCheatMenu(float alpha) {
    if (OnShouldSetCheatPanelAlpha.HasSubscribers()) OnShouldSetCheatPanelAlpha.Invoke(alpha);
}

}  // namespace Module::CheatMenu
