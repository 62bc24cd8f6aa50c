#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Orlix::OrlixToolKit::Runtime {

// Integers as the toolkit exchanges them with remote configuration and event parameters.
class IntText {
public:
    // A 32-bit signed decimal integer with an optional sign and white space around it;
    // nothing for any other text, including numbers out of range.
    static std::optional<int> TryParse(std::string_view text);
    static std::string ToText(long long value) { return std::to_string(value); }
};

}  // namespace Orlix::OrlixToolKit::Runtime
