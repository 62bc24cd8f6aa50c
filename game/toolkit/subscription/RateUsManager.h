#pragma once

#include <memory>
#include <string>

#include "game/toolkit/observer/EventHandler.h"
#include "game/toolkit/subscription/IRateUs.h"

namespace Orlix::OrlixToolKit::Runtime {

// Asks for a rating every N won or failed levels, except on levels the subscription offer
// has reserved.
class RateUsManager {
public:
    explicit RateUsManager(std::shared_ptr<IRateUs> implementation);
    ~RateUsManager();
    RateUsManager(const RateUsManager&) = delete;
    RateUsManager& operator=(const RateUsManager&) = delete;

    // The handler of "Win" and "Fail"; its arguments are not used.
    void ShowRateUs(const std::string& name, const Parameter& parametrs);

private:
    std::shared_ptr<IRateUs> _rateUsImplementation;
    int _playedLvls = 0;
    int _shouldShowEveryN = 5;
};

}  // namespace Orlix::OrlixToolKit::Runtime
