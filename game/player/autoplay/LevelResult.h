#pragma once

#include <string>

namespace Player::Autoplay {

enum class LevelOutcome { Win, Lose, Undecided };

// How one level ended: "win" when the player's character crossed the finish, "lose" on a
// fall or when the boss crossed first, "undecided" when the time limit came first.
struct LevelResult {
    std::string level;
    LevelOutcome outcome = LevelOutcome::Undecided;
    double seconds = 0.0;

    static const char* OutcomeName(LevelOutcome outcome);
    // RESULT level="Level 3" outcome=win seconds=31.4
    std::string Line() const;
};

}  // namespace Player::Autoplay
