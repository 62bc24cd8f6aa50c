/*
 * Turns an std::any into text by testing one stored type after another until one matches; types
 * outside the list end in a fixed placeholder.
 */
#include "game/toolkit/helpers/ParameterText.h"

#include <fmt/format.h>

#include "game/toolkit/sdk/MediationAdInfo.h"
#include "game/toolkit/sdk/MediationErrorInfo.h"
#include "game/toolkit/sdk/MediationReward.h"

namespace Orlix::OrlixToolKit::Runtime {

std::string ParameterText::ToText(const Parameter& parameter) {
    if (!parameter.has_value()) return {};
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type only: an int is not found as a long, and an unsigned falls through to the
    // placeholder.
    if (const auto* text = std::any_cast<std::string>(&parameter)) return *text;
    // A string literal put into an std::any is stored as const char*; a null pointer must not
    // reach std::string.
    if (const auto* chars = std::any_cast<const char*>(&parameter)) return *chars ? *chars : "";
    if (const auto* value = std::any_cast<int>(&parameter)) return std::to_string(*value);
    if (const auto* value = std::any_cast<long>(&parameter)) return std::to_string(*value);
    if (const auto* value = std::any_cast<long long>(&parameter)) return std::to_string(*value);
    if (const auto* value = std::any_cast<bool>(&parameter)) return *value ? "True" : "False";
    if (const auto* value = std::any_cast<double>(&parameter)) return fmt::format("{}", *value);
    // Float has its own case because widening 0.1f to double would print 0.10000000149011612
    // instead of 0.1.
    if (const auto* value = std::any_cast<float>(&parameter)) return fmt::format("{}", *value);
    if (const auto* info = std::any_cast<Sdk::MediationAdInfo>(&parameter)) return info->ToString();
    if (const auto* error = std::any_cast<Sdk::MediationErrorInfo>(&parameter))
        return error->ToString();
    if (const auto* reward = std::any_cast<Sdk::MediationReward>(&parameter))
        return reward->ToString();
    return "(unprintable parameter)";
}

}  // namespace Orlix::OrlixToolKit::Runtime
