/*
 * Checks what happens at the end of a level: the confetti, the chest and its gems, the hiding of
 * obstacle pieces, and a gift met on the way. The fixture opens a gallery scene and keeps its
 * finish and chest, and the log collects who crossed the line. Crossings are made by really moving
 * the player or a boss, with a limit in game time on each wait, while hiding and the empty chest
 * are tested by direct calls. Some effects follow from either character's crossing and others from
 * the player's alone.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/Chest.h"
#include "game/level/Finish.h"
#include "game/level/FinishObjectsInvisibility.h"
#include "game/level/Gift.h"
#include "game/level/obstacles/IDisappearingObject.h"
#include "game/player/boss/ControlBoss.h"
#include "tests/game/level/road/GalleryFixture.h"

namespace {

using Player::TypeCharacter;

// An obstacle piece the finish may hide.
class Disappearing : public engine::Component, public Obstacles::IDisappearingObject {};

class FinishTest : public support::GalleryFixture {
protected:
    void SetUp() override {
        GalleryFixture::SetUp();
        Open("Gallery Finish");
        finish = t->FindObjectOfType<Level::Finish>();
        ASSERT_NE(finish, nullptr);
        chest = finish->FinishChest();
        ASSERT_NE(chest, nullptr);
        // With no gems, the check that every gem flew out would compare 0 with 0 and prove
        // nothing.
        ASSERT_FALSE(chest->Gems().empty());
    }
    engine::Animator* ChestAnimator() { return chest->GetComponent<engine::Animator>(); }
    // Returns after the first crossing or after 20 seconds of game time, so callers have to check
    // the log themselves.
    void RunToTheFinish() {
        control->ChangeValue(0.3f);
        while (log.Crossings.empty() && t->time().time < 20.0) t.Tick();
    }
    // Counts gems strictly farther from the chest than the distance. A gem that no longer exists
    // is not counted, so a lost gem makes the total fall short.
    int GemsAway(float distance) const {
        int away = 0;
        const engine::Vector3 centre = chest->transform().position();
        for (const auto& gem : chest->Gems())
            if (gem && glm::distance(gem->transform().position(), centre) > distance) ++away;
        return away;
    }
    Level::Finish* finish = nullptr;
    Level::Chest* chest = nullptr;
};

TEST_F(FinishTest, ThePlayersCrossingLightsTheConfettiOpensTheChestAndThrowsEveryGem) {
    EXPECT_FALSE(finish->Confetti()->activeSelf());
    RunToTheFinish();
    ASSERT_EQ(log.Crossings, std::vector<TypeCharacter>{TypeCharacter::Player});
    EXPECT_TRUE(finish->Confetti()->activeSelf());
    // The animator needs a few frames before it reports the state it was sent to.
    t.TickSeconds(0.2f);
    EXPECT_EQ(ChestAnimator()->currentStateName(), "Open");
    t.TickSeconds(2.5f);
    EXPECT_EQ(GemsAway(1.2f), static_cast<int>(chest->Gems().size()))
        << "every gem has flown out of the chest";
}

TEST_F(FinishTest, ABossCrossingStillOpensTheChestAndCarriesBoss) {
    engine::GameObject* bossPrototype = t->templates().Get("Boss");
    ASSERT_NE(bossPrototype, nullptr);
    engine::GameObject* boss =
        t->scenes().activeScene()->container()->InstantiatePrefab(*bossPrototype);
    boss->transform().SetPosition({1.0f, 0, 8});
    // The boss is given its size and sent running by hand. It has to cross before the player does,
    // since the log is compared with a list that holds Boss alone.
    boss->GetComponent<Boss::ControlBoss>()->ChangeValue(0.5f);
    boss->GetComponent<Player::PlayerMovement>()->MoveForward();
    while (log.Crossings.empty() && t->time().time < 10.0) t.Tick();
    ASSERT_EQ(log.Crossings, std::vector<TypeCharacter>{TypeCharacter::Boss});
    EXPECT_TRUE(finish->Confetti()->activeSelf());
    t.TickSeconds(0.2f);
    EXPECT_EQ(ChestAnimator()->currentStateName(), "Open");
}

TEST_F(FinishTest, ABodyWithoutAScalerChangesNothingAndASecondCrossingRaisesNothing) {
    const engine::Vector3 line = finish->transform().position();
    Crate({line.x, line.y + 1.0f, line.z});
    // Time for the crate, released one unit above the line, to fall through it.
    t.TickSeconds(1.5f);
    EXPECT_TRUE(log.Crossings.empty());
    EXPECT_FALSE(finish->Confetti()->activeSelf());

    RunToTheFinish();
    ASSERT_EQ(log.Crossings.size(), 1u);
    t.TickSeconds(0.1f);
    // The line is switched off after the first crossing, which is why the second run below goes
    // unnoticed.
    EXPECT_FALSE(finish->Line()->enabled());
    Movement()->MoveForward();
    // Back to two units before the line, with a second of running to reach it again.
    player->transform().SetPosition({0, 0, line.z - 2.0f});
    t.TickSeconds(1.0f);
    EXPECT_EQ(log.Crossings.size(), 1u);
}

TEST_F(FinishTest, OnlyThePlayersCrossingHidesPiecesWithinReachAndNeverAGrandparent) {
    auto* hider = t->FindObjectOfType<Level::FinishObjectsInvisibility>();
    ASSERT_NE(hider, nullptr);
    const engine::Vector3 centre = hider->transform().position();
    // A piece whose own volume is inside, one hit through a child, its grandparent, a plain
    // object in reach and a piece out of reach.
    auto* own = t->CreateGameObject("Own");
    own->transform().SetPosition(centre + engine::Vector3{1, 0.5f, -3});
    own->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    own->AddComponent<Disappearing>();
    auto* grand = t->CreateGameObject("Grand");
    grand->AddComponent<Disappearing>();
    // Only Child gets a volume, while Parent and Grand carry the marker. A hit on Child must look
    // one step up, to Parent, and no further.
    auto* parent = t->CreateGameObject("Parent", &grand->transform());
    parent->AddComponent<Disappearing>();
    auto* child = t->CreateGameObject("Child", &parent->transform());
    child->transform().SetPosition(centre + engine::Vector3{-1, 0.5f, -3});
    child->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* plain = t->CreateGameObject("Plain");
    plain->transform().SetPosition(centre + engine::Vector3{0, 0.5f, -4});
    plain->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    auto* far = t->CreateGameObject("Far");
    // The centre lies three units past the radius, so even with its own 0.3 the sphere ends about
    // 2.7 outside the reach.
    far->transform().SetPosition(centre + engine::Vector3{0, 0.5f, -hider->Radius() - 3});
    far->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
    far->AddComponent<Disappearing>();
    // Lets physics take in the new volumes before the hider searches for them.
    t.Tick(2);

    // The boss goes first, because after the player's call the pieces would already be hidden and
    // this check could show nothing.
    hider->DisableObjects(TypeCharacter::Boss);
    EXPECT_TRUE(own->activeSelf()) << "a boss's crossing hides nothing";

    hider->DisableObjects(TypeCharacter::Player);
    EXPECT_FALSE(own->activeSelf());
    EXPECT_FALSE(parent->activeSelf()) << "the parent of a hit volume is hidden";
    EXPECT_TRUE(grand->activeSelf()) << "its grandparent is not";
    EXPECT_TRUE(plain->activeSelf()) << "only obstacle pieces are hidden";
    EXPECT_TRUE(far->activeSelf());
}

TEST_F(FinishTest, AChestWithNoGemsEndsItsThrowAtOnce) {
    // SetGems and ThrowGems both answer with text that describes a problem, and with none when all
    // went well.
    ASSERT_EQ(chest->SetGems(), "");
    const std::size_t gems = chest->Gems().size();
    EXPECT_EQ(gems, 12u) << "SetGems collects the gem bodies inside the chest";
    auto* empty = t->CreateGameObject("EmptyChest")->AddComponent<Level::Chest>();
    EXPECT_NE(empty->ThrowGems(), "") << "nothing to throw is reported";
    empty->OnOpenChest();  // the animation event on an empty chest
    t.Tick();
    // The gems of the scene's own chest must stay where they are: an empty chest may not throw
    // those of another.
    EXPECT_EQ(GemsAway(1.2f), 0);
}

TEST_F(FinishTest, ATouchedGiftShrinksAwayAndItsBurstPlaysOn) {
    engine::GameObject* giftObject = t->Find("Road/Gift1");
    ASSERT_NE(giftObject, nullptr);
    auto* gift = giftObject->GetComponent<Level::Gift>();
    // The gift is destroyed during the test, so from then on it may only be asked about through
    // this reference.
    engine::Ref<engine::GameObject> alive(giftObject);
    // The bobbing is checked after a frame, once the gift has had its start.
    t.Tick();
    EXPECT_TRUE(gift->IsBobbing());
    // Looked up while it is still a child of the gift; once set free, it is no longer found under
    // this path.
    engine::GameObject* burst = t->Find("Road/Gift1/Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->activeSelf());

    control->ChangeValue(0.3f);
    while (!burst->activeSelf() && t->time().time < 10.0) t.Tick();
    ASSERT_TRUE(burst->activeSelf()) << "the character touched the gift";
    // A burst still attached would be destroyed along with the gift and could not play to its end.
    EXPECT_EQ(burst->transform().parent(), nullptr) << "the burst is set free of the gift";
    t.TickSeconds(0.25f);
    EXPECT_FALSE(alive.IsAlive()) << "the gift is gone within 0.2 s";
    EXPECT_TRUE(burst->GetComponent<engine::ParticleSystem>()->IsAlive());
}

}  // namespace
