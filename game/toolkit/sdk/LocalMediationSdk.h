#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/toolkit/sdk/AdOverlay.h"
#include "game/toolkit/sdk/BannerStrip.h"
#include "game/toolkit/sdk/IFrameDriven.h"
#include "game/toolkit/sdk/IMediationSdk.h"
#include "game/toolkit/sdk/LocalSdkSettings.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

// The mediation service on this machine. It initializes a moment after InitializeSdk (and
// only with an SDK key), loads an ad in LoadDelaySeconds while the network is reachable and
// fails the load when it is not (or when no-fill is on), and shows a loaded ad as a
// full-screen AdOverlay. Every callback is queued and raised from the engine's frame, on the
// game thread, in the order things happened. Ad unit ids are service keys: nothing here
// writes them to the log.
class LocalMediationSdk final : public IMediationSdk, public IFrameDriven {
public:
    struct BannerState {
        BannerPosition Position = BannerPosition::BottomCenter;
        engine::Color BackgroundColor{0, 0, 0, 0};
        bool Loaded = false;
        bool Visible = false;
    };

    explicit LocalMediationSdk(const LocalSdkSettings& settings);
    ~LocalMediationSdk() override;

    void SetHasUserConsent(bool hasUserConsent) override { _hasUserConsent = hasUserConsent; }
    void SetIsAgeRestrictedUser(bool value) override { _isAgeRestrictedUser = value; }
    void SetDoNotSell(bool doNotSell) override { _doNotSell = doNotSell; }

    engine::Event<const MediationSdkConfiguration&>& OnSdkInitializedEvent() override {
        return _sdkInitialized;
    }
    void SetSdkKey(const std::string& sdkKey) override { _hasSdkKey = !sdkKey.empty(); }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }

    void LoadInterstitial(const std::string& adUnitId) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void LoadBanner(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) const override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;

    void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                          const std::string& customData) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    MediationAdCallbacks& Interstitial() override { return _interstitial; }
    MediationRewardedCallbacks& Rewarded() override { return _rewarded; }

    void OnFrame(double unscaledTime) override;

    // For watchers and tests.
    void SetNoFill(bool noFill) { _tuning.NoFill = noFill; }
    void SetLoadDelay(float seconds) { _tuning.LoadDelaySeconds = seconds; }
    void SetAutoClose(bool autoClose) { _tuning.AutoClose = autoClose; }
    // The next show fails to display, as a broken creative would.
    void FailNextDisplay() { _failNextDisplay = true; }
    bool HasUserConsent() const { return _hasUserConsent; }
    bool IsAgeRestrictedUser() const { return _isAgeRestrictedUser; }
    bool DoNotSell() const { return _doNotSell; }
    bool HasSdkKey() const { return _hasSdkKey; }
    // The ad on screen, if any.
    AdOverlay* Overlay() const { return _overlay.Get(); }
    // The banner on screen, if any.
    BannerStrip* ShownBanner() const { return _bannerStrip.Get(); }
    std::optional<BannerState> Banner(const std::string& adUnitId) const;
    int LoadRequests() const { return _loadRequests; }

private:
    enum class Format { Interstitial, Rewarded, Banner };
    enum class UnitState { Empty, Loading, Ready, Showing };
    struct Unit {
        Format Kind = Format::Interstitial;
        UnitState State = UnitState::Empty;
        double ReadyAt = 0.0;
    };

    void Load(const std::string& adUnitId, Format format);
    void Show(const std::string& adUnitId, const std::string& placement, Format format);
    bool IsReady(const std::string& adUnitId, Format format) const;
    MediationAdCallbacks& CallbacksOf(Format format);
    MediationAdInfo InfoOf(const std::string& adUnitId, Format format,
                           const std::string& placement) const;
    void Post(std::function<void()> callback);
    // Puts the banner strip on screen while a banner is loaded and shown, and takes it off.
    void SyncBannerStrip();

    LocalSdkSettings _tuning;
    bool _hasUserConsent = false;
    bool _isAgeRestrictedUser = false;
    bool _doNotSell = false;
    bool _hasSdkKey = false;
    bool _initializing = false;
    bool _initialized = false;
    double _initializedAt = 0.0;
    bool _failNextDisplay = false;
    int _loadRequests = 0;

    std::map<std::string, Unit> _units;
    std::map<std::string, BannerState> _banners;
    std::vector<std::function<void()>> _queue;
    engine::Ref<AdOverlay> _overlay;
    engine::Ref<BannerStrip> _bannerStrip;

    engine::Event<const MediationSdkConfiguration&> _sdkInitialized;
    MediationAdCallbacks _interstitial;
    MediationRewardedCallbacks _rewarded;
};

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
