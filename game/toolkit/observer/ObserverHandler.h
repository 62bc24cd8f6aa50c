#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace Orlix::OrlixToolKit::Runtime {

// A handler of the named-event registry. Two handlers are equal when they belong to the same
// object and run the same operation, so a consumer can remove what it registered without
// keeping the handler it made. A handler made from a plain function is equal only to its
// own copies. A default-made handler is "none".
template <class... Args>
class ObserverHandler {
public:
    using Function = std::function<void(Args...)>;

    ObserverHandler() = default;

    template <class T, class C>
    requires std::is_base_of_v<C, T>
    static ObserverHandler Of(T* owner, void (C::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "unsupported member pointer");
        ObserverHandler handler;
        C* base = owner;
        handler._call = [base, method](Args... args) { (base->*method)(args...); };
        handler._owner = base;
        handler._ownerType = typeid(C);
        std::memcpy(handler._method.data(), &method, sizeof(method));
        return handler;
    }

    static ObserverHandler FromFunction(Function function) {
        ObserverHandler handler;
        handler._call = std::move(function);
        handler._identity = std::make_shared<const char>('\0');
        return handler;
    }

    explicit operator bool() const { return static_cast<bool>(_call); }

    void operator()(Args... args) const {
        if (_call) _call(args...);
    }

    bool operator==(const ObserverHandler& other) const {
        return _owner == other._owner && _ownerType == other._ownerType &&
               _method == other._method && _identity == other._identity &&
               static_cast<bool>(_call) == static_cast<bool>(other._call);
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    Function _call;
    const void* _owner = nullptr;
    std::type_index _ownerType = typeid(void);
    MethodBytes _method{};
    std::shared_ptr<const char> _identity;
};

}  // namespace Orlix::OrlixToolKit::Runtime
