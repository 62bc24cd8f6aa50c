#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/data/Asset.h"
#include "game/toolkit/settings/AdsSettings.h"
#include "game/toolkit/settings/AnalyticsSettings.h"
#include "game/toolkit/settings/RateUsSettings.h"
#include "game/toolkit/settings/SubscriptionSettings.h"
#include "game/toolkit/settings/UserConcentSettings.h"

namespace Orlix::OrlixToolKit::Runtime {

// The toolkit's authored settings at "OrlixGames/SdkKeySettings": the tuning of ads, rate-us,
// subscription and consent, and the service keys as one encrypted key list. Keys are
// decrypted anew for every lookup and never kept.
class SDKSettings : public engine::Record {
public:
    static constexpr const char* Path = "OrlixGames/SdkKeySettings";

    // The loaded record, loaded on first use (and again after a release). Never null: with
    // no engine to load from, the built-in defaults with an empty key list.
    static std::shared_ptr<SDKSettings> Instance();
    // Only null has an effect: it releases the cached record.
    static void SetInstance(std::shared_ptr<SDKSettings> value);

    AdsSettings& adsSettings() { return _adsSettings; }
    UserConcentSettings& userConcentSettings() { return _userConcentSettings; }
    SubscriptionSettings& subscriptionSettings() { return _subscriptionSettings; }
    RateUsSettings& rateUsSettings() { return _rateUsSettings; }

    // Key name to key value. A key list that does not decode, decrypt or parse gives an empty
    // map and, once per run, one error line in the game log.
    std::map<std::string, std::string> Decrypt() const;
    // The key's value, or the empty text.
    std::string GetKey(const std::string& keyName) const;

    // For tools and tests that make settings in code.
    void SetTextKeys(std::string textKeys) { _textKeys = std::move(textKeys); }

    void Reflect(engine::Reflector& r) override;

private:
    void ReportBrokenKeyList(const std::string& problem) const;

    std::string _textKeys;
    AdsSettings _adsSettings;
    UserConcentSettings _userConcentSettings;
    SubscriptionSettings _subscriptionSettings;
    RateUsSettings _rateUsSettings;
};

}  // namespace Orlix::OrlixToolKit::Runtime
