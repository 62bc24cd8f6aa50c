/*
 * Groups the ad tuning values as plain public fields that one reflection method exposes.
 */
#pragma once

namespace engine {
class Reflector;
}

namespace Orlix::OrlixToolKit::Runtime {

// Advertisement tuning of the toolkit settings.
struct AdsSettings {
    // These initializers also apply when SDKSettings::Instance has no engine to load a record
    // from.
    bool automaticInterOnComleteLevel = false;
    bool isEnabled = true;
    bool useMinLevels = true;
    int minLevelToShowAd = 2;
    int minPlaytimeToShowAd = 120;
    int interstitialCD_aInter = 30;
    int interstitialCD_aRewarded = 30;
    bool AgeRestrictedUser = false;
    bool DoNotSell = true;
    bool MediatorDebbuging = false;

    void Reflect(engine::Reflector& r);
};

}  // namespace Orlix::OrlixToolKit::Runtime
