/*
 * Fills the cheat menu with widgets whose callbacks act on the running game. The constructor
 * builds the widgets, and the callbacks look up progress, saving and the state machine in the
 * project container when they are pressed, since these may not be there yet. Gem changes meet in
 * one method that limits the balance and saves it. Level jumps go through the game's state
 * machine, and the win and lose buttons raise the game's own events, so the normal flow handles
 * the outcome.
 */
#include "apps/runner/TesterCheatContent.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Network.h"
#include "engine/runtime/PerformanceMonitor.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/di/Container.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/ui/InputField.h"
#include "game/cheats/CheatMenuButton.h"
#include "game/cheats/CheatMenuColorPicker.h"
#include "game/cheats/CheatMenuDropdown.h"
#include "game/cheats/CheatMenuInputField.h"
#include "game/cheats/CheatMenuSeparator.h"
#include "game/cheats/CheatMenuSlider.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/PlayerProgress.h"
#include "game/flow/data/SaveLoad.h"
#include "game/flow/states/GameStateMachine.h"
#include "game/flow/states/LoadSceneState.h"
#include "game/flow/static_data/GameStaticData.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/TypeCharacter.h"
#include "game/shop/PlayerStaticData.h"

using Module::CheatMenu::CheatMenuButton;
using Module::CheatMenu::CheatMenuColorPicker;
using Module::CheatMenu::CheatMenuDropdown;
using Module::CheatMenu::CheatMenuInputField;
using Module::CheatMenu::CheatMenuSeparator;
using Module::CheatMenu::CheatMenuSlider;

namespace {
// Read in two places, for the names in the dropdown and again for the jump, so that an index
// picked in the one means the same level in the other.
constexpr const char* LevelListPath = "StaticData/GameStaticData";
}

// The widgets are added in the order the menu lists its groups: gems, levels, device. Most
// callbacks capture this, so the content must live as long as they can be called. They write
// this->engine() because the constructor's parameter hides the accessor of that name.
TesterCheatContent::TesterCheatContent(engine::Engine& engine) : CheatContent(engine) {
    AddWidget(std::make_shared<CheatMenuButton::Data>([this] { AddGems(1000); }, "+1000 gems"));
    AddWidget(std::make_shared<CheatMenuInputField::Data>(
        [this](const std::string& text) {
            long long gems = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gems);
            // Refuses empty text, text with anything left after the digits such as "12a", negative
            // counts and counts beyond an int. Parsing into a long long lets a number just over
            // the int limit reach the last test.
            if (error != std::errc() || end != text.data() + text.size() || gems < 0 ||
                gems > std::numeric_limits<int>::max()) {
                engine::Debug::LogWarning("Cheats: \"{}\" is not a gem count (0 to {})", text,
                                          std::numeric_limits<int>::max());
                return;
            }
            auto* persistent = this->engine()
                                   .projectContainer()
                                   .TryResolve<Infrastructure::Services::PersistentProgress>();
            // Before the game has loaded its progress there is no balance to change, so the entry
            // is dropped silently.
            if (!persistent || !persistent->Progress()) return;
            Data::GameData& data = persistent->Progress()->GameData;
            // AddGems takes a change, not a total. With 700 gems held, entering 250 passes -450.
            AddGems(static_cast<int>(gems - data.GemsCount));
        },
        "Set gems", engine::ui::InputField::ContentType::IntegerNumber));

    AddWidget(std::make_shared<CheatMenuSeparator::Data>("Levels"));
    // Names are copied once, while the menu is built. If the list cannot be loaded the dropdown is
    // added empty, and JumpToLevel makes its own checks.
    std::vector<std::string> levels;
    if (auto list = engine.resources().Load<StaticData::GameStaticData>(LevelListPath))
        levels = list->Levels;
    AddWidget(std::make_shared<CheatMenuDropdown::Data>([this](int index) { JumpToLevel(index); },
                                                        "Jump to level", levels));
    // Raises the finish event for the player's character type, as if the player had crossed the
    // line. It needs no object from the level, so nothing is captured.
    AddWidget(std::make_shared<CheatMenuButton::Data>(
        [] { Level::Finish::FinishHasBeenCrossedInvoke(Player::TypeCharacter::Player); },
        "Win level"));
    AddWidget(std::make_shared<CheatMenuButton::Data>(
        [] { Obstacles::Beam::Beam::CharacterFellInvoke(); }, "Lose level"));

    AddWidget(std::make_shared<CheatMenuSeparator::Data>("Device"));
    AddWidget(std::make_shared<CheatMenuButton::Data>(
        [this] {
            engine::Network& network = this->engine().network();
            // True just when the override says "off". With no override, or one of true, a press
            // switches the network off; a second press removes the override. After a start with
            // --offline the first press therefore brings the device's network back.
            const bool offline = network.Override() == std::optional<bool>(false);
            network.SetOverride(offline ? std::nullopt : std::optional<bool>(false));
            engine::Debug::Log("Cheats: network {}",
                               offline ? "back to the device's" : "switched off");
        },
        "Network on / off"));
    AddWidget(std::make_shared<CheatMenuButton::Data>([this] { ToggleFrameTimeOverlay(); },
                                                      "Frame-time overlay"));
    // Starts at normal speed; 0 at the left end stops scaled time and 3 triples it.
    AddWidget(std::make_shared<CheatMenuSlider::Data>(
        [this](float scale) { this->engine().SetTimeScale(scale); }, "Game speed", 0.0f, 3.0f,
        1.0f));
    AddWidget(std::make_shared<CheatMenuColorPicker::Data>(
        [this](const engine::Color& color) {
            for (auto* environment :
                 this->engine().FindObjectsOfType<engine::RenderEnvironment>()) {
                // The settings are copied, changed in one field and set again as a whole, which
                // keeps the scene's other environment values.
                engine::EnvironmentSettings settings = environment->settings();
                settings.SkyTop = color;
                environment->SetSettings(settings);
            }
        },
        "Sky colour", engine::Color{0.33f, 0.62f, 0.93f, 1}));
}

// Marks the catalogue's skins and hats as owned and saves. The services are checked together
// before anything is written, so a call that comes too early changes nothing.
void TesterCheatContent::OnUnlockAll() {
    auto& container = engine().projectContainer();
    auto* persistent = container.TryResolve<Infrastructure::Services::PersistentProgress>();
    auto* catalogue = container.TryResolve<StaticData::PlayerStaticData>();
    auto* saveLoad = container.TryResolve<Data::SaveLoad>();
    if (!persistent || !persistent->Progress() || !catalogue || !saveLoad) {
        engine::Debug::LogWarning("Cheats: the game is not up yet; nothing unlocked");
        return;
    }
    Data::GameData& data = persistent->Progress()->GameData;
    // An item is owned when its type value sits in its own slot.
    for (const auto& skin : catalogue->Skins()) {
        const int type = static_cast<int>(skin.TypeSkin());
        // The type value doubles as the index, so a skin of type 3 puts 3 into slot 3. Values
        // outside the slots are skipped, as they would write past the array. Repeating the unlock
        // writes the same values.
        if (type >= 0 && type < ShopItem::SlotCount) data.Skin.PurchasedItems[type] = type;
    }
    for (const auto& hat : catalogue->Hats()) {
        const int type = static_cast<int>(hat.TypeHat());
        if (type >= 0 && type < ShopItem::SlotCount) data.Hat.PurchasedItems[type] = type;
    }
    // One save after both loops covers the skins and the hats.
    saveLoad->SaveProgress();
    engine::Debug::Log("Cheats: every skin and hat unlocked");
}

// Shared by the +1000 button and the "Set gems" field. A negative amount takes gems away, down to
// 0 at the least.
void TesterCheatContent::AddGems(int gems) {
    auto& container = engine().projectContainer();
    auto* persistent = container.TryResolve<Infrastructure::Services::PersistentProgress>();
    auto* saveLoad = container.TryResolve<Data::SaveLoad>();
    if (!persistent || !persistent->Progress() || !saveLoad) return;
    Data::GameData& data = persistent->Progress()->GameData;
    // Keep the balance inside an int whatever the tester asks for.
    const long long next = static_cast<long long>(data.GemsCount) + gems;
    const long long clamped = std::clamp<long long>(next, 0, std::numeric_limits<int>::max());
    // Passes the change that remains after the limit. With 2147483000 gems, adding 1000 is cut to
    // 2147483647, so the change is 647.
    data.ChangeGemsCount(static_cast<int>(clamped - data.GemsCount));
    saveLoad->SaveProgress();
}

// Loads the list again rather than keeping the constructor's copy, and does nothing if the index
// lies outside it or the game is not up yet.
void TesterCheatContent::JumpToLevel(int index) {
    auto list = engine().resources().Load<StaticData::GameStaticData>(LevelListPath);
    auto& container = engine().projectContainer();
    auto* persistent = container.TryResolve<Infrastructure::Services::PersistentProgress>();
    auto* machine = container.TryResolve<Infrastructure::States::GameStateMachine>();
    if (!list || index < 0 || index >= list->GetCountLevels() || !persistent ||
        !persistent->Progress() || !machine)
        return;
    const std::string& level = list->Levels[static_cast<std::size_t>(index)];
    // The progress must name the new level before the state machine enters the loading state, so
    // that the two agree while the level loads.
    persistent->Progress()->GameData.Level = level;
    machine->Enter<Infrastructure::States::LoadSceneState>(level);
}

// The first press without a monitor creates one; later presses find it in the container and show
// or hide it.
void TesterCheatContent::ToggleFrameTimeOverlay() {
    auto& container = engine().projectContainer();
    if (auto* monitor = container.TryResolve<engine::PerformanceMonitor>()) {
        engine::GameObject& object = monitor->gameObject();
        // Flips the object's own flag, so hiding keeps the monitor in place for the next press.
        object.SetActive(!object.activeSelf());
        return;
    }
    // Started without --fps-monitor: bring one up, kept across levels.
    engine::GameObject* prototype = engine().templates().Get("PerformanceMonitor");
    if (!prototype) return;
    if (engine::GameObject* created = engine().Instantiate(*prototype)) {
        engine().DontDestroyOnLoad(*created);
        // Binding the new monitor lets the next press resolve it above. Without this each press
        // would create another one.
        container.BindInstance<engine::PerformanceMonitor>(
            created->GetComponent<engine::PerformanceMonitor>());
    }
}
