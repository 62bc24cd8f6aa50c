#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace ShopGame {

// Lets authored button listeners show and hide a part of the shop screen (its pages, the
// prize panel) with the messages "Show" and "Hide".
class ShopPage : public engine::Component {
public:
    bool HandleMessage(std::string_view message) override;
};

}  // namespace ShopGame
