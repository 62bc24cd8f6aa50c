/*
 * Logs requests for a subscription window and opens none itself.
 */
#include "game/toolkit/subscription/MuntaSubscription.h"

#include <utility>

#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

MuntaSubscription::MuntaSubscription()
    : _onSubscriptionShow(EventHandler::FromFunction([](const std::string&, const Parameter&) {})),
      _onSubscriptionClosed(
          EventHandler::FromFunction([](const std::string&, const Parameter&) {})) {}

void MuntaSubscription::ShowSubscription(std::function<void()> windowClosed) {
    OrlixGamesLoger::DebugLog("Tried to show subscription");
    if (_showedFirst && windowClosed) windowClosed();
}

void MuntaSubscription::FirstSubscription(std::function<void()> onSubscriptionClosed) {
    // Unlike DummySubscription, this neither shows anything nor runs the callback here; a second
    // call replaces the one stored before.
    _windowClosed = std::move(onSubscriptionClosed);
}

}  // namespace Orlix::OrlixToolKit::Runtime
