#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

using EventToken = std::uint64_t;

// A multicast event with the semantics game code expects of one:
// - handlers run in subscription order; the same handler may be added twice;
// - unsubscribing removes the last occurrence, and a handler that is not there is ignored;
// - a raise runs the list as it was when the raise began, so handlers may (un)subscribe
//   while it runs;
// - a handler owned by an engine object that has been destroyed is never called.
// Member handlers are identified by (owner, member function); lambdas by their token.
template <class... Args>
class Event {
public:
    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Subscribe(T* owner, M method) {
        Entry entry = MakeEntry(owner, method);
        entry.call = [owner, method](Args... args) { (owner->*method)(args...); };
        Modify([&](List& list) { list.push_back(std::move(entry)); });
    }

    template <class T, class M>
    requires std::is_member_function_pointer_v<M>
    void Unsubscribe(T* owner, M method) {
        Entry key = MakeEntry(owner, method);
        RemoveLast([&](const Entry& e) { return e.SameMember(key); });
    }

    EventToken Subscribe(std::function<void(Args...)> handler) {
        return SubscribeTracked(std::move(handler), {});
    }
    // The handler is dropped from calls once `owner` is destroyed.
    EventToken Subscribe(const Object& owner, std::function<void(Args...)> handler) {
        return SubscribeTracked(std::move(handler), owner.LifetimeToken());
    }
    EventToken Subscribe(const Object* owner, std::function<void(Args...)> handler) {
        return SubscribeTracked(std::move(handler),
                                owner ? owner->LifetimeToken() : std::weak_ptr<const int>());
    }
    void Unsubscribe(EventToken token) {
        RemoveLast([&](const Entry& e) { return e.token == token; });
    }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = _list;
        if (!snapshot) return;
        for (const Entry& entry : *snapshot) {
            if (entry.tracked && entry.lifetime.expired()) continue;
            entry.call(args...);
        }
    }

    bool HasSubscribers() const { return _list && !_list->empty(); }
    std::size_t Count() const { return _list ? _list->size() : 0; }
    void Clear() { _list.reset(); }

private:
    struct Entry {
        std::function<void(Args...)> call;
        const void* owner = nullptr;
        std::type_index ownerType = typeid(void);
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        EventToken token = 0;
        bool tracked = false;
        std::weak_ptr<const int> lifetime;

        bool SameMember(const Entry& other) const {
            return token == 0 && other.token == 0 && owner == other.owner &&
                   ownerType == other.ownerType && method == other.method;
        }
    };
    using List = std::vector<Entry>;

    template <class T, class M>
    static Entry MakeEntry(T* owner, M method) {
        static_assert(sizeof(M) <= 2 * sizeof(void*), "unsupported member function pointer");
        Entry entry;
        entry.owner = owner;
        entry.ownerType = typeid(T);
        std::memcpy(entry.method.data(), &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, T>) {
            entry.tracked = true;
            entry.lifetime = static_cast<const Object*>(owner)->LifetimeToken();
        }
        return entry;
    }

    EventToken SubscribeTracked(std::function<void(Args...)> handler,
                                std::weak_ptr<const int> lifetime) {
        Entry entry;
        entry.call = std::move(handler);
        entry.token = ++_lastToken;
        entry.tracked = !lifetime.expired();
        entry.lifetime = std::move(lifetime);
        Modify([&](List& list) { list.push_back(std::move(entry)); });
        return _lastToken;
    }

    template <class F>
    void Modify(F&& change) {
        auto copy = _list ? std::make_shared<List>(*_list) : std::make_shared<List>();
        change(*copy);
        _list = std::move(copy);
    }

    template <class Pred>
    void RemoveLast(Pred&& matches) {
        if (!_list) return;
        for (std::size_t i = _list->size(); i-- > 0;) {
            if (matches((*_list)[i])) {
                Modify([i](List& list) { list.erase(list.begin() + static_cast<long>(i)); });
                return;
            }
        }
    }

    std::shared_ptr<const List> _list;
    EventToken _lastToken = 0;
};

}  // namespace engine
