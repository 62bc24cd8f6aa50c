/*
 * Keeps two separate maps of named events, one for handlers that take a label and one parameter
 * and one for handlers that take a label and two, so the same name may be declared in both. An
 * event must be declared before handlers can join it. The callback returned by a declaration
 * carries just the event's name and goes back through the shared instance to Invoke, which finds
 * the current entry and runs its handlers in the order they were registered. InvokeEvent reaches
 * the same path from outside by calling the stored callback.
 */
#include "game/toolkit/observer/EventsObserver.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "game/toolkit/core/ToolkitSlots.h"
#include "game/toolkit/observer/OrlixGamesLoger.h"

namespace Orlix::OrlixToolKit::Runtime {

namespace {

// Removes the last handler equal to `handler`; nothing when there is none.
template <class Handler>
void RemoveLastEqual(std::vector<Handler>& list, const Handler& handler) {
    // Decrementing inside the condition lets the unsigned index cover 0 without wrapping in the
    // body. With [A, B, A] and handler A, the first pass has i = 2, erases that entry and leaves
    // [A, B], so one removal undoes one registration.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (list[i] == handler) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

}  // namespace

// The toolkit's slot owns the observer; callers get a reference and must not delete it.
EventsObserver& EventsObserver::Instance() {
    auto& slot = ToolkitSlots::Get().Observer;
    if (!slot) slot = std::make_unique<EventsObserver>();
    return *slot;
}

// Has an effect only before the first Instance() call, which fills the slot. When the slot is
// taken, the observer passed in is destroyed on return.
void EventsObserver::SetInstance(std::unique_ptr<EventsObserver> observer) {
    auto& slot = ToolkitSlots::Get().Observer;
    if (!slot) slot = std::move(observer);
}

// A second declaration of a name leaves the first one and its handlers untouched. The caller then
// gets a "none" handler, which does nothing when called.
EventHandler EventsObserver::AddEvent(const std::string& eventName) {
    if (eventsList.contains(eventName)) {
        OrlixGamesLoger::DebugError("Event with name= " + eventName +
                                    "  is already presented in observer");
        return {};
    }
    // The callback looks the name up at every call, so a producer that keeps raising after
    // the event was removed only produces the error report.
    EventHandler callback = EventHandler::FromFunction(
        [eventName](const std::string& label, const Parameter& parameter) {
            EventsObserver::Instance().Invoke(eventName, label, parameter);
        });
    // The entry starts with no handlers and keeps its own copy of the callback, so InvokeEvent can
    // raise the event without the producer.
    eventsList[eventName] = EventData<EventHandler>{{}, callback};
    return callback;
}

EventHandler2 EventsObserver::AddEvent2(const std::string& eventName) {
    if (eventsList2.contains(eventName)) {
        OrlixGamesLoger::DebugError("Event with name={eventName} is already presented in observer");
        return {};
    }
    // Capturing the name rather than the entry keeps the callback valid after the event is erased
    // from the map.
    EventHandler2 callback = EventHandler2::FromFunction(
        [eventName](const std::string& label, const Parameter& first, const Parameter& second) {
            EventsObserver::Instance().Invoke(eventName, label, first, second);
        });
    eventsList2[eventName] = EventData<EventHandler2>{{}, callback};
    return callback;
}

// Erasing the entry drops its handlers too; declaring the name again starts with an empty list.
EventHandler EventsObserver::RemoveEvent(const std::string& eventName) {
    auto it = eventsList.find(eventName);
    if (it == eventsList.end()) {
        OrlixGamesLoger::DebugError("Event with name= " + eventName +
                                    "  wasnt presented for removal");
        return {};
    }
    // Taken out before the erase, which destroys the entry that holds it.
    EventHandler callback = std::move(it->second.connectionCallBack);
    eventsList.erase(it);
    return callback;
}

EventHandler2 EventsObserver::RemoveEvent2(const std::string& eventName) {
    auto it = eventsList2.find(eventName);
    if (it == eventsList2.end()) {
        OrlixGamesLoger::DebugError("Event with name={eventName} wasnt presented for removal");
        return {};
    }
    // The iterator is dead after the erase, so the callback has to leave the entry first.
    EventHandler2 callback = std::move(it->second.connectionCallBack);
    eventsList2.erase(it);
    return callback;
}

// A handler for an undeclared name is not kept for later, so the producer's AddEvent has to run
// first.
void EventsObserver::RegisterAction(const std::string& eventName, const EventHandler& handler) {
    auto it = eventsList.find(eventName);
    if (it == eventsList.end()) {
        OrlixGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
        return;
    }
    // Duplicates are not filtered: a handler registered twice runs twice per raise and needs two
    // removals.
    it->second.registredActions.push_back(handler);
}

// The handler's type picks the overload and with it the map, so a name declared through AddEvent
// alone is unknown here.
void EventsObserver::RegisterAction(const std::string& eventName, const EventHandler2& handler) {
    auto it = eventsList2.find(eventName);
    if (it == eventsList2.end()) {
        OrlixGamesLoger::DebugError("Event with name={eventName} wasnt Added");
        return;
    }
    it->second.registredActions.push_back(handler);
}

// Just an undeclared name is reported. A handler that is not in the list leaves it unchanged
// without a message.
void EventsObserver::RemoveAction(const std::string& eventName, const EventHandler& handler) {
    auto it = eventsList.find(eventName);
    if (it == eventsList.end()) {
        OrlixGamesLoger::DebugError("Event with name= " + eventName + " wasnt Added");
        return;
    }
    RemoveLastEqual(it->second.registredActions, handler);
}

void EventsObserver::RemoveAction(const std::string& eventName, const EventHandler2& handler) {
    auto it = eventsList2.find(eventName);
    if (it == eventsList2.end()) {
        OrlixGamesLoger::DebugError("Event with name={eventName} wasnt Added");
        return;
    }
    RemoveLastEqual(it->second.registredActions, handler);
}

void EventsObserver::Invoke(const std::string& InvokedName, const std::string& eventName,
                            const Parameter& parametrs) {
    auto it = eventsList.find(InvokedName);
    if (it == eventsList.end()) {
        OrlixGamesLoger::DebugError("Event with name={InvokedName} wasnt Added");
        return;
    }
    // The list as it was when the raise began: a handler may unhook itself (a rewarded ad's
    // close handler does) or the event may be removed while it runs.
    const std::vector<EventHandler> handlers = it->second.registredActions;
    // Walking the copy also means that a handler added during the raise first runs at the next
    // one, and a handler removed during it still gets this call.
    for (const EventHandler& handler : handlers) handler(eventName, parametrs);
}

void EventsObserver::Invoke(const std::string& InvokedName, const std::string& eventName,
                            const Parameter& parametr1, const Parameter& parametr2) {
    auto it = eventsList2.find(InvokedName);
    if (it == eventsList2.end()) {
        OrlixGamesLoger::DebugError("Event with name={InvokedName} wasnt Added");
        return;
    }
    // Copied for the same reason as in the one-parameter overload: changes made by a running
    // handler must not invalidate the loop.
    const std::vector<EventHandler2> handlers = it->second.registredActions;
    for (const EventHandler2& handler : handlers) handler(eventName, parametr1, parametr2);
}

void EventsObserver::InvokeEvent(const std::string& eventName, const std::string& param1,
                                 const Parameter& param2) {
    auto it = eventsList.find(eventName);
    if (it == eventsList.end()) {
        OrlixGamesLoger::DebugError("Event with name= " + eventName +
                                    "  is not present in observer");
        return;
    }
    // A copy, because a handler may remove this event while the callback is still running, and the
    // erase would destroy the stored function in the middle of its call.
    const EventHandler callback = it->second.connectionCallBack;
    callback(param1, param2);
}

bool EventsObserver::HasEvent(const std::string& eventName) const {
    return eventsList.contains(eventName);
}

bool EventsObserver::HasEvent2(const std::string& eventName) const {
    return eventsList2.contains(eventName);
}

// Gives 0 both for an undeclared name and for a declared event without handlers; HasEvent tells
// the two apart.
int EventsObserver::HandlerCount(const std::string& eventName) const {
    auto it = eventsList.find(eventName);
    return it == eventsList.end() ? 0 : static_cast<int>(it->second.registredActions.size());
}

int EventsObserver::HandlerCount2(const std::string& eventName) const {
    auto it = eventsList2.find(eventName);
    return it == eventsList2.end() ? 0 : static_cast<int>(it->second.registredActions.size());
}

}  // namespace Orlix::OrlixToolKit::Runtime
