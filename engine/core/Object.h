#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in a scene. Each object carries a lifetime token so that
// weak handles (Ref) can tell whether it is still alive.
class Object {
public:
    Object() = default;
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<const int> LifetimeToken() const { return _lifetime; }

private:
    std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};

// A weak handle to an engine object: it reads as empty once the object is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object) {
        if (object) _token = static_cast<const Object*>(object)->LifetimeToken();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_object && !_token.expired()) ? _object : nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { *this = Ref(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const int> _token;
};

}  // namespace engine
