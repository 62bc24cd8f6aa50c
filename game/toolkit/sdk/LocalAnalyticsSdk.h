#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/toolkit/sdk/AnalyticsStore.h"
#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/IFrameDriven.h"
#include "game/toolkit/sdk/LocalSdkSettings.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The analytics service on this machine. Events go to an SQLite file in the data directory;
// remote configuration comes from a JSON file there:
//   {"configs": {"inters_cd": "60", ...}, "abTestingId": "...", "abTestingVariantId": "..."}
// read when the service initializes and again whenever the file changes, each time followed
// by the "updated" notification on a later frame. Like the real service it drops events sent
// before it was initialized.
class LocalAnalyticsSdk final : public IAnalyticsSdk, public IFrameDriven {
public:
    // Empty `dataDirectory`: events stay in memory and there is no remote configuration file.
    LocalAnalyticsSdk(const LocalSdkSettings& settings, std::filesystem::path dataDirectory);
    ~LocalAnalyticsSdk() override;

    AnalyticsSdkSettings& SettingsGA() override { return _settingsGA; }
    void RequestTrackingAuthorization(ITrackingAuthorizationListener& listener) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void SubscribeMaxImpressions() override { _impressionsSubscribed = true; }

    void NewProgressionEvent(AnalyticsProgressionStatus status, const std::string& progression01,
                             const std::string& progression02, const std::string& progression03,
                             const AnalyticsFields& customFields, bool mergeFields) override;
    void NewDesignEvent(const std::string& eventName, const AnalyticsFields& customFields,
                        bool mergeFields) override;
    void NewAdEvent(int adAction, AnalyticsAdType adType, const std::string& adSdkName,
                    const std::string& adPlacement) override;

    std::string GetRemoteConfigsValueAsString(const std::string& key,
                                              const std::string& defaultValue) const override;
    bool IsRemoteConfigsReady() const override { return _remoteReady; }
    std::string GetABTestingId() const override { return _abTestingId; }
    std::string GetABTestingVariantId() const override { return _abTestingVariantId; }
    engine::Event<>& OnRemoteConfigsUpdatedEvent() override { return _remoteConfigsUpdated; }

    void OnFrame(double unscaledTime) override;

    // For watchers and tests.
    void SetABTestingIds(std::string id, std::string variantId);
    std::vector<StoredAnalyticsEvent> StoredEvents() const;
    int DroppedEvents() const { return _dropped; }
    bool IsImpressionsSubscribed() const { return _impressionsSubscribed; }
    bool HasGameKey() const;
    bool IsStorePersistent() const;
    const std::filesystem::path& RemoteConfigPath() const { return _remoteConfigFile; }

    // The remote configuration file's contents: the values of "configs" (texts and whole
    // numbers, as texts) and the A/B ids it sets. Nothing, after one error line naming
    // `file`, when the text is not such a record.
    struct RemoteConfig {
        std::map<std::string, std::string> values;
        std::optional<std::string> abTestingId;
        std::optional<std::string> abTestingVariantId;
    };
    static std::optional<RemoteConfig> ParseRemoteConfig(std::string_view text,
                                                         const std::string& file);

private:
    void Record(StoredAnalyticsEvent event);
    AnalyticsStore& Store();
    // Takes the remote configuration file's text; false (after one error line) when it is
    // broken, and the previous values stay.
    bool ReadRemoteConfig(const std::string& text);
    // The file's text, or nothing when there is no file. A change of the text is a change of
    // the configuration (file times can be too coarse to tell two quick writes apart).
    std::optional<std::string> Contents() const;
    // When and how big the file was last written; nothing without a file.
    struct FileStamp {
        long long written = 0;
        std::uintmax_t size = 0;
        bool operator==(const FileStamp&) const = default;
    };
    std::optional<FileStamp> Stamp() const;
    void Notify();

    LocalSdkSettings _tuning;
    std::filesystem::path _storeFile;
    std::filesystem::path _remoteConfigFile;
    AnalyticsSdkSettings _settingsGA;
    std::unique_ptr<AnalyticsStore> _store;
    bool _initialized = false;
    bool _impressionsSubscribed = false;
    int _dropped = 0;

    std::map<std::string, std::string> _remoteValues;
    bool _remoteReady = false;
    bool _updatePending = false;
    std::optional<std::string> _lastContents;
    std::optional<FileStamp> _lastStamp;
    double _nextPollAt = 0.0;
    std::string _abTestingId;
    std::string _abTestingVariantId;
    engine::Event<> _remoteConfigsUpdated;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
