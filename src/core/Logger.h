#pragma once

#include <fmt/core.h>
#include <concepts>
#include <exception>
#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>

/// What a log line can be made of: text, an error, or anything fmt can print. A function is not: `Logger::D`
/// calls it for its text.
template <class T>
concept Loggable =
    !std::is_invocable_v<const T&> &&
    (std::convertible_to<const T&, std::string_view> || std::derived_from<T, std::exception> ||
     std::same_as<T, std::exception_ptr> || std::same_as<T, std::nullptr_t> || fmt::is_formattable<T>::value);

/// One message on its way to the log, with the position of the code that wrote it. Callers never name this
/// type: it is made from the argument of `Logger::E`, `W` or `D`, and its default argument records the caller.
class LogMessage {
public:
    template <Loggable T>
    LogMessage(const T& message, std::source_location where = std::source_location::current())
        : text(TextOf(message)), where(where) {}

    const std::string& Text() const { return text; }
    const std::source_location& Where() const { return where; }

private:
    static std::string TextOf(std::string_view message) { return std::string(message); }
    static std::string TextOf(const char* message) { return message ? message : ""; }
    static std::string TextOf(std::nullptr_t) { return {}; }
    static std::string TextOf(const std::exception& error) { return error.what(); }
    static std::string TextOf(const std::exception_ptr& error);
    template <class T>
        requires(!std::convertible_to<const T&, std::string_view> && !std::derived_from<T, std::exception>)
    static std::string TextOf(const T& message) {
        return fmt::format("{}", message);
    }

    std::string text;
    std::source_location where;
};

/// The game's one log facade. Every line names the file, line and method that logged it, so that a line in the
/// log leads back to its source. Errors and warnings go to the engine's logs of those levels; debug lines go to a
/// replaceable sink, which is the engine's debug log unless one is set. Any thread may log.
class Logger {
public:
    // Output switches, all on; they exist so that a level can be compiled out in one place.
    static constexpr bool ERROR = true;
    static constexpr bool WARNING = true;
    static constexpr bool DEBUG = true;

    /// The sink of debug lines. It is called from whatever thread logs, so it must be thread safe.
    using LogAction = std::function<void(std::string_view line)>;

    static void E(const LogMessage& message);
    static void W(const LogMessage& message);
    static void D(const LogMessage& message);
    /// Hands the text that `func` makes to the debug sink as it is, without the caller's position.
    static void D(const std::function<std::string()>& func);

    /// Replaces the debug sink; an empty action restores the engine's debug log. Returns the sink that was set.
    static LogAction SetLogAction(LogAction action);

    /// "message,\n File:file, Line:line, Method:method".
    static std::string FormatLine(std::string_view message, const std::source_location& where);
    /// The bare method name in a compiler's function signature: "void ns::Gun::Fire(int) const" gives "Fire".
    /// A lambda is named after the function that holds it.
    static std::string_view MethodName(std::string_view signature);
};
