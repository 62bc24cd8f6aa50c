#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Collider;
class Component;
struct Collision;

// The per-frame hooks the engine calls on every live component that has them.
enum class FrameHook : std::uint8_t { Update, LateUpdate, FixedUpdate };
constexpr int FrameHookCount = 3;
constexpr std::uint8_t AllFrameHooks = 0b111;
constexpr std::uint8_t FrameHookBit(FrameHook hook) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
}

// Whether a class is known to keep the base's empty hook. Only a hook the class can be
// seen not to declare anywhere below Component counts: one that cannot be looked at from
// here (declared private) is taken as overridden, so it is still called.
template <class T, FrameHook H>
concept KeepsEmptyFrameHook = requires {
    requires(H == FrameHook::Update &&
             std::is_same_v<decltype(&T::Update), void (Component::*)()>) ||
        (H == FrameHook::LateUpdate &&
         std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) ||
        (H == FrameHook::FixedUpdate &&
         std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>);
};

// The frame hooks a class overrides, as FrameHookBit flags.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    std::uint8_t hooks = AllFrameHooks;
    auto keep = [&hooks](bool empty, FrameHook hook) {
        if (empty) hooks &= ~FrameHookBit(hook);
    };
    keep(KeepsEmptyFrameHook<T, FrameHook::Update>, FrameHook::Update);
    keep(KeepsEmptyFrameHook<T, FrameHook::LateUpdate>, FrameHook::LateUpdate);
    keep(KeepsEmptyFrameHook<T, FrameHook::FixedUpdate>, FrameHook::FixedUpdate);
    return hooks;
}

// The contact hooks the physics calls on the components of the objects in a contact. A
// contact whose objects have no component with the hook costs no call and no contact list.
enum class ContactHook : std::uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
};
constexpr std::uint8_t AllContactHooks = 0b111111;
constexpr std::uint8_t ContactHookBit(ContactHook hook) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(hook));
}

// As KeepsEmptyFrameHook, for the contact hooks.
template <class T, ContactHook H>
concept KeepsEmptyContactHook = requires {
    requires(H == ContactHook::TriggerEnter &&
             std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) ||
        (H == ContactHook::TriggerStay &&
         std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) ||
        (H == ContactHook::TriggerExit &&
         std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>) ||
        (H == ContactHook::CollisionEnter &&
         std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>) ||
        (H == ContactHook::CollisionStay &&
         std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>) ||
        (H == ContactHook::CollisionExit &&
         std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>);
};

// The contact hooks a class overrides, as ContactHookBit flags.
template <class T>
constexpr std::uint8_t ContactHooksOf() {
    std::uint8_t hooks = AllContactHooks;
    auto keep = [&hooks](bool empty, ContactHook hook) {
        if (empty) hooks &= ~ContactHookBit(hook);
    };
    keep(KeepsEmptyContactHook<T, ContactHook::TriggerEnter>, ContactHook::TriggerEnter);
    keep(KeepsEmptyContactHook<T, ContactHook::TriggerStay>, ContactHook::TriggerStay);
    keep(KeepsEmptyContactHook<T, ContactHook::TriggerExit>, ContactHook::TriggerExit);
    keep(KeepsEmptyContactHook<T, ContactHook::CollisionEnter>, ContactHook::CollisionEnter);
    keep(KeepsEmptyContactHook<T, ContactHook::CollisionStay>, ContactHook::CollisionStay);
    keep(KeepsEmptyContactHook<T, ContactHook::CollisionExit>, ContactHook::CollisionExit);
    return hooks;
}

// Small ids for component classes and cached answers to "is a component of class D a T?",
// so that looking a component up by type costs an index and a compare instead of a
// dynamic_cast (which walks the class tree and compares type names when it fails).
//
// Every concrete class gets its id the first time one is added to an object (registered
// classes at start-up); every type asked for (a class, a base or an interface) gets a query
// id on its first lookup. The answer for a (query, class) pair is the offset of the T inside
// the D, found once with dynamic_cast: a class's layout is fixed, so the offset is too.
// Lookups run on the game thread only.
class ComponentTypes {
public:
    static constexpr std::int32_t NotA = INT32_MIN;
    static constexpr std::int32_t Unknown = INT32_MAX;

    // The id of a concrete class.
    static int IdOf(const std::type_info& type);
    // The id of a concrete class, recording which frame and contact hooks it overrides.
    // Classes made only through the untyped path keep all hooks: they are called as before.
    template <class T>
    static int IdOf() {
        const int id = IdOf(typeid(T));
        RecordHooks(id, FrameHooksOf<T>(), ContactHooksOf<T>());
        return id;
    }
    // The frame hooks known for a class id (all of them when nothing was recorded).
    static std::uint8_t FrameHooks(int typeId);
    // The contact hooks known for a class id (all of them when nothing was recorded).
    static std::uint8_t ContactHooks(int typeId);
    // The id of a type asked for.
    template <class T>
    static int QueryId() {
        static const int id = NextQueryId();
        return id;
    }

    // `component` as a T, or null.
    template <class T>
    static T* As(Component* component, int typeId) {
        std::int32_t& answer = Answer(QueryId<T>(), typeId);
        if (answer == Unknown) {
            T* cast = dynamic_cast<T*>(component);
            answer = cast ? static_cast<std::int32_t>(reinterpret_cast<char*>(cast) -
                                                      reinterpret_cast<char*>(component))
                          : NotA;
        }
        if (answer == NotA) return nullptr;
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + answer);
    }

private:
    static int NextQueryId();
    static void RecordHooks(int typeId, std::uint8_t frameHooks, std::uint8_t contactHooks);
    static std::int32_t& Answer(int queryId, int typeId) {
        auto& rows = Rows();
        if (static_cast<std::size_t>(queryId) >= rows.size()) rows.resize(queryId + 1);
        auto& row = rows[queryId];
        if (static_cast<std::size_t>(typeId) >= row.size()) row.resize(typeId + 1, Unknown);
        return row[typeId];
    }
    static std::vector<std::vector<std::int32_t>>& Rows() {
        static std::vector<std::vector<std::int32_t>> rows;
        return rows;
    }
};

}  // namespace engine
