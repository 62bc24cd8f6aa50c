#pragma once

#include <array>
#include <string_view>

namespace engine {

// Lets data files name enumeration values instead of numbering them. Specialise with
// ENGINE_ENUM_NAMES for enumerations whose values run 0, 1, 2, ...
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(Type, ...)                                                  \
    template <>                                                                       \
    struct engine::EnumNames<Type> {                                                  \
        static constexpr bool defined = true;                                         \
        static constexpr std::array names = {__VA_ARGS__};                            \
        static constexpr std::string_view Name(Type v) {                              \
            auto i = static_cast<std::size_t>(v);                                     \
            return i < names.size() ? std::string_view(names[i]) : std::string_view{}; \
        }                                                                             \
    }
