/*
 * Turns a log of analytics events into one row per level and formats those rows as a text table.
 * BuildFunnel goes through the events once, in log order: progression events carry their own level
 * position, while ads carry none and are credited to the level started last. Played times are
 * gathered apart from the rows and reduced to a median at the end. FormatFunnel only reads
 * finished rows, so it can be called on any list of them.
 */
#include "tools/funnel/lib/LevelFunnel.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <optional>

#include "game/toolkit/observer/AdActionsEnum.h"

namespace Tools {

namespace {

using Orlix::OrlixToolKit::Runtime::AdActionsEnum;
using Orlix::OrlixToolKit::Runtime::Sdk::StoredAnalyticsEvent;

constexpr int UnknownLevelTime = 2147483647;

// The first field with the name decides: if it holds something other than an int, the result is
// empty, just as when the field is missing.
std::optional<int> IntField(const StoredAnalyticsEvent& event, const std::string& name) {
    for (const auto& field : event.Fields)
        if (field.Name == name) {
            if (const int* value = std::get_if<int>(&field.Value)) return *value;
            return std::nullopt;
        }
    return std::nullopt;
}

// A missing or non-text field gives an empty string, which matches neither ad type in BuildFunnel.
std::string TextField(const StoredAnalyticsEvent& event, const std::string& name) {
    for (const auto& field : event.Fields)
        if (field.Name == name)
            if (const auto* value = std::get_if<std::string>(&field.Value)) return *value;
    return {};
}

// Takes a copy because it sorts. An even count averages the middle two, so 10 and 15 give 12.5,
// with 2.0 keeping the half; no values give 0.
double Median(std::vector<int> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

}  // namespace

std::vector<FunnelRow> BuildFunnel(const std::vector<StoredAnalyticsEvent>& events,
                                   const std::vector<std::string>& levelNames) {
    // Ordered by position, which gives the rows their final order. References into a std::map also
    // stay valid while other rows are added.
    std::map<int, FunnelRow> rows;
    std::map<int, std::vector<int>> times;
    // Empty until the first start, so ads before it are dropped. An end does not clear it, so an
    // ad shown between two levels belongs to the one just played.
    std::optional<int> playing;
    auto row = [&](int position) -> FunnelRow& {
        // Looking a position up creates its row, named on first use. With three names, position 3
        // takes the name at index 2, while 0 and 7 become "#0" and "#7".
        FunnelRow& r = rows[position];
        r.Position = position;
        if (r.Level.empty())
            r.Level = position >= 1 && position <= static_cast<int>(levelNames.size())
                          ? levelNames[static_cast<std::size_t>(position - 1)]
                          : "#" + std::to_string(position);
        return r;
    };
    // Creates a row for every listed level up front, so levels without events appear with zeros.
    for (int position = 1; position <= static_cast<int>(levelNames.size()); ++position)
        row(position);
    // Events store the ad action as its number in text, so the enum value is converted once and
    // compared as a string.
    const std::string shown = std::to_string(static_cast<int>(AdActionsEnum::Shown));
    for (const StoredAnalyticsEvent& event : events) {
        if (event.Category == "progression") {
            const std::optional<int> position = IntField(event, "level_position");
            // A report without a usable position cannot be given to any level; it is skipped and
            // the current level stays as it was.
            if (!position) continue;
            if (event.Name == "Start") {
                ++row(*position).Starts;
                playing = *position;
            } else if (event.Name == "Complete" || event.Name == "Fail") {
                FunnelRow& r = row(*position);
                ++(event.Name == "Complete" ? r.Completions : r.Fails);
                // An end reported before any start carries the "unknown" time, 2^31 - 1.
                const std::optional<int> seconds = IntField(event, "level_time");
                // The play is already counted above; only its time is left out, as one such huge
                // value could distort the median.
                if (seconds && *seconds >= 0 && *seconds != UnknownLevelTime)
                    times[*position].push_back(*seconds);
            }
        } else if (event.Category == "ad" && event.Name == shown && playing) {
            const std::string type = TextField(event, "ad_type");
            if (type == "Interstitial") ++row(*playing).Interstitials;
            if (type == "RewardedVideo") ++row(*playing).Rewarded;
        }
    }
    // The list's own places first; a level reported outside the list (position 0) last.
    std::vector<FunnelRow> list, outside;
    for (auto& [position, r] : rows) {
        // For a level without times the lookup adds an empty list, and its median becomes 0.
        r.MedianSeconds = Median(times[position]);
        (position >= 1 ? list : outside).push_back(r);
    }
    list.insert(list.end(), outside.begin(), outside.end());
    return list;
}

std::string FormatFunnel(const std::vector<FunnelRow>& rows) {
    // Starts at the length of the heading "Level", so the column is never narrower than its own
    // title.
    std::size_t width = 5;
    for (const FunnelRow& r : rows) width = std::max(width, r.Level.size());
    // Ads per start sit beside each count: pacing compares levels that different numbers of
    // players reached.
    auto perStart = [](int count, int starts) {
        // The cast avoids integer division: 3 ads over 2 starts give 1.50 and not 1.
        return starts ? fmt::format("{:.2f}", static_cast<double>(count) / starts)
                      : std::string("-");
    };
    std::string out = fmt::format(
        "{:<{}}  {:>6}  {:>6}  {:>6}  {:>6}  {:>8}  {:>6}  {:>6}  {:>8}  {:>6}\n", "Level", width,
        "starts", "wins", "fails", "win %", "median s", "inters", "/start", "rewarded", "/start");
    for (const FunnelRow& r : rows) {
        const int decided = r.Completions + r.Fails;
        const std::string rate =
            decided ? fmt::format("{:.0f}", 100.0 * r.Completions / decided) : std::string("-");
        // The widths must equal those of the heading above, or the columns no longer line up.
        out += fmt::format(
            "{:<{}}  {:>6}  {:>6}  {:>6}  {:>6}  {:>8.1f}  {:>6}  {:>6}  {:>8}  {:>6}\n", r.Level,
            width, r.Starts, r.Completions, r.Fails, rate, r.MedianSeconds, r.Interstitials,
            perStart(r.Interstitials, r.Starts), r.Rewarded, perStart(r.Rewarded, r.Starts));
    }
    return out;
}

}  // namespace Tools
