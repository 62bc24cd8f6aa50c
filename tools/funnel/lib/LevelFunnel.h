#pragma once

#include <string>
#include <vector>

#include "game/toolkit/sdk/StoredAnalyticsEvent.h"

namespace Tools {

// One level's line of the funnel: how often it was started, won and lost, how long a
// decided play took, and the advertisements shown while it was the level being played.
struct FunnelRow {
    int Position = 0;   // the level's place in the level list, from 1 (0: not in the list)
    std::string Level;  // its scene name, or "#<position>" when the list does not name it
    int Starts = 0;
    int Completions = 0;
    int Fails = 0;
    double MedianSeconds = 0;  // of completed and failed plays; 0 when there were none
    int Interstitials = 0;
    int Rewarded = 0;
};

// Turns the analytics event log into one row per level position, in list order: every level
// the list names (a level nobody reached shows as a row of zeros, where the funnel ends),
// then any other position the log holds. Level reports are the progression events Start /
// Complete / Fail with their "level_position" (the place in the list, from 1, as the game
// reports it) and "level_time" fields; an advertisement counts when the mediation service
// reports it shown ("ad" events with the shown action), for the level started last before
// it (ads before any level go to no row).
std::vector<FunnelRow> BuildFunnel(
    const std::vector<Orlix::OrlixToolKit::Runtime::Sdk::StoredAnalyticsEvent>& events,
    const std::vector<std::string>& levelNames);

// The rows as an aligned text table with a header line.
std::string FormatFunnel(const std::vector<FunnelRow>& rows);

}  // namespace Tools
