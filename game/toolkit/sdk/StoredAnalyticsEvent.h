#pragma once

#include <string>
#include <vector>

#include "game/toolkit/sdk/AnalyticsField.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// One event as the local analytics service keeps it.
struct StoredAnalyticsEvent {
    std::string Category;                  // "progression", "design" or "ad"
    std::string Name;                      // progression status, design event id, ad action
    std::vector<std::string> Progression;  // the progression texts, in order
    AnalyticsFields Fields;                // custom fields, in the order they were sent
    bool MergeFields = false;
    std::string RecordedAt;  // UTC, ISO 8601

    bool operator==(const StoredAnalyticsEvent&) const = default;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
