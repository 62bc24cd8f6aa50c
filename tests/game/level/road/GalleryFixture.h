#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/Engine.h"
#include "engine/core/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/input/ControlSlider.h"
#include "game/player/movement/PlayerMovement.h"
#include "game/player/scaler/PlayerScaler.h"
#include "tests/game/player/SandboxFixture.h"
#include "tests/support/GameFixture.h"

namespace support {

// The real game started straight into one of the obstacle galleries, with its character,
// slider and road as a player gets them.
class GalleryFixture : public GameFixture {
protected:
    void Open(const std::string& scene) {
        StartGame(scene);
        ASSERT_EQ(t->scenes().GetActiveSceneName(), scene);
        player = t->Find("Player");
        ASSERT_NE(player, nullptr);
        control = t->FindObjectOfType<GameInput::ControlSlider>();
        ASSERT_NE(control, nullptr);
    }

    Player::PlayerMovement* Movement() const {
        return player->GetComponent<Player::PlayerMovement>();
    }
    engine::Rigidbody* Body() const { return player->GetComponent<engine::Rigidbody>(); }
    float PlayerScale() const { return player->transform().localScale().x; }

    // A copy of a template in the open scene, at a world position.
    engine::GameObject* Spawn(const std::string& templateName, engine::Vector3 position) {
        engine::GameObject* prototype = t->templates().Get(templateName);
        if (!prototype) return nullptr;
        engine::GameObject* copy = t->Instantiate(*prototype);
        if (copy) copy->transform().SetPosition(position);
        return copy;
    }
    // A plain falling box: a body that is no character.
    engine::GameObject* Crate(engine::Vector3 position) {
        auto* crate = t->CreateGameObject("Crate");
        crate->transform().SetPosition(position);
        crate->AddComponent<engine::Rigidbody>();
        crate->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        return crate;
    }
    // Sets the size the player asks for and lets the character grow or shrink to it.
    void Resize(float value, float seconds = 1.0f) {
        control->ChangeValue(value);
        t.TickSeconds(seconds);
    }

    engine::GameObject* player = nullptr;
    GameInput::ControlSlider* control = nullptr;
    LevelEventLog log;
};

}  // namespace support
