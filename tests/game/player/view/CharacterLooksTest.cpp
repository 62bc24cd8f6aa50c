/*
 * Checks what can be seen and heard of a character: skin and hat, the invincible look, the dust
 * and the sound of a drag. Saved progress names catalogue entries by number, and the view puts the
 * matching material on the body parts and shows the matching hat model. Changes of the control set
 * the speed of the dust and the pitch of the sound directly. Results are read from the renderers,
 * the particle system and the audio source, so the whole chain from request to scene is covered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/flow/data/PersistentProgress.h"
#include "game/flow/data/PlayerProgress.h"
#include "game/player/view/CharacterView.h"
#include "game/player/view/ModelHat.h"
#include "game/player/view/PlayerScaleSound.h"
#include "game/player/view/VfxPlayerControl.h"
#include "game/shop/PlayerStaticData.h"
#include "tests/game/player/SandboxFixture.h"

namespace {

using ShopGame::TypeHat;
using ShopGame::TypeSkin;

class CharacterLooksTest : public support::SandboxFixture {
protected:
    void SetUp() override {
        SandboxFixture::SetUp();
        data = Service<StaticData::PlayerStaticData>();
        ASSERT_NE(data, nullptr);
        view = player->GetComponent<Player::CharacterView>();
        ASSERT_NE(view, nullptr);
    }
    engine::MeshRenderer* Renderer(const std::string& path) const {
        return player->transform().Find(path)->gameObject().GetComponent<engine::MeshRenderer>();
    }
    // Hands out the shared pointer, so the comparisons ask for the very same material object and
    // not for one that looks alike.
    std::shared_ptr<engine::Material> BodyMaterial() const {
        return view->BodyRenderer()->material();
    }
    std::set<TypeHat> HatsShown() const {
        std::set<TypeHat> shown;
        // The argument true includes inactive objects. The active flag then decides, so an empty
        // set means that no hat model is switched on.
        for (auto* hat : player->GetComponentsInChildren<Player::ModelHat>(true))
            if (hat->gameObject().activeSelf()) shown.insert(hat->Hat());
        return shown;
    }
    void ThroughFinish() {
        // Runs until the character is past z = 41. The limit of 30 s on the clock ends the loop if
        // something holds the character up, and two more ticks let the finish take effect.
        Movement()->MoveForward();
        while (player->transform().position().z < 41 && t->time().time < 30) t.Tick();
        t.Tick(2);
    }

    StaticData::PlayerStaticData* data = nullptr;
    Player::CharacterView* view = nullptr;
};

TEST_F(CharacterLooksTest, EveryCatalogueEntryHasALookOfItsOwn) {
    ASSERT_EQ(data->Skins().size(), 9u);
    ASSERT_EQ(data->Hats().size(), 9u);
    // A set of addresses: entries sharing a material would collapse into one, so nine skins have
    // to leave nine addresses.
    std::set<const engine::Material*> materials;
    for (const auto& skin : data->Skins()) {
        ASSERT_NE(skin.Material(), nullptr) << static_cast<int>(skin.TypeSkin());
        materials.insert(skin.Material().get());
        EXPECT_FALSE(skin.Icon().empty());
    }
    EXPECT_EQ(materials.size(), 9u) << "two skins share a material";
    for (TypeSkin patterned : {TypeSkin::OrangePurple, TypeSkin::Rainbow, TypeSkin::Stars})
        EXPECT_NE(data->GetSkin(patterned)->Material()->Texture, engine::TextureKind::None);
    ASSERT_NE(data->InvincibilityMaterial(), nullptr);
    // If a skin used this material too, the invincible look could not be told from it.
    EXPECT_FALSE(materials.contains(data->InvincibilityMaterial().get()));
    // None is no catalogue entry and gives null, whereas Without is a real entry that merely has
    // no model.
    EXPECT_EQ(data->GetSkin(TypeSkin::None), nullptr);
    EXPECT_EQ(data->GetHat(TypeHat::None), nullptr);
    // Every hat but Without has a model on the character.
    std::set<TypeHat> models;
    for (auto* hat : player->GetComponentsInChildren<Player::ModelHat>(true))
        models.insert(hat->Hat());
    for (const auto& hat : data->Hats())
        EXPECT_EQ(models.contains(hat.TypeHat()), hat.TypeHat() != TypeHat::Without);
}

TEST_F(CharacterLooksTest, WithoutASavedProgressTheAuthoredLookStays) {
    t.Tick();
    EXPECT_EQ(BodyMaterial(), data->GetSkin(TypeSkin::Blue)->Material());
    EXPECT_TRUE(HatsShown().empty());
}

TEST_F(CharacterLooksTest, TheSavedSkinAndHatAreWornFromTheStartAndEveryPartFollows) {
    // The progress is filled and handed over before the first tick, so it is in place when the
    // starting look is chosen. The service takes ownership, hence the choice of skin and hat
    // before the move.
    auto progress = std::make_unique<Data::PlayerProgress>("Sandbox");
    progress->GameData.Skin.CurrentItem = static_cast<int>(TypeSkin::Stars);
    progress->GameData.Hat.CurrentItem = static_cast<int>(TypeHat::TopHat);
    Service<Infrastructure::Services::PersistentProgress>()->SetProgress(std::move(progress));
    t.Tick(2);
    const auto stars = data->GetSkin(TypeSkin::Stars)->Material();
    EXPECT_EQ(BodyMaterial(), stars);
    // The head and a leg stand for the parts with renderers of their own, which have to change
    // along with the body.
    EXPECT_EQ(Renderer("Model/Rig/Hips/Head/Mesh")->material(), stars);
    EXPECT_EQ(Renderer("Model/Rig/LegL/Mesh")->material(), stars);
    EXPECT_EQ(HatsShown(), std::set<TypeHat>{TypeHat::TopHat});

    view->SetHat(TypeHat::Without);
    EXPECT_TRUE(HatsShown().empty());
}

TEST_F(CharacterLooksTest, TheInvincibleLookLastsUntilTheFinish) {
    view->SetHat(TypeHat::Crown);
    auto* hat = view->HatRenderer();
    ASSERT_NE(hat, nullptr);
    // The ordinary materials are remembered before the mode starts, because the finish has to
    // bring back exactly these.
    const auto hatMaterial = hat->material();
    const auto skin = BodyMaterial();
    auto* stars = player->transform().Find("Stars");

    Scaler()->TurnOnIndestructibleMode(0.5f);
    // Checked without a tick: the look changes as soon as the mode is announced.
    EXPECT_EQ(BodyMaterial(), data->InvincibilityMaterial());
    EXPECT_EQ(hat->material(), data->InvincibilityMaterial());
    EXPECT_TRUE(stars->gameObject().activeSelf());
    // One second outlasts the mode of 0.5 s. The status has its own end, while the look waits for
    // the finish.
    t.TickSeconds(1.0f);
    EXPECT_EQ(BodyMaterial(), data->InvincibilityMaterial()) << "the mode's end changes nothing";

    control->ChangeValue(1.0f);  // big enough for the crack
    ThroughFinish();
    EXPECT_EQ(BodyMaterial(), skin);
    EXPECT_EQ(hat->material(), hatMaterial);
    EXPECT_FALSE(stars->gameObject().activeSelf());
}

struct DustCase {
    float value;
    float share;  // of the way from the fastest dust to the slowest
};

class DustSpeedTest : public CharacterLooksTest, public ::testing::WithParamInterface<DustCase> {};

TEST_P(DustSpeedTest, TheDustSlowsQuicklyAsTheCharacterGrows) {
    auto* vfx = player->GetComponent<Player::VfxPlayerControl>();
    auto* dust =
        player->transform().Find("Dust")->gameObject().GetComponent<engine::ParticleSystem>();
    const float fastest = vfx->DustSpeedFor(0.0f);
    const float slowest = vfx->DustSpeedFor(1.0f);
    ASSERT_GT(fastest, slowest);
    // 0.77 is used by no case, so the call after it is a real change and the measured speed cannot
    // be left over from the default.
    control->ChangeValue(0.77f);
    control->ChangeValue(GetParam().value);
    EXPECT_NEAR(dust->simulationSpeed(), fastest + (slowest - fastest) * GetParam().share, 2e-3f);
}

// Each tenth of the value halves what is left of the way: 0.1 gives 0.5, and 0.5 gives 1 - 1/32 =
// 0.96875. Between speeds of 2.5 and 0.5 these are 1.5 and 0.5625.
INSTANTIATE_TEST_SUITE_P(Cases, DustSpeedTest,
                         ::testing::Values(DustCase{0.0f, 0.0f}, DustCase{1.0f, 1.0f},
                                           DustCase{0.1f, 0.5f}, DustCase{0.5f, 0.96875f}));

TEST_F(CharacterLooksTest, TheDustEndsExactlyAtItsAuthoredSpeeds) {
    auto* vfx = player->GetComponent<Player::VfxPlayerControl>();
    auto* dust =
        player->transform().Find("Dust")->gameObject().GetComponent<engine::ParticleSystem>();
    control->ChangeValue(1.0f);
    // Halving per tenth would still leave 1/1024 of the way at 1, about 0.002 in speed. The exact
    // comparison demands the end value itself.
    EXPECT_EQ(dust->simulationSpeed(), vfx->DustSpeedFor(1.0f));
    EXPECT_FLOAT_EQ(vfx->DustSpeedFor(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(vfx->DustSpeedFor(0.0f), 2.5f);
    // Pinned to the road the character raises dust; let go, it raises none.
    Movement()->FreezePositionY(false, 0);
    EXPECT_FALSE(dust->gameObject().activeSelf());
    Movement()->FreezePositionY(true, 0);
    EXPECT_TRUE(dust->gameObject().activeSelf());
}

TEST_F(CharacterLooksTest, ADragPlaysOneBlipEveryHalfSecondAtTheLatestPitch) {
    auto* source = player->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    int plays = 0;
    bool wasPlaying = false;
    float value = 0.2f;
    // Two seconds of a drag that reports a new value every frame.
    for (int frame = 0; frame < 120; ++frame) {
        value = 0.2f + 0.005f * static_cast<float>(frame);
        control->ChangeValue(value);
        // Counts only the change from silent to playing. A blip therefore has to be over before
        // the next one starts, or the two would count as one.
        if (source->isPlaying() && !wasPlaying) ++plays;
        wasPlaying = source->isPlaying();
        t.Tick();
    }
    // 120 frames of 1/60 s make two seconds, and one blip per half second makes four, however many
    // values are reported in between.
    EXPECT_EQ(plays, 4);
    // The pitch follows the last reported value, 0.2 + 0.005 * 119 = 0.795, and does not stay at
    // the value with which the last blip began.
    EXPECT_FLOAT_EQ(source->pitch(), Sounds::PlayerScaleSound::PitchFor(value));
    // Small sizes sound high and large ones low. Outside 0..1 the pitch stays at the nearer end,
    // so -0.5 sounds like 0 and 4 like 1.
    EXPECT_FLOAT_EQ(Sounds::PlayerScaleSound::PitchFor(-0.5f), 2.0f);
    EXPECT_FLOAT_EQ(Sounds::PlayerScaleSound::PitchFor(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Sounds::PlayerScaleSound::PitchFor(1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Sounds::PlayerScaleSound::PitchFor(4.0f), 0.5f);
}

}  // namespace
