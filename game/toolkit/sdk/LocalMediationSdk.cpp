/*
 * Runs a local ad service as a small state machine per ad unit, driven by the frame clock.
 * Requests only change unit state, set a deadline or queue a callback; OnFrame then compares the
 * deadlines with the time, settles the loads, brings the banner strip into line and raises the
 * queue. Interstitial and rewarded ads share one path through Load and Show, and a display hands
 * closures to an AdOverlay that lead back into the same units and queue. InitializeSdk needs a key
 * set beforehand, loads are turned down until a later frame completes the initialization, and a
 * show needs a unit that finished loading.
 */
#include "game/toolkit/sdk/LocalMediationSdk.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "game/toolkit/observer/AdActionsEnum.h"
#include "game/toolkit/sdk/AnalyticsAdType.h"
#include "game/toolkit/sdk/IAnalyticsSdk.h"
#include "game/toolkit/sdk/ToolkitHost.h"

namespace Orlix::OrlixToolKit::Runtime::Sdk {

namespace {

constexpr const char* NetworkName = "Local";
// Codes for requests that Load turns down at once; a load that fails later, in OnFrame, carries a
// code from MediationErrorInfo.
constexpr int InvalidAdUnit = -5001;
constexpr int NotInitialized = -5000;

}  // namespace

// The settings are copied, so the setters for no-fill, load delay and auto-close change this
// service alone and not the authored record.
LocalMediationSdk::LocalMediationSdk(const LocalSdkSettings& settings) : _tuning(settings) {}

LocalMediationSdk::~LocalMediationSdk() {
    // The overlay belongs to the engine and may outlive this service; it must not call back.
    if (AdOverlay* overlay = _overlay.Get()) {
        // The overlay's closures capture this service by pointer, so they must be cut off before
        // it goes away.
        overlay->Disarm();
        overlay->engine().Destroy(overlay->gameObject());
    }
    if (BannerStrip* banner = _bannerStrip.Get()) banner->engine().Destroy(banner->gameObject());
}

void LocalMediationSdk::InitializeSdk() {
    // A second call while the first is pending must not push the deadline back.
    if (_initialized || _initializing) return;
    // Nothing is latched here, so a later call succeeds once SetSdkKey has received a non-empty
    // key.
    if (!_hasSdkKey) {
        engine::Debug::LogWarning(
            "Mediation: the service was started without an SDK key and stays uninitialized; no "
            "ads will load");
        return;
    }
    _initializing = true;
    // With the default delay of 0.5, a call at time 10.0 completes in the first frame whose time
    // is 10.5 or more.
    _initializedAt = ToolkitHost::UnscaledTime() + _tuning.SdkInitDelaySeconds;
}

void LocalMediationSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(adUnitId, Format::Interstitial);
}

void LocalMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(adUnitId, Format::Rewarded);
}

void LocalMediationSdk::LoadBanner(const std::string& adUnitId) {
    Load(adUnitId, Format::Banner);
}

bool LocalMediationSdk::IsInterstitialReady(const std::string& adUnitId) const {
    return IsReady(adUnitId, Format::Interstitial);
}

bool LocalMediationSdk::IsRewardedAdReady(const std::string& adUnitId) const {
    return IsReady(adUnitId, Format::Rewarded);
}

// The format must match as well as the id: a unit loaded as an interstitial is not ready as a
// rewarded ad. The lookup uses find, so asking about an unknown id adds no entry.
bool LocalMediationSdk::IsReady(const std::string& adUnitId, Format format) const {
    auto it = _units.find(adUnitId);
    return _initialized && it != _units.end() && it->second.Kind == format &&
           it->second.State == UnitState::Ready;
}

// Rewarded callbacks are returned through their base, without the reward event, which Show raises
// on _rewarded directly. A banner would fall through to the interstitial callbacks, so callers
// must filter banners out first.
MediationAdCallbacks& LocalMediationSdk::CallbacksOf(Format format) {
    if (format == Format::Rewarded) return _rewarded;
    return _interstitial;
}

MediationAdInfo LocalMediationSdk::InfoOf(const std::string& adUnitId, Format format,
                                          const std::string& placement) const {
    MediationAdInfo info;
    info.AdUnitIdentifier = adUnitId;
    info.AdFormat = format == Format::Rewarded ? "REWARDED"
                    : format == Format::Banner ? "BANNER"
                                               : "INTER";
    info.NetworkName = NetworkName;
    info.Placement = placement;
    return info;
}

// Queued callbacks run after the caller has returned, so whatever they use must be captured by
// value.
void LocalMediationSdk::Post(std::function<void()> callback) {
    _queue.push_back(std::move(callback));
}

// Starts a load or reports why it can't. Success only records a deadline; OnFrame decides the
// outcome when it passes.
void LocalMediationSdk::Load(const std::string& adUnitId, Format format) {
    // Counts every request, including those rejected or ignored below.
    ++_loadRequests;
    // Failures go through the queue too, so a caller never hears of one inside its own Load call.
    // OnFrame drains the queue even before initialization, which lets the NotInitialized error
    // arrive.
    auto fail = [this, adUnitId, format](int code, std::string message) {
        if (format == Format::Banner) return;
        Post([this, adUnitId, format, error = MediationErrorInfo{code, std::move(message)}] {
            CallbacksOf(format).OnAdLoadFailedEvent.Invoke(adUnitId, error);
        });
    };
    if (adUnitId.empty()) {
        fail(InvalidAdUnit, "Invalid ad unit id");
        return;
    }
    if (!_initialized) {
        fail(NotInitialized, "The service is not initialized yet");
        return;
    }
    Unit& unit = _units[adUnitId];
    // A repeated request neither restarts the delay nor raises a callback, and this holds while
    // the ad is showing as well. An id requested under another format takes the entry over and
    // loads afresh.
    if (unit.State != UnitState::Empty && unit.Kind == format) return;  // loading or loaded
    unit.Kind = format;
    unit.State = UnitState::Loading;
    // With the default delay of 1.0, a request at time 12.0 is settled in the first frame at 13.0
    // or later.
    unit.ReadyAt = ToolkitHost::UnscaledTime() + _tuning.LoadDelaySeconds;
}

void LocalMediationSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                         const std::string&) {
    Show(adUnitId, placement, Format::Interstitial);
}

void LocalMediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                       const std::string&) {
    Show(adUnitId, placement, Format::Rewarded);
}

// Ends in one of three ways: not ready, which leaves the unit as it was; a failed display, which
// empties it; or an overlay on screen, which holds it in Showing until the overlay closes.
void LocalMediationSdk::Show(const std::string& adUnitId, const std::string& placement,
                             Format format) {
    // Built once and copied into each callback, so every event of this display reports the same
    // placement.
    const MediationAdInfo info = InfoOf(adUnitId, format, placement);
    auto failDisplay = [&](int code, std::string message) {
        Post([this, adUnitId, format, info, error = MediationErrorInfo{code, std::move(message)}] {
            CallbacksOf(format).OnAdDisplayFailedEvent.Invoke(adUnitId, error, info);
        });
    };
    engine::Engine* engine = ToolkitHost::engine();
    if (!IsReady(adUnitId, format) || engine == nullptr) {
        failDisplay(MediationErrorInfo::NotReady, "No ad is ready to show");
        return;
    }
    Unit& unit = _units[adUnitId];
    // Only one ad can be on screen at a time. The forced failure is spent here even if an open
    // overlay was the reason, but a show that was not ready leaves it armed.
    if (_overlay || _failNextDisplay) {
        _failNextDisplay = false;
        unit.State = UnitState::Empty;  // a failed display uses the ad up
        failDisplay(MediationErrorInfo::DisplayFailed, "The ad could not be displayed");
        return;
    }
    unit.State = UnitState::Showing;
    // Queued before the overlay opens, so the displayed event comes ahead of any reward, click or
    // hidden event of the same ad.
    Post([this, adUnitId, format, info] {
        CallbacksOf(format).OnAdDisplayedEvent.Invoke(adUnitId, info);
    });
    // Like a mediation dashboard, the local service reports every impression to the
    // analytics log, so designers can read ad pacing per level next to the level reports.
    ToolkitHost::Analytics().NewAdEvent(
        static_cast<int>(AdActionsEnum::Shown),
        format == Format::Rewarded ? AnalyticsAdType::RewardedVideo : AnalyticsAdType::Interstitial,
        "local mediation", placement);

    engine::GameObject* object = engine->CreateGameObject("AdOverlay");
    engine->DontDestroyOnLoad(*object);
    AdOverlay* overlay = object->AddComponent<AdOverlay>();
    _overlay = engine::Ref<AdOverlay>(overlay);
    const bool rewarded = format == Format::Rewarded;
    AdOverlay::Callbacks callbacks;
    // An interstitial gets no countdown closure, so it can't grant a reward.
    if (rewarded) {
        callbacks.CountdownFinished = [this, adUnitId, info] {
            // The label and amount are read when the countdown ends, not when the ad opens.
            Post([this, adUnitId, info,
                  reward = MediationReward{_tuning.RewardLabel, _tuning.RewardAmount}] {
                _rewarded.OnAdReceivedRewardEvent.Invoke(adUnitId, reward, info);
            });
        };
    }
    callbacks.Closed = [this, adUnitId, format, info] {
        // The unit is emptied at once rather than in the queued callback. A hidden handler that
        // loads the next ad then finds it Empty; if it were still Showing, Load would ignore the
        // request.
        if (auto it = _units.find(adUnitId); it != _units.end())
            it->second.State = UnitState::Empty;
        Post([this, adUnitId, format, info] {
            CallbacksOf(format).OnAdHiddenEvent.Invoke(adUnitId, info);
        });
    };
    callbacks.Clicked = [this, adUnitId, format, info] {
        Post([this, adUnitId, format, info] {
            CallbacksOf(format).OnAdClickedEvent.Invoke(adUnitId, info);
        });
    };
    overlay->Open(rewarded ? AdOverlayKind::Rewarded : AdOverlayKind::Interstitial, placement,
                  rewarded ? _tuning.RewardedSeconds : _tuning.InterstitialSeconds,
                  _tuning.AutoClose, std::move(callbacks));
}

// Calling this again for a known id keeps its colour and visibility. The setters below ignore ids
// that were never created here.
void LocalMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    BannerState& banner = _banners[adUnitId];
    banner.Position = position;
    Load(adUnitId, Format::Banner);
}

void LocalMediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    if (auto it = _banners.find(adUnitId); it != _banners.end()) it->second.BackgroundColor = color;
}

void LocalMediationSdk::ShowBanner(const std::string& adUnitId) {
    // Only the wish is stored, so a banner shown before its load finishes appears once OnFrame
    // finds it ready.
    if (auto it = _banners.find(adUnitId); it != _banners.end()) it->second.Visible = true;
}

void LocalMediationSdk::HideBanner(const std::string& adUnitId) {
    if (auto it = _banners.find(adUnitId); it != _banners.end()) it->second.Visible = false;
}

std::optional<LocalMediationSdk::BannerState> LocalMediationSdk::Banner(
    const std::string& adUnitId) const {
    auto it = _banners.find(adUnitId);
    if (it == _banners.end()) return std::nullopt;
    BannerState state = it->second;
    // Loaded is filled in on the returned copy alone; the stored entry never carries it, and the
    // unit's state stays the single source.
    state.Loaded = IsReady(adUnitId, Format::Banner);
    return state;
}

void LocalMediationSdk::SyncBannerStrip() {
    const BannerState* shown = nullptr;
    // There is one strip for all banners, and the map is ordered by id: if "a" and "b" are both
    // visible and ready, "a" is shown.
    for (const auto& [adUnitId, banner] : _banners) {
        if (banner.Visible && IsReady(adUnitId, Format::Banner)) {
            shown = &banner;
            break;
        }
    }
    BannerStrip* strip = _bannerStrip.Get();
    if (shown == nullptr) {
        if (strip != nullptr) strip->engine().Destroy(strip->gameObject());
        _bannerStrip.Reset();
        return;
    }
    if (strip == nullptr) {
        engine::Engine* engine = ToolkitHost::engine();
        // Without an engine nothing is created, and the next frame tries again.
        if (engine == nullptr) return;
        engine::GameObject* object = engine->CreateGameObject("AdBanner");
        engine->DontDestroyOnLoad(*object);
        strip = object->AddComponent<BannerStrip>();
        _bannerStrip = engine::Ref<BannerStrip>(strip);
    }
    // Runs in every frame with a banner to show, which is how a colour changed meanwhile reaches
    // an existing strip.
    strip->Build(shown->BackgroundColor);
}

// The order matters: loads settle before the strip is synced, so a banner appears in the frame it
// becomes ready, and the queue comes last, so events posted above go out in the same frame.
void LocalMediationSdk::OnFrame(double unscaledTime) {
    if (_initializing && unscaledTime >= _initializedAt) {
        _initializing = false;
        _initialized = true;
        Post([this] { _sdkInitialized.Invoke(MediationSdkConfiguration{}); });
    }
    // Outcomes are queued, not raised, inside this loop: a handler may call Load, which can insert
    // into the map being walked.
    for (auto& [adUnitId, unit] : _units) {
        if (unit.State != UnitState::Loading || unscaledTime < unit.ReadyAt) continue;
        const Format format = unit.Kind;
        const std::string id = adUnitId;
        // The network is checked when the delay ends, not when the load was requested, and its
        // failure takes precedence over no-fill.
        if (!ToolkitHost::IsReachable()) {
            // Back to Empty, so that a later Load can try again.
            unit.State = UnitState::Empty;
            if (format != Format::Banner) {
                Post([this, id, format] {
                    CallbacksOf(format).OnAdLoadFailedEvent.Invoke(
                        id, MediationErrorInfo{MediationErrorInfo::NoNetwork, "No network"});
                });
            }
        } else if (_tuning.NoFill) {
            unit.State = UnitState::Empty;
            if (format != Format::Banner) {
                Post([this, id, format] {
                    CallbacksOf(format).OnAdLoadFailedEvent.Invoke(
                        id, MediationErrorInfo{MediationErrorInfo::NoFill, "No fill"});
                });
            }
        } else {
            unit.State = UnitState::Ready;
            if (format != Format::Banner) {
                // The placement is empty because it becomes known only when the ad is shown.
                Post([this, id, format, info = InfoOf(id, format, "")] {
                    CallbacksOf(format).OnAdLoadedEvent.Invoke(id, info);
                });
            }
        }
    }
    SyncBannerStrip();
    // Callbacks that these raise wait for the next frame, as a service's would.
    std::vector<std::function<void()>> due = std::move(_queue);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    _queue.clear();
    // Walks the local list, so handlers can post to _queue without disturbing the iteration.
    for (auto& callback : due) callback();
}

}  // namespace Orlix::OrlixToolKit::Runtime::Sdk
