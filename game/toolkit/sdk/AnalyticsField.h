#pragma once

#include <string>
#include <variant>
#include <vector>

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// One custom field of an analytics event; fields keep the order they were given in.
struct AnalyticsField {
    std::string Name;
    std::variant<int, std::string> Value;

    bool operator==(const AnalyticsField&) const = default;
};

using AnalyticsFields = std::vector<AnalyticsField>;

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
