/*
 * Hands the ad tuning fields to a reflector one by one, each under a text name.
 */
#include "game/toolkit/settings/AdsSettings.h"

#include "engine/data/Reflector.h"

namespace Orlix::OrlixToolKit::Runtime {

void AdsSettings::Reflect(engine::Reflector& r) {
    // Each name repeats its member's exact spelling, odd ones included, so renaming a member alone
    // leaves the two different.
    r.Field("automaticInterOnComleteLevel", automaticInterOnComleteLevel);
    r.Field("isEnabled", isEnabled);
    r.Field("useMinLevels", useMinLevels);
    r.Field("minLevelToShowAd", minLevelToShowAd);
    r.Field("minPlaytimeToShowAd", minPlaytimeToShowAd);
    r.Field("interstitialCD_aInter", interstitialCD_aInter);
    r.Field("interstitialCD_aRewarded", interstitialCD_aRewarded);
    r.Field("AgeRestrictedUser", AgeRestrictedUser);
    r.Field("DoNotSell", DoNotSell);
    r.Field("MediatorDebbuging", MediatorDebbuging);
}

}  // namespace Orlix::OrlixToolKit::Runtime
