#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/flow/sounds/SoundManager.h"
#include "tests/game/player/SandboxFixture.h"

namespace support {

// The sandbox with the player's character standing at the start, for trying one obstacle
// at a time: obstacles are copies of the real templates placed on the straight before the
// sandbox's crack.
class ObstacleFixture : public SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        if (HasFatalFailure()) return;
        _sounds = SoundManager::Instance;
    }
    void TearDown() override { SoundManager::Instance = _sounds; }

    // Holds the character at exactly this size: the scaler no longer follows the slider.
    void PinScale(float scale) {
        Scaler()->SetEnabled(false);
        player->transform().SetLocalScale(engine::Vector3(scale));
    }
    void MakeInvulnerable() { Scaler()->TurnOnIndestructibleMode(60.0f); }
    void Run() { Movement()->MoveForward(); }
    void Place(engine::Vector3 at) {
        player->transform().SetPosition(at);
        Body()->SetVelocity({0, 0, 0});
    }
    float PlayerZ() const { return player->transform().position().z; }
    float PlayerY() const { return player->transform().position().y; }

    // A sound manager that knows no sound: each effect played is one warning naming it, so
    // a test counts effects by counting warnings.
    void CountSounds() {
        auto* object = t->CreateGameObject("CountingSounds");
        object->AddComponent<SoundManager>();
    }
    int SoundsPlayed(const std::string& name) const {
        return log.Count(engine::LogLevel::Warning, "Sound not found: " + name);
    }

    template <class T>
    T* SpawnFor(const std::string& templateName, engine::Vector3 at) {
        engine::GameObject* copy = Spawn(templateName, at);
        if (!copy) return nullptr;
        return copy->GetComponent<T>();
    }

    engine::LogCapture log;

private:
    using SoundManager = Sounds::SoundManager;
    SoundManager* _sounds = nullptr;
};

}  // namespace support
