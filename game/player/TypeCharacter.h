#pragma once

#include "engine/data/EnumNames.h"

namespace Player {

// Which character a component belongs to: the one the player steers, or the boss.
enum class TypeCharacter { Player = 0, Boss = 1 };

// Invulnerable while the character's invulnerable mode runs.
enum class PlayerStatus { Ordinary = 0, Invulnerable = 1 };

}  // namespace Player

ENGINE_ENUM_NAMES(Player::TypeCharacter, "Player", "Boss");
ENGINE_ENUM_NAMES(Player::PlayerStatus, "Ordinary", "Invulnerable");
