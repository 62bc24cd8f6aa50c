/*
 * Checks how an emoji slot decides which brick wall is switched on, both by random draw and by an
 * authored choice. The random tests build a separate engine for each seed and count the walls left
 * active once the slot has been created, so a failure can name the seed that caused it. The
 * authored test works on the fixture's engine and calls OnValidate by hand, as an edit would. The
 * walls are counted the same way in each case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/runtime/SceneManager.h"
#include "engine/runtime/TemplateLibrary.h"
#include "game/level/obstacles/bricks/BrickWall.h"
#include "game/level/obstacles/emoji/EmojiObstacles.h"
#include "tests/support/GameFixture.h"

namespace {

using Obstacles::EmojiObstacles;
using Obstacles::TypeEmoji;
using Obstacles::Brick_Wall::BrickWall;

// Passing true brings in walls that are switched off as well, so the active flag checked below is
// what decides the count.
int ShownWalls(const EmojiObstacles& slot) {
    int shown = 0;
    for (BrickWall* wall : slot.gameObject().GetComponentsInChildren<BrickWall>(true))
        if (wall->gameObject().activeSelf()) ++shown;
    return shown;
}

class EmojiObstaclesTest : public support::GameFixture {
protected:
    EmojiObstacles* LoadSlot(const std::string& json) {
        t->scenes().AddSceneData("Slot", engine::Json::parse(json));
        t->scenes().LoadFirstScene("Slot");
        return t->FindObjectOfType<EmojiObstacles>(true);
    }
};

TEST_F(EmojiObstaclesTest, ARandomSlotWithEveryShapeShowsExactlyTheDrawnOne) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // The seed goes in through the constructor, so each round needs an engine of its own
        // instead of the fixture's.
        support::TestEngine engine(SR_ASSETS_DIR, seed);
        engine::GameObject* prototype = engine->templates().Get("EmojiObstacles");
        ASSERT_NE(prototype, nullptr);
        auto* slot = engine->Instantiate(*prototype)->GetComponent<EmojiObstacles>();
        ASSERT_NE(slot, nullptr);
        ASSERT_EQ(ShownWalls(*slot), 1) << "seed " << seed;
        for (BrickWall* wall : slot->gameObject().GetComponentsInChildren<BrickWall>(true))
            if (wall->gameObject().activeSelf()) {
                EXPECT_EQ(wall->TypeEmoji, slot->Shown());
            }
    }
}

TEST_F(EmojiObstaclesTest, ADrawnShapeWithoutAWallShowsNone) {
    // One wall only, a cookie: every other draw leaves the slot empty.
    const std::string scene = R"({"objects":[{"name":"Slot","components":[
        {"type":"EmojiObstacles","_brickWalls":[{"path":"Slot/Cookie"}],"_random":true}],
        "children":[{"name":"Cookie","components":[{"type":"BrickWall","TypeEmoji":"Cookie"}]}]}]})";
    bool sawEmpty = false;
    bool sawCookie = false;
    // Stops once both outcomes have turned up; 30 seeds is only the upper limit, and the check
    // after the loop fails if one outcome never came.
    for (std::uint64_t seed = 1; seed <= 30 && !(sawEmpty && sawCookie); ++seed) {
        support::TestEngine engine(SR_ASSETS_DIR, seed);
        engine->scenes().AddSceneData("Slot", engine::Json::parse(scene));
        engine->scenes().LoadFirstScene("Slot");
        auto* slot = engine->FindObjectOfType<EmojiObstacles>(true);
        ASSERT_NE(slot, nullptr);
        // Shown() reports the drawn shape even when no wall matches it, which is how an empty slot
        // is told from a wrong one.
        const bool cookie = slot->Shown() == TypeEmoji::Cookie;
        EXPECT_EQ(ShownWalls(*slot), cookie ? 1 : 0) << "seed " << seed;
        (cookie ? sawCookie : sawEmpty) = true;
    }
    EXPECT_TRUE(sawEmpty && sawCookie);
}

TEST_F(EmojiObstaclesTest, AnAuthoredChoiceIsStoredWhenEditedAndKeptInPlay) {
    engine::GameObject* prototype = t->templates().Get("EmojiObstacles");
    ASSERT_NE(prototype, nullptr);
    auto* slot = t->Instantiate(*prototype)->GetComponent<EmojiObstacles>();
    ASSERT_NE(slot, nullptr);
    slot->SetRandom(false);
    slot->SetTypeEmoji(TypeEmoji::Mushroom);
    slot->OnValidate();
    ASSERT_EQ(ShownWalls(*slot), 1);
    EXPECT_TRUE(slot->gameObject().transform().Find("WallMushroom")->gameObject().activeSelf());

    // A random slot is left alone while edited: its wall is drawn in play.
    slot->SetRandom(true);
    // The new choice differs from the wall on show, so a mushroom still standing after OnValidate
    // proves that the edit was not applied.
    slot->SetTypeEmoji(TypeEmoji::Avocado);
    slot->OnValidate();
    EXPECT_TRUE(slot->gameObject().transform().Find("WallMushroom")->gameObject().activeSelf());
}

}  // namespace
