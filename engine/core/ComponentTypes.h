#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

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
