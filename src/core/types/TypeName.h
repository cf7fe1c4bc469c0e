#pragma once

#include <string>
#include <typeinfo>

#include "engine/scene/Reflection.h"

/// The simple name of a class as the game knows it: its registered name when it is registered, else its C++
/// name without namespaces ("Handler", "LoadingState"). Scene singletons, screens and commands are found by it.
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}
