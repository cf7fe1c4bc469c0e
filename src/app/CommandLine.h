#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>

/// What the game was started with. The command line stands in for the settings that a phone and its app
/// store would give the game.
struct CommandLineOptions {
    static constexpr int kDefaultDebugPort = 12704;

    /// Where the player's files live; always absolute.
    std::filesystem::path dataDir;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// The scene to open in place of the normal start; empty for the normal start.
    std::string scene;
    /// With --date, the wall clock starts at noon UTC of that day and runs on from there.
    std::optional<std::chrono::sys_seconds> clockStart;
    /// Set when the developer's debug server should listen, on this port.
    std::optional<int> debugPort;
    /// The address the debug server listens on. Only the loopback address unless asked, since the server can
    /// drive the game.
    std::string debugHost = "127.0.0.1";
};

/// The result of reading the command line: either options to run with, or a code to exit with at once.
struct CommandLine {
    CommandLineOptions options;
    /// Set after --help (0) or a bad option (1), whose message has then been written.
    std::optional<int> exitCode;
};

/// Reads the arguments, `args[0]` being the program. Help goes to `out`; a bad option gives one line on `err`.
CommandLine ParseCommandLine(std::span<const char* const> args, std::ostream& out, std::ostream& err);

/// `$XDG_DATA_HOME/roduza` when that is an absolute path, else `~/.local/share/roduza`; none without a home.
std::optional<std::filesystem::path> DefaultDataDir(const char* xdgDataHome, const char* home);
