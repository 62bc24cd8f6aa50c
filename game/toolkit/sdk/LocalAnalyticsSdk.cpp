/*
 * Records analytics events in a local store and serves remote configuration from a watched JSON
 * file. The event methods each fill a StoredAnalyticsEvent and hand it to Record, which drops it
 * before Initialize and otherwise stamps it and passes it to the store. Initialize reads the
 * configuration but only marks an update as pending; OnFrame later announces it through Notify,
 * retries waiting events and polls the file. Until that first announcement, value lookups return
 * the caller's default.
 */
#include "game/toolkit/sdk/LocalAnalyticsSdk.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/data/Json.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

namespace {

// Formats whole seconds in UTC, so the epoch gives "1970-01-01T00:00:00Z". Those 20 characters fit
// the buffer, and strftime returns their count.
std::string UtcIsoStamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}

// The switch has no default, which lets a compiler warn when a new status lacks a name; a value
// outside the enum still ends as "Undefined".
std::string StatusName(AnalyticsProgressionStatus status) {
    switch (status) {
        case AnalyticsProgressionStatus::Start:
            return "Start";
        case AnalyticsProgressionStatus::Complete:
            return "Complete";
        case AnalyticsProgressionStatus::Fail:
            return "Fail";
        case AnalyticsProgressionStatus::Undefined:
            break;
    }
    return "Undefined";
}

std::string AdTypeName(AnalyticsAdType type) {
    switch (type) {
        case AnalyticsAdType::Video:
            return "Video";
        case AnalyticsAdType::RewardedVideo:
            return "RewardedVideo";
        case AnalyticsAdType::Playable:
            return "Playable";
        case AnalyticsAdType::Interstitial:
            return "Interstitial";
        case AnalyticsAdType::OfferWall:
            return "OfferWall";
        case AnalyticsAdType::Banner:
            return "Banner";
        case AnalyticsAdType::Undefined:
            break;
    }
    return "Undefined";
}

}  // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(const LocalSdkSettings& settings,
                                     std::filesystem::path dataDirectory)
    : _tuning(settings),
      _abTestingId(settings.ABTestingId),
      _abTestingVariantId(settings.ABTestingVariantId) {
    // Without a directory both paths stay empty, and an empty _remoteConfigFile is what Initialize
    // and OnFrame test to skip the configuration work.
    if (!dataDirectory.empty()) {
        _storeFile = dataDirectory / settings.AnalyticsFile;
        _remoteConfigFile = dataDirectory / settings.RemoteConfigFile;
    }
}

LocalAnalyticsSdk::~LocalAnalyticsSdk() = default;

void LocalAnalyticsSdk::RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) {
    // A desktop has no tracking prompt: the answer is the one a player who allows gives.
    listener.GameAnalyticsATTListenerAuthorized();
}

void LocalAnalyticsSdk::Initialize() {
    if (_initialized) return;
    _initialized = true;
    // Remote values arrive after the start, never inside it, as they do from a server.
    if (!_remoteConfigFile.empty()) {
        // The stamp is taken before the text. If the file is written between the two, the older
        // stamp differs at the next poll and the text is read again.
        _lastStamp = Stamp();
        _lastContents = Contents();
        if (_lastContents) ReadRemoteConfig(*_lastContents);
    }
    // Set even when the file is missing or broken, so listeners still get their first notification
    // and lookups become ready.
    _updatePending = true;
}

bool LocalAnalyticsSdk::HasGameKey() const {
    for (const std::string& key : _settingsGA.GameKeys)
        if (!key.empty()) return true;
    return false;
}

// Creates the store on the first recorded event. Until then no database is opened, StoredEvents is
// empty and IsStorePersistent is false.
AnalyticsStore& LocalAnalyticsSdk::Store() {
    if (!_store) _store = std::make_unique<AnalyticsStore>(_storeFile);
    return *_store;
}

bool LocalAnalyticsSdk::IsStorePersistent() const {
    return _store && _store->IsPersistent();
}

std::vector<StoredAnalyticsEvent> LocalAnalyticsSdk::StoredEvents() const {
    return _store ? _store->ReadAll() : std::vector<StoredAnalyticsEvent>{};
}

void LocalAnalyticsSdk::Record(StoredAnalyticsEvent event) {
    if (!_initialized) {
        // Every dropped event is counted, but only the first one, when the count was still 0, logs
        // the warning.
        if (_dropped++ == 0) {
            engine::Debug::LogWarning(
                "Analytics: an event came before the analytics service was initialized and is "
                "dropped, as are any more until it is");
        }
        return;
    }
    // Stamped here rather than when the row is written, so an event that waits in the store keeps
    // the time it was recorded.
    event.RecordedAt = UtcIsoStamp(ToolkitHost::Now());
    Store().Add(event);
}

void LocalAnalyticsSdk::NewProgressionEvent(AnalyticsProgressionStatus status,
                                            const std::string& progression01,
                                            const std::string& progression02,
                                            const std::string& progression03,
                                            const AnalyticsFields& customFields, bool mergeFields) {
    StoredAnalyticsEvent event;
    event.Category = "progression";
    event.Name = StatusName(status);
    event.Progression = {progression01, progression02, progression03};
    event.Fields = customFields;
    event.MergeFields = mergeFields;
    Record(std::move(event));
}

void LocalAnalyticsSdk::NewDesignEvent(const std::string& eventName,
                                       const AnalyticsFields& customFields, bool mergeFields) {
    StoredAnalyticsEvent event;
    event.Category = "design";
    event.Name = eventName;
    event.Fields = customFields;
    event.MergeFields = mergeFields;
    Record(std::move(event));
}

void LocalAnalyticsSdk::NewAdEvent(int adAction, AnalyticsAdType adType,
                                   const std::string& adSdkName, const std::string& adPlacement) {
    StoredAnalyticsEvent event;
    event.Category = "ad";
    // The action number is stored as its decimal text without a range check, so 6 becomes the name
    // "6".
    event.Name = std::to_string(adAction);
    event.Fields = {
        {"ad_type", AdTypeName(adType)}, {"ad_sdk_name", adSdkName}, {"ad_placement", adPlacement}};
    Record(std::move(event));
}

std::string LocalAnalyticsSdk::GetRemoteConfigsValueAsString(
    const std::string& key, const std::string& defaultValue) const {
    // Values read by Initialize are held back until Notify sets _remoteReady. After that, a key
    // present with an empty text returns that empty text, not the default.
    if (!_remoteReady) return defaultValue;
    auto it = _remoteValues.find(key);
    return it == _remoteValues.end() ? defaultValue : it->second;
}

void LocalAnalyticsSdk::SetABTestingIds(std::string id, std::string variantId) {
    _abTestingId = std::move(id);
    _abTestingVariantId = std::move(variantId);
}

// Either query failing gives no stamp at all. Two missing stamps compare equal, so a file that
// stays absent counts as unchanged.
std::optional<LocalAnalyticsSdk::FileStamp> LocalAnalyticsSdk::Stamp() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(_remoteConfigFile, error);
    if (error) return std::nullopt;
    const auto written = std::filesystem::last_write_time(_remoteConfigFile, error);
    if (error) return std::nullopt;
    return FileStamp{written.time_since_epoch().count(), size};
}

std::optional<std::string> LocalAnalyticsSdk::Contents() const {
    std::error_code error;
    if (!std::filesystem::is_regular_file(_remoteConfigFile, error)) return std::nullopt;
    // Binary mode keeps the bytes as they are, so the comparison with the last text sees no
    // newline conversion.
    std::ifstream in(_remoteConfigFile, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fills a fresh record and touches no member. A fault in the overall shape rejects the whole text,
// while a single bad entry is reported and skipped.
std::optional<LocalAnalyticsSdk::RemoteConfig> LocalAnalyticsSdk::ParseRemoteConfig(
    std::string_view text, const std::string& file) {
    std::string problem;
    std::optional<engine::Json> json = engine::ParseJson(text, &problem);
    if (!json) {
        engine::Debug::LogError("Data file {} is not valid JSON: {}", file, problem);
        return std::nullopt;
    }
    if (!json->is_object()) {
        engine::Debug::LogError(
            "Remote configuration {}: expected an object {{\"configs\": {{...}}}} at the top, got "
            "{}; the previous values stay",
            file, engine::JsonTypeName(*json));
        return std::nullopt;
    }
    RemoteConfig config;
    // A missing "configs" is accepted and gives an empty map, which then replaces the earlier
    // values.
    if (auto configs = json->find("configs"); configs != json->end()) {
        if (!configs->is_object()) {
            engine::Debug::LogError(
                "Remote configuration {}: field \"configs\": expected an object of texts, got {}; "
                "the previous values stay",
                file, engine::JsonTypeName(*configs));
            return std::nullopt;
        }
        // The number 60 becomes "60", while 60.5, true and null are reported and left out. The
        // unsigned test must come before the integer test, which also accepts unsigned numbers.
        for (const auto& [key, value] : configs->items()) {
            if (value.is_string()) {
                config.values[key] = value.get<std::string>();
            } else if (value.is_number_unsigned()) {
                // Read as signed, a number above 2^63 would come out negative.
                config.values[key] = std::to_string(value.get<std::uint64_t>());
            } else if (value.is_number_integer()) {
                config.values[key] = std::to_string(value.get<long long>());
            } else {
                engine::Debug::LogError(
                    "Remote configuration {}: field \"configs.{}\": expected a text or a whole "
                    "number, got {}; that key is left out",
                    file, key, engine::JsonTypeName(value));
            }
        }
    }
    // A field that is absent or not a text leaves its optional empty, which tells ReadRemoteConfig
    // to keep the current id.
    for (const auto& [field, target] :
         {std::pair{"abTestingId", &config.abTestingId},
          std::pair{"abTestingVariantId", &config.abTestingVariantId}}) {
        auto it = json->find(field);
        if (it == json->end()) continue;
        if (it->is_string()) {
            *target = it->get<std::string>();
        } else {
            engine::Debug::LogError(
                "Remote configuration {}: field \"{}\": expected a text, got {}", file, field,
                engine::JsonTypeName(*it));
        }
    }
    return config;
}

// Parses first and assigns afterwards, so a rejected text changes nothing. The values are replaced
// as a whole: a key removed from the file falls back to the caller's default, whereas an id that
// is left out keeps its last value.
bool LocalAnalyticsSdk::ReadRemoteConfig(const std::string& text) {
    std::optional<RemoteConfig> config = ParseRemoteConfig(text, _remoteConfigFile.string());
    if (!config) return false;
    if (config->abTestingId) _abTestingId = *config->abTestingId;
    if (config->abTestingVariantId) _abTestingVariantId = *config->abTestingVariantId;
    _remoteValues = std::move(config->values);
    return true;
}

void LocalAnalyticsSdk::OnFrame(double unscaledTime) {
    if (!_initialized) return;
    // Retried on each frame while events wait, independent of the configuration poll interval.
    if (_store && _store->PendingCount() > 0) _store->Flush();
    if (!_remoteConfigFile.empty() && unscaledTime >= _nextPollAt) {
        // Counted from the current frame: with an interval of 2 seconds, a poll at 10.5 sets the
        // next for 12.5, so a long frame causes no burst of catch-up polls.
        _nextPollAt = unscaledTime + _tuning.RemoteConfigPollSeconds;
        // A look at the file's stamp is cheap; reading and comparing the whole text every
        // poll, on the game thread, is not.
        const std::optional<FileStamp> stamp = Stamp();
        // Leaves through Notify because an update marked by Initialize may still be waiting
        // although the file has not changed.
        if (stamp == _lastStamp) return Notify();
        // Kept even if the text turns out the same, so a file that was merely rewritten is read
        // once and not at every poll.
        _lastStamp = stamp;
        std::optional<std::string> contents = Contents();
        if (contents != _lastContents) {
            // Stored before parsing, so a broken text logs its error once and is not parsed again
            // until it changes.
            _lastContents = std::move(contents);
            // A file that went away leaves the values the service last had, as a server
            // that cannot be reached would.
            if (_lastContents && ReadRemoteConfig(*_lastContents)) _updatePending = true;
        }
    }
    Notify();
}

void LocalAnalyticsSdk::Notify() {
    if (_updatePending) {
        // Both flags change before the listeners run: they can already read the new values, and an
        // update marked during the callbacks is not wiped out afterwards.
        _updatePending = false;
        _remoteReady = true;
        _remoteConfigsUpdated.Invoke();
    }
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
