/*
 * Runs ParseCommandLine on made-up argument lists and checks the options, the exit code and the
 * text it prints. Parse adds the program name and catches both output streams as strings, so a
 * test can look at all three results at once. The fixture pins XDG_DATA_HOME, which makes the
 * default data directory predictable. The DefaultDataDir table passes its environment values as
 * arguments, while the last test changes the environment of the process itself.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

struct Parsed {
    CommandLine result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<const char*> args) {
    // The parser gets its arguments as main would, with the program name first, so the callers
    // list the options alone.
    args.insert(args.begin(), "roduza");
    std::ostringstream out, err;
    // The initializer sets just the result; the two strings can be copied from the streams once
    // parsing has finished writing to them.
    Parsed run{ParseCommandLine(args, out, err)};
    run.out = out.str();
    run.err = err.str();
    return run;
}

class CommandLineTest : public testing::Test {
protected:
    // The final 1 makes setenv replace a value inherited from the shell, so the default directory
    // is the same on every machine.
    void SetUp() override { setenv("XDG_DATA_HOME", "/xdg/data", 1); }
};

}  // namespace

TEST_F(CommandLineTest, NoOptionsGiveTheDefaults) {
    const Parsed run = Parse({});
    ASSERT_FALSE(run.result.exitCode) << run.err;
    const CommandLineOptions& options = run.result.options;
    EXPECT_EQ(options.dataDir, "/xdg/data/roduza");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
    EXPECT_FALSE(options.fullscreen);
    EXPECT_EQ(options.scene, "");
    EXPECT_FALSE(options.clockStart);
    EXPECT_FALSE(options.debugPort);
    EXPECT_EQ(options.debugHost, "127.0.0.1");
}

TEST_F(CommandLineTest, EveryOptionIsRead) {
    const Parsed run = Parse({"--data-dir", "saves", "--size", "800x600", "--fullscreen", "--scene", "Playing",
                              "--date", "2024-02-29", "--debug-server", "8080", "--debug-host", "0.0.0.0"});
    ASSERT_FALSE(run.result.exitCode) << run.err;
    const CommandLineOptions& options = run.result.options;
    // A relative directory comes back joined to the current directory.
    EXPECT_EQ(options.dataDir, std::filesystem::current_path() / "saves");
    EXPECT_EQ(options.width, 800);
    EXPECT_EQ(options.height, 600);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.scene, "Playing");
    using namespace std::chrono;
    // A date without a time means noon of that day, here 12 hours after the midnight that starts
    // 29 February 2024.
    EXPECT_EQ(options.clockStart, sys_days(2024y / February / 29) + 12h);
    EXPECT_EQ(options.debugPort, 8080);
    EXPECT_EQ(options.debugHost, "0.0.0.0");
}

TEST_F(CommandLineTest, TheDebugServerPortIsOptional) {
    struct Case {
        std::vector<const char*> args;
        int port;
    };
    // The word after the option counts as its port unless it is an option itself: "9000" is taken,
    // but "--fullscreen" is not, and the port stays 12704.
    const Case cases[] = {
        {{"--debug-server"}, 12704},
        {{"--debug-server", "9000"}, 9000},
        {{"--debug-server=9001"}, 9001},
        {{"--debug-server", "--fullscreen"}, 12704},
    };
    for (const Case& test : cases) {
        const Parsed run = Parse(test.args);
        ASSERT_FALSE(run.result.exitCode) << run.err;
        EXPECT_EQ(run.result.options.debugPort, test.port) << test.args.size();
    }
}

TEST_F(CommandLineTest, ABadOptionGivesOneLineAndAFailure) {
    // Several cases sit just past a limit: 65536 is one above the highest port, 2023 has no 29
    // February, and 2024-2-3 lacks the leading zeros. A debug host without the debug server is
    // refused too, though the address itself is valid.
    const std::vector<const char*> cases[] = {
        {"--bogus"},
        {"stray"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "1280x-720"},
        {"--size", "99999x720"},
        {"--size"},
        {"--date", "2023-02-29"},
        {"--date", "2024-2-3"},
        {"--date", "yesterday"},
        {"--debug-server", "0"},
        {"--debug-server", "65536"},
        {"--debug-server", "port"},
        {"--debug-host", "127.0.0.1"},
        {"--debug-server", "--debug-host", "bad host"},
        {"--scene", ""},
        {"--data-dir", ""},
        {"--fullscreen", "--fullscreen=maybe"},
    };
    for (const auto& args : cases) {
        const Parsed run = Parse(args);
        SCOPED_TRACE(args[0] + (args.size() > 1 ? std::string(" ") + args[1] : ""));
        EXPECT_EQ(run.result.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("roduza: ")) << run.err;
        // The first newline must also be the last character, which means exactly one line. Empty
        // output would pass this check, since npos equals 0 - 1 in size_t, so the prefix check
        // above is what rules it out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST_F(CommandLineTest, HelpNamesEveryOptionAndSucceeds) {
    const Parsed run = Parse({"--help"});
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_EQ(run.err, "");
    for (const char* option : {"--data-dir", "--size", "--fullscreen", "--scene", "--date", "--debug-server",
                               "--debug-host", "--help", "/xdg/data/roduza"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST(DefaultDataDir, FollowsXdgAndFallsBackToHome) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    };
    // An empty or relative XDG value is passed over in favour of the home directory; without a
    // usable home there is no default.
    const Case cases[] = {
        {"/data", "/home/ana", "/data/roduza"},
        {nullptr, "/home/ana", "/home/ana/.local/share/roduza"},
        {"", "/home/ana", "/home/ana/.local/share/roduza"},
        {"relative", "/home/ana", "/home/ana/.local/share/roduza"},
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    for (const Case& test : cases) EXPECT_EQ(DefaultDataDir(test.xdg, test.home), test.expected);
}

TEST(DefaultDataDir, WithoutAnyHomeTheDirectoryMustBeGiven) {
    // The change lasts for the rest of the process, so a later test that relies on either variable
    // has to set it again, as the fixture does for XDG_DATA_HOME.
    unsetenv("XDG_DATA_HOME");
    unsetenv("HOME");
    EXPECT_EQ(ParseCommandLine(std::vector<const char*>{"roduza"}, std::cout, std::cerr).exitCode, 1);
    std::ostringstream out, err;
    const auto given = ParseCommandLine(std::vector<const char*>{"roduza", "--data-dir", "/saves"}, out, err);
    EXPECT_FALSE(given.exitCode) << err.str();
    EXPECT_EQ(given.options.dataDir, "/saves");
}
