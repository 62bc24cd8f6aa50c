#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// A readable type name for messages ("Infrastructure::SceneLoader").
std::string Demangle(const char* mangled);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

}  // namespace engine
