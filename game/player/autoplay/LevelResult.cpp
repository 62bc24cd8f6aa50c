/*
 * Formats a level's result as a single RESULT line, with the outcome as a lower-case word and the
 * seconds rounded to one decimal, so 31.44 prints as 31.4.
 */
#include "game/player/autoplay/LevelResult.h"

#include <fmt/format.h>

namespace Player::Autoplay {

const char* LevelResult::OutcomeName(LevelOutcome outcome) {
    switch (outcome) {
        case LevelOutcome::Win:
            return "win";
        case LevelOutcome::Lose:
            return "lose";
        case LevelOutcome::Undecided:
            return "undecided";
    }
    return "undecided";
}

std::string LevelResult::Line() const {
    return fmt::format("RESULT level=\"{}\" outcome={} seconds={:.1f}", level, OutcomeName(outcome),
                       seconds);
}

}  // namespace Player::Autoplay
