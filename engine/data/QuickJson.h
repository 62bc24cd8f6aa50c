#pragma once

#include <optional>
#include <string_view>

#include "engine/data/Json.h"

namespace engine {

// Reads well-formed JSON text straight into a tree, several times faster than the library's
// parser, and gives up (nothing, no message) at the first thing it is not sure of: bad
// syntax, nesting beyond `maxDepth`, a number it cannot convert exactly as the library does,
// invalid UTF-8. ParseJson then reads the same text with the library, which reports the
// problem or reads what this reader left to it. A tree it returns is the library's tree for
// the same text, value for value and type for type (unsigned, signed and floating numbers;
// members in text order, a repeated key keeping its first place and its last value).
std::optional<Json> QuickParseJson(std::string_view text, int maxDepth);

}  // namespace engine
