/*
 * Converts freeze flags to and from JSON. Reading takes either a number or an array of names,
 * which it looks up in one table and combines; anything else goes to detail::Expected. Writing
 * uses just the front of that table, so a saved list names single axes even if it was loaded with
 * a combined name.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

namespace {

using Named = std::pair<std::string_view, RigidbodyConstraints>;

// Single flags first: they are what a list is written with.
constexpr std::array<Named, 10> Names = {{
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
    {"None", RigidbodyConstraints::None},
}};
// Write stops after this many entries, so the single-axis names must stay at the front of the
// table.
constexpr std::size_t SingleFlagCount = 6;

const char* const Expectation =
    "a list of constraint names (FreezePositionX..Z, FreezeRotationX..Z, FreezePosition, "
    "FreezeRotation, FreezeAll, None) or their number";

}  // namespace

void FieldCodec<RigidbodyConstraints>::Read(const Json& j, RigidbodyConstraints& v,
                                            ReflectContext&) {
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        // Refuses negative numbers and bits outside FreezeAll (126). So 10 = 2 + 8 reads as
        // FreezePositionX and FreezePositionZ, while 1 is refused because no flag uses bit 0.
        if (n < 0 || (n & ~static_cast<long long>(RigidbodyConstraints::FreezeAll)) != 0)
            detail::Expected(Expectation, j);
        v = static_cast<RigidbodyConstraints>(n);
        return;
    }
    if (!j.is_array()) detail::Expected(Expectation, j);
    RigidbodyConstraints result = RigidbodyConstraints::None;
    for (const Json& item : j) {
        if (!item.is_string()) detail::Expected(Expectation, j);
        const std::string name = item.get<std::string>();
        bool known = false;
        for (const auto& [text, flags] : Names)
            if (text == name) {
                // Names add up, so repeats and overlaps do no harm: FreezePosition with
                // FreezePositionX still gives 14.
                result |= flags;
                known = true;
            }
        if (!known) detail::Expected(Expectation, item);
    }
    v = result;
}

void FieldCodec<RigidbodyConstraints>::Write(Json& j, const RigidbodyConstraints& v,
                                             ReflectContext&) {
    j = Json::array();
    // FreezeAll comes out as six names and None as an empty array, which Read turns back into
    // None.
    for (std::size_t i = 0; i < SingleFlagCount; ++i)
        if (HasFlags(v, Names[i].second)) j.push_back(std::string(Names[i].first));
}

}  // namespace engine
