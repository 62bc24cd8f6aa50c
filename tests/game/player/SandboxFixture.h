#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/di/Container.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIDriver.h"
#include "engine/ui/UISystem.h"
#include "game/level/Finish.h"
#include "game/level/obstacles/beam/Beam.h"
#include "game/player/input/ControlSlider.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"
#include "tests/support/GameFixture.h"

namespace support {

// The real game started straight into the sandbox: the project's services, the slider, the
// player's character, the level cameras and a straight road with a finish.
class SandboxFixture : public GameFixture {
protected:
    static constexpr const char* SliderPath = "SliderCanvas/Slider";

    void SetUp() override {
        GameFixture::SetUp();
        StartGame("Sandbox");
        ASSERT_EQ(t->scenes().GetActiveSceneName(), "Sandbox");
        player = t->Find("Player");
        ASSERT_NE(player, nullptr);
        auto* sliderObject = ui.Find(SliderPath);
        ASSERT_NE(sliderObject, nullptr);
        control = sliderObject->GetComponent<GameInput::ControlSlider>();
        ASSERT_NE(control, nullptr);
    }

    Player::PlayerScaler* Scaler() const { return player->GetComponent<Player::PlayerScaler>(); }
    Player::PlayerMovement* Movement() const {
        return player->GetComponent<Player::PlayerMovement>();
    }
    engine::Rigidbody* Body() const { return player->GetComponent<engine::Rigidbody>(); }
    engine::ui::Slider* Slider() const { return control->Slider(); }
    engine::di::Container& SceneContainer() { return *t->scenes().activeScene()->container(); }

    // A copy of a template made through the scene's container, so it receives the level's
    // services (the slider among them) as a scene object would.
    engine::GameObject* Spawn(const std::string& templateName, engine::Vector3 position) {
        engine::GameObject* prototype = t->templates().Get(templateName);
        if (!prototype) return nullptr;
        engine::GameObject* copy = SceneContainer().InstantiatePrefab(*prototype);
        if (copy) copy->transform().SetPosition(position);
        return copy;
    }

    // Waits until the UI has taken every queued pointer event.
    void Deliver() {
        for (int i = 0; i < 30 && engine::ui::UISystem::Of(t.engine()).HasQueuedInput(); ++i)
            t.Tick();
    }
    void DragSlider(float value) {
        ASSERT_TRUE(ui.SetSlider(SliderPath, value));
        Deliver();
    }

    engine::ui::UIDriver ui{t.engine()};
    engine::GameObject* player = nullptr;
    GameInput::ControlSlider* control = nullptr;
};

// Records the game-wide events while it lives.
class LevelEventLog {
public:
    LevelEventLog() {
        _finish = Level::Finish::FinishHasBeenCrossed.Subscribe(
            [this](Player::TypeCharacter c) { Crossings.push_back(c); });
        _fell = Obstacles::Beam::Beam::CharacterFell.Subscribe([this] { ++Falls; });
        _first =
            GameInput::ControlSlider::OnFirstSliderChange.Subscribe([this] { ++FirstChanges; });
    }
    ~LevelEventLog() {
        Level::Finish::FinishHasBeenCrossed.Unsubscribe(_finish);
        Obstacles::Beam::Beam::CharacterFell.Unsubscribe(_fell);
        GameInput::ControlSlider::OnFirstSliderChange.Unsubscribe(_first);
    }
    LevelEventLog(const LevelEventLog&) = delete;
    LevelEventLog& operator=(const LevelEventLog&) = delete;

    std::vector<Player::TypeCharacter> Crossings;
    int Falls = 0;
    int FirstChanges = 0;

private:
    engine::EventToken _finish = 0;
    engine::EventToken _fell = 0;
    engine::EventToken _first = 0;
};

}  // namespace support
