/*
 * Adds the caller's file, line and bare method name to a message and hands it to the engine's log.
 */
#include "core/logging/LogShim.h"

#include <fmt/format.h>

#include <string>

#include "engine/base/Log.h"

namespace {

/// The bare method name in a compiler's signature: "void ns::Gun::Fire(int) const" gives "Fire".
std::string_view MethodName(std::string_view signature) {
    // Parameters are cut off first because they hold separators too: "void F(std::string s)" would
    // otherwise give "s)".
    std::size_t end = signature.find('(');
    if (end == std::string_view::npos) end = signature.size();
    std::string_view head = signature.substr(0, end);
    const std::size_t start = head.find_last_of(": ");
    return start == std::string_view::npos ? head : head.substr(start + 1);
}

std::string Line(std::string_view message, const std::source_location& where) {
    return fmt::format("{},\n File:{}, Line:{}, Method:{}", message, where.file_name(), where.line(),
                       MethodName(where.function_name()));
}

}  // namespace

// `where` defaults to the place of the call, so a helper wrapping these must pass its own caller's
// location on.
void LogShim::E(std::string_view message, std::source_location where) {
    engine::LogError(Line(message, where));
}

void LogShim::W(std::string_view message, std::source_location where) {
    engine::LogWarning(Line(message, where));
}

void LogShim::D(std::string_view message, std::source_location where) {
    engine::LogDebug(Line(message, where));
}
