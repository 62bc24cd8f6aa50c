#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/settings/KeyNamePair.h"

namespace Orlix::OrlixToolKit::Runtime {

// The decrypted key list: {"keys": [{"_keyName": "...", "_key": "..."}, ...]}.
class Keys {
public:
    std::vector<KeyNamePair> keys;

    // Nothing when `text` is not such a list; `problem` then says what was expected. The
    // problem never quotes the text, which holds the keys.
    static std::optional<Keys> Parse(std::string_view text, std::string* problem = nullptr);
    std::string ToJson() const;
};

}  // namespace Orlix::OrlixToolKit::Runtime
