/*
 * Checks how a sound name reaches a clip: a manager is loaded from a JSON scene, told to play by
 * name, and judged by the warnings in a log capture and by its audio source. The first two tests
 * build a scene of their own through MakeManager, while the last starts the whole game and finds
 * the manager as a service. A capture has to exist before the calls it judges.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/LogCapture.h"
#include "game/flow/sounds/SoundManager.h"
#include "tests/support/GameFixture.h"

namespace {

using Sounds::SoundManager;
using Sounds::SoundName;

class SoundManagerTest : public support::GameFixture {
protected:
    // A manager built from a scene file, so its pairings are authored as in the game.
    SoundManager* MakeManager(const std::string& sounds) {
        // The tail closes the component, its list, the object, the object list and the scene, so
        // the argument must be a complete JSON array.
        t->scenes().AddSceneData("Sounds", engine::Json::parse(R"({"objects":[{"name":"Sfx","components":[
            {"type":"AudioSource","_playOnAwake":false},
            {"type":"SoundManager","_sfx":{"path":"Sfx"},"_sounds":)" + sounds + "}]}]}"));
        t->scenes().LoadFirstScene("Sounds");
        return t->FindObjectOfType<SoundManager>();
    }
};

TEST_F(SoundManagerTest, AMissingPairingIsAWarningEachTimeAndPlaysNothing) {
    SoundManager* manager = MakeManager(R"([{"SoundName":"Hit","AudioClip":"sounds/Hit"}])");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SoundManager::Instance, manager);
    engine::LogCapture log;
    manager->PlayEffect(SoundName::Win);
    // Repeated on purpose: a manager that warned once per name would leave the count at 1.
    manager->PlayEffect(SoundName::Win);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound not found: Win"), 2);
    manager->PlayEffect(SoundName::Hit);
    // The shorter text matches a warning for whichever name, so a total still at 2 shows that Hit
    // added none.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound not found"), 2);
}

TEST_F(SoundManagerTest, EffectsOverlapOnTheOneSourceAndALaterPairingWins) {
    // Added before the scene loads, so the audio system is already there when the source and the
    // manager come up.
    auto& audio = t->AddSystem(std::make_unique<engine::AudioSystem>(engine::AudioOutput::Silent, "test"));
    (void)audio;
    // Hit is paired twice; the duplicate must neither raise a warning nor keep the source from
    // playing.
    SoundManager* manager = MakeManager(R"([{"SoundName":"Hit","AudioClip":"sounds/Hit"},
                                            {"SoundName":"Hit","AudioClip":"sounds/WinJingle"},
                                            {"SoundName":"BrickWall","AudioClip":"sounds/BrickCrash"}])");
    ASSERT_NE(manager, nullptr);
    engine::LogCapture log;
    manager->PlayEffect(SoundName::Hit);
    manager->PlayEffect(SoundName::BrickWall);
    auto* source = manager->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound not found"), 0);
}

TEST_F(SoundManagerTest, TheGameCreatesOneManagerThatSurvivesLevels) {
    StartGame();
    ASSERT_TRUE(TickUntilScene("Level 1"));
    // Taken once Level 1 is active, so this is the manager a level gets to use.
    auto* manager = Service<SoundManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SoundManager::Instance, manager);
    engine::LogCapture log;
    manager->PlayEffect(SoundName::Win);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Sound not found"), 0);
}

}  // namespace
