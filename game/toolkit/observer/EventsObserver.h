#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/toolkit/observer/EventData.h"
#include "game/toolkit/observer/EventHandler.h"

namespace Orlix::OrlixToolKit::Runtime {

// The process-wide registry of named events through which the toolkit's parts talk: a
// producer declares an event and keeps the connection callback it gets back; consumers
// register handlers by name without knowing who produces it. Nothing here throws: every
// misuse is one message to the toolkit's logger.
class EventsObserver {
public:
    // The one observer, made on first use.
    static EventsObserver& Instance();
    // Stores `observer` only while none is stored.
    static void SetInstance(std::unique_ptr<EventsObserver> observer);

    EventHandler AddEvent(const std::string& eventName);
    EventHandler2 AddEvent2(const std::string& eventName);
    EventHandler RemoveEvent(const std::string& eventName);
    EventHandler2 RemoveEvent2(const std::string& eventName);

    void RegisterAction(const std::string& eventName, const EventHandler& handler);
    void RegisterAction(const std::string& eventName, const EventHandler2& handler);
    void RemoveAction(const std::string& eventName, const EventHandler& handler);
    void RemoveAction(const std::string& eventName, const EventHandler2& handler);

    // Runs the handlers of `InvokedName` with `eventName` as their label.
    void Invoke(const std::string& InvokedName, const std::string& eventName,
                const Parameter& parametrs);
    void Invoke(const std::string& InvokedName, const std::string& eventName,
                const Parameter& parametr1, const Parameter& parametr2);

    // Raises a two-argument event from outside its producer.
    void InvokeEvent(const std::string& eventName, const std::string& param1,
                     const Parameter& param2);

    // For diagnostics: whether a name is declared and how many handlers it holds.
    bool HasEvent(const std::string& eventName) const;
    bool HasEvent2(const std::string& eventName) const;
    int HandlerCount(const std::string& eventName) const;
    int HandlerCount2(const std::string& eventName) const;

private:
    std::map<std::string, EventData<EventHandler>> eventsList;
    std::map<std::string, EventData<EventHandler2>> eventsList2;
};

}  // namespace Orlix::OrlixToolKit::Runtime
