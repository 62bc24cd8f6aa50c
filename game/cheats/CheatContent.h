#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/cheats/IWidgetData.h"

namespace engine {
class Engine;
}

namespace Module::CheatMenu {

// What a project shows in its cheat panel: an ordered list of widget records. The base
// carries a default section (unlock everything, clear the saved data, the menu's own
// opacity); a subclass adds its entries in its constructor, after those.
class CheatContent {
public:
    explicit CheatContent(engine::Engine& engine);
    virtual ~CheatContent() = default;
    CheatContent(const CheatContent&) = delete;
    CheatContent& operator=(const CheatContent&) = delete;

    engine::Event<float> OnShouldSetOpenButtonAlpha;
    engine::Event<float> OnShouldSetCheatPanelAlpha;

    const std::vector<std::shared_ptr<const IWidgetData>>& data() const { return _data; }

protected:
    void AddWidget(std::shared_ptr<const IWidgetData> widgetData);
    virtual void OnUnlockAll() = 0;
    engine::Engine& engine() const { return _engine; }

private:
    void OnClearPrefs();
    void AlphaCheatButton(float alpha);
    void AlphaCheatMenu(float alpha);

    engine::Engine& _engine;
    std::vector<std::shared_ptr<const IWidgetData>> _data;
};

}  // namespace Module::CheatMenu
