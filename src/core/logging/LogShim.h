#pragma once

#include <source_location>
#include <string_view>

/// Error, warning and debug lines that name the code that wrote them, in the line format of the game's log:
/// "message,\n File:file, Line:line, Method:method". It stands in for the game's `Logger` until that lands in
/// this folder, with the same three calls, so that switching over is a rename.
class LogShim {
public:
    static void E(std::string_view message, std::source_location where = std::source_location::current());
    static void W(std::string_view message, std::source_location where = std::source_location::current());
    static void D(std::string_view message, std::source_location where = std::source_location::current());
};
