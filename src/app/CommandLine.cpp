/*
 * Turns the program's arguments into either filled options or an exit code. ParseCommandLine lets
 * CLI11 split the arguments, mostly into plain strings, and then passes each option that was given
 * to a strict reader in the unnamed namespace. Those readers throw BadOption, and the catch blocks
 * at the end turn that and CLI11's own errors into a message and a code. A caller must therefore
 * look at exitCode before it uses the options.
 */
#include "app/CommandLine.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace {

// Bounds each side on its own in ReadSize: 16384x1 passes, 16385x1 is refused.
constexpr int kMaxWindowSide = 16384;
// Keeps the start of the clock from being negative, since sys_seconds counts from 1970: 1969-12-31
// is refused.
constexpr int kMinYear = 1970;
constexpr int kMaxYear = 9999;
constexpr auto kClockStartOfDay = std::chrono::hours(12);

/// A bad option: its text is the line the player sees.
class BadOption : public std::runtime_error {
public:
    BadOption(std::string_view option, std::string_view problem)
        : std::runtime_error(fmt::format("{}: {}", option, problem)) {}
};

/// Plain decimal digits only, with no sign or blanks, in [low, high].
std::optional<int> ParseNumber(std::string_view text, int low, int high) {
    // all_of is true for an empty text, hence the separate test. The digit test also keeps out a
    // minus sign, which from_chars would accept.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too large for int comes back as an error, so "99999999999" is refused and does not
    // wrap. Leading zeros are allowed: "0080" gives 80.
    if (error != std::errc() || end != text.data() + text.size() || number < low || number > high) {
        return std::nullopt;
    }
    return number;
}

void ReadSize(std::string_view text, CommandLineOptions& options) {
    // Only the first x splits the text, so "1280x720x2" leaves "720x2" for the height and is
    // refused. Without an x the height must be set to none by hand: npos + 1 wraps to 0, and "800"
    // would otherwise be read as 800x800.
    const std::size_t cross = text.find('x');
    const auto width = ParseNumber(text.substr(0, cross), 1, kMaxWindowSide);
    const auto height =
        cross == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(cross + 1), 1, kMaxWindowSide);
    if (!width || !height) {
        throw BadOption("--size", fmt::format("expected WIDTHxHEIGHT such as 1280x720, not \"{}\"", text));
    }
    // Written only once both sides are valid, so a refused size never changes just one of them.
    options.width = *width;
    options.height = *height;
}

std::chrono::sys_seconds ReadDate(std::string_view text) {
    const auto fail = [&] {
        return BadOption("--date", fmt::format("expected a day as YYYY-MM-DD, not \"{}\"", text));
    };
    // The length is tested first, which keeps the fixed positions below inside the text. It also
    // demands leading zeros: "2024-3-05" has 9 characters and fails.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') throw fail();
    const auto year = ParseNumber(text.substr(0, 4), kMinYear, kMaxYear);
    const auto month = ParseNumber(text.substr(5, 2), 1, 12);
    const auto day = ParseNumber(text.substr(8, 2), 1, 31);
    if (!year || !month || !day) throw fail();
    const std::chrono::year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                                           std::chrono::day(unsigned(*day))};
    // The ranges above let through days that the month lacks: 2023-02-29 fails only here, while
    // 2024-02-29 passes.
    if (!date.ok()) throw fail();
    return std::chrono::sys_days(date) + kClockStartOfDay;
}

int ReadPort(std::string_view text) {
    // An empty text means that --debug-server came without a port, which expected(0, 1) allows. An
    // explicit "0" is not the default: it is below the range and refused.
    if (text.empty()) return CommandLineOptions::kDefaultDebugPort;
    const auto port = ParseNumber(text, 1, 65535);
    if (!port) throw BadOption("--debug-server", fmt::format("expected a port from 1 to 65535, not \"{}\"", text));
    return *port;
}

/// A numeric IPv4 or IPv6 address, or a host name such as "localhost".
bool IsAddress(const std::string& text) {
    // Room for the 16 bytes of an IPv6 address; an IPv4 address fills 4. The bytes are not used,
    // only whether the text could be read.
    unsigned char bytes[16];
    if (inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1) return true;
    const auto isNameCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    };
    // Nothing is looked up here: a name passes by its characters alone. "localhost:80" fails
    // because of the colon.
    return !text.empty() && text.front() != '-' && std::all_of(text.begin(), text.end(), isNameCharacter);
}

}  // namespace

// Null stands for an unset variable and is tested before a path is made from it. An empty value is
// passed over too, as an empty path is not absolute.
std::optional<std::filesystem::path> DefaultDataDir(const char* xdgDataHome, const char* home) {
    // Relative values are to be ignored, so that the folder does not move with the working directory.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / "roduza";
    }
    if (home && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".local/share/roduza";
    }
    return std::nullopt;
}

CommandLine ParseCommandLine(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
    const auto defaultDataDir = DefaultDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    const std::string defaultText = defaultDataDir ? defaultDataDir->string() : "none: HOME is not set";

    CLI::App app("Roduza City Watch: from a rooftop, find the described target through a scope and spare the rest.",
                 "roduza");
    std::string dataDir, size, date, debugPort, debugHost;
    CommandLine result;
    // Refers into the result, so the flag and the scene name that CLI11 stores directly land in
    // what is returned.
    CommandLineOptions& options = result.options;
    // The option handles are kept for count(), which tells an option that was left out from one
    // given with an empty value.
    const auto* dataDirOption =
        app.add_option("--data-dir", dataDir, fmt::format("Where progress and settings are kept ({})", defaultText))
            ->type_name("DIR");
    const auto* sizeOption =
        app.add_option("--size", size, fmt::format("Window size ({}x{})", options.width, options.height))
            ->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    const auto* sceneOption =
        app.add_option("--scene", options.scene, "Open this scene in place of the normal start")->type_name("NAME");
    const auto* dateOption =
        app.add_option("--date", date, "Start the wall clock at noon UTC of this day")->type_name("YYYY-MM-DD");
    const auto* serverOption = app.add_option("--debug-server", debugPort,
                                              fmt::format("Run the developer's debug server (on port {} unless given)",
                                                          CommandLineOptions::kDefaultDebugPort))
                                   ->expected(0, 1)
                                   ->type_name("[PORT]");
    const auto* hostOption =
        app.add_option("--debug-host", debugHost, fmt::format("Address of the debug server ({})", options.debugHost))
            ->type_name("ADDRESS");

    // CLI11 derives CallForHelp from ParseError, so its handler has to come first, or --help would
    // end with code 1. Parsing comes before the search for a data directory, so --help also works
    // without a home.
    try {
        app.parse(int(args.size()), args.data());

        if (dataDirOption->count() > 0) {
            if (dataDir.empty()) throw BadOption("--data-dir", "needs a directory");
            // Fixes a relative folder to the working directory of the start: "saves" given in /tmp
            // becomes /tmp/saves.
            options.dataDir = std::filesystem::absolute(dataDir);
        } else if (defaultDataDir) {
            options.dataDir = *defaultDataDir;
        } else {
            throw BadOption("--data-dir", "needed, since neither XDG_DATA_HOME nor HOME is set");
        }
        if (sizeOption->count() > 0) ReadSize(size, options);
        if (sceneOption->count() > 0 && options.scene.empty()) throw BadOption("--scene", "needs a scene name");
        if (dateOption->count() > 0) options.clockStart = ReadDate(date);
        if (serverOption->count() > 0) options.debugPort = ReadPort(debugPort);
        if (hostOption->count() > 0) {
            // Relies on debugPort having been read just above. The order in which the player typed
            // the two options does not matter.
            if (!options.debugPort) throw BadOption("--debug-host", "needs --debug-server");
            if (!IsAddress(debugHost)) {
                throw BadOption("--debug-host", fmt::format("expected an address or host name, not \"{}\"", debugHost));
            }
            options.debugHost = debugHost;
        }
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        result.exitCode = 0;
    } catch (const CLI::ParseError& error) {
        err << "roduza: " << error.what() << " (see --help)\n";
        result.exitCode = 1;
    } catch (const std::exception& error) {
        err << "roduza: " << error.what() << " (see --help)\n";
        result.exitCode = 1;
    }
    // After an error the options may be half filled: a good --size followed by a bad --date leaves
    // the new size in place beside exit code 1.
    return result;
}
