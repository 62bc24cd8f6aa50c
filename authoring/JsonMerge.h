#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/data/Json.h"

namespace Authoring {

// A value as the tool writes it: numbers that came from floats in their shortest form
// ("0.1", not "0.10000000149011612") and whole numbers without a fraction.
engine::Json Tidy(const engine::Json& value);

// The value to write for a field: `written` is its value now and `canonical` what the
// file's wording `original` reads as. An unchanged value keeps the file's wording; inside
// objects and arrays of the same length only what changed is reworded, and keys that the
// file left out stay out while they hold what `canonical` holds there (the default).
engine::Json Merge(const engine::Json& original, const engine::Json& canonical,
                   const engine::Json& written);

// One line per difference between two values, each "prefix: old -> new" with the nested
// field named ("_settings.FogEnd: 150 -> 160", "_cameras[1]: ...").
void Differences(const engine::Json& before, const engine::Json& after, const std::string& prefix,
                 std::vector<std::string>& out);

// A rotation as the files author it: Euler degrees from -180 to 180, without float noise
// (45, not 45.000004), still turning exactly as `rotation` does.
engine::Json EulerJson(const engine::Quaternion& rotation);

// A short one-line form of a value for messages.
std::string Shown(const engine::Json& value);

}  // namespace Authoring
