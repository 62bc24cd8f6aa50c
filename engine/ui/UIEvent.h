#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/Reflector.h"
#include "engine/ui/AuthoredListener.h"

namespace engine::ui {

// The notification of a widget (a click, a new value). It holds two kinds of listeners:
// authored ones, read from files with the widget, and run-time ones, added by code. When it
// fires, the authored listeners run first (they were there when the widget was loaded), then
// the run-time listeners in the order they were added. RemoveAllListeners clears the
// run-time listeners only: screens rely on wiring that their files made surviving the code
// that clears a button for the next level.
//
// Run-time listeners follow engine::Event: the same handler may be added twice, removal takes
// its last occurrence, a listener may remove itself while the event runs, and listeners of
// destroyed engine objects are skipped. Authored listeners take no arguments.
template <class... Args>
class UIEvent {
public:
    template <class T, class M>
    void AddListener(T* owner, M method) {
        _runtime.Subscribe(owner, method);
    }
    EventToken AddListener(std::function<void(Args...)> listener) {
        return _runtime.Subscribe(std::move(listener));
    }
    // The listener is skipped once `owner` is destroyed.
    EventToken AddListener(const Object& owner, std::function<void(Args...)> listener) {
        return _runtime.Subscribe(owner, std::move(listener));
    }

    template <class T, class M>
    void RemoveListener(T* owner, M method) {
        _runtime.Unsubscribe(owner, method);
    }
    void RemoveListener(EventToken token) { _runtime.Unsubscribe(token); }
    void RemoveAllListeners() { _runtime.Clear(); }

    // For code that builds screens the way a file would.
    void AddAuthoredListener(AuthoredListener listener) {
        _authored.push_back(std::move(listener));
    }
    const std::vector<AuthoredListener>& authoredListeners() const { return _authored; }
    std::size_t runtimeListenerCount() const { return _runtime.Count(); }

    void Invoke(Args... args) const {
        // A listener may load a screen that edits this list; run the list as it was.
        std::vector<AuthoredListener> authored = _authored;
        for (const AuthoredListener& listener : authored) listener.Invoke();
        _runtime.Invoke(args...);
    }

    // In files: { "listeners": [ { "target": { "path": "Hud/Shop" }, "message": "Open" } ] }
    void Reflect(Reflector& r) { r.Field("listeners", _authored); }

private:
    std::vector<AuthoredListener> _authored;
    Event<Args...> _runtime;
};

}  // namespace engine::ui
