#pragma once

#include "engine/data/EnumNames.h"

namespace Obstacles {

// The picture an emoji wall's bricks are laid out as.
enum class TypeEmoji {
    Dinosaur = 0,
    Cookie = 1,
    EmojiHeart = 2,
    Watermelon = 3,
    Mushroom = 4,
    Avocado = 5
};

inline constexpr int TypeEmojiCount = 6;

}  // namespace Obstacles

ENGINE_ENUM_NAMES(Obstacles::TypeEmoji, "Dinosaur", "Cookie", "EmojiHeart", "Watermelon",
                  "Mushroom", "Avocado");
