/*
 * Asks the type registry for a name first; a type it doesn't know has its C++ name demangled and
 * cut down to the part after its own namespaces.
 */
#include "core/types/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string SimpleTypeName(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type)) return info->Name();
    int status = 0;
    // `__cxa_demangle` allocates its result with malloc, so the owner must release it with `free`,
    // not `delete`.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop the namespaces of the class itself, not those inside its template arguments.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        // In "a::B<c::D>" the first "::" sets `start` to 3; the one inside the brackets is at
        // depth 1 and is passed over, which leaves "B<c::D>".
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}
