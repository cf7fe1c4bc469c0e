/*
 * Plays the game with random input drawn from a seed until the game time is used up or something
 * is found broken. The parent loop starts the game in one child process after another, all given
 * the same data folder, so that a later start goes on from what is left there. Within a child,
 * checks alternate with random actions, and the report goes to the pipe only when the run ends.
 * The parent parses it by key, adds up the totals and stops at the first failure.
 */
#include "playtest/Monkey.h"

#include <unistd.h>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <deque>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include "data/GameData.h"
#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "playtest/PlaySession.h"

using namespace engine;

namespace {

/// The interface may hold itself locked this long (a win screen, a bullet camera), but no longer.
constexpr float kLockLimit = 30;
/// A screen other than the HUD that nothing has left for this long is probed for a way on; well inside the
/// minute that CI plays, or a screen without a way back would never be found there.
constexpr float kProbeAfter = 20;
/// A mission that the monkey has not ended by this much game time never ends.
constexpr float kMissionLimit = 900;
/// A screen may show nothing to press for this long while it comes in.
constexpr float kBareLimit = 10;

/// One run of the game, from its start until it asks to end or the time is up. It reports on the pipe,
/// one "key value" a line.
class MonkeyLeg {
public:
    // One seed feeds both the session and the choice of actions, so a run can be repeated as long
    // as the game answers alike.
    MonkeyLeg(const PlaySession::Options& options, float seconds, int fd)
        : session(options), random(options.seed), budget(seconds), fd(fd) {}

    int Play() {
        if (!session.WaitForMenus()) {
            if (session.Game().ShouldQuit()) return Fail("the game ended before its menus");
            return Fail("the game never reached its menus");
        }
        // Set only now, so that reaching the menus does not use up the budget.
        start = Time::RealTime();
        screenSince = start;
        while (Time::RealTime() - start < budget) {
            if (session.Game().ShouldQuit()) {
                Say("quit", "1");
                break;
            }
            if (PlaySession::Loading()) {
                // Loads take wall time, which the simulated clock would count many times over.
                const float before = Time::RealTime();
                const bool loaded = session.RunUntil([] { return !PlaySession::Loading(); }, 1e9f);
                // Moving start forward takes the load out of the budget and of the reported
                // seconds: a load from 50 to 90 adds 40 to it.
                start += Time::RealTime() - before;
                if (!loaded && !session.Game().ShouldQuit()) return Fail("a scene load never ended");
                continue;
            }
            if (const auto fault = Check()) return Fail(*fault);
            Act();
        }
        // The loop may end right after an action, whose effect no check has seen yet.
        if (const auto fault = Check()) return Fail(*fault);
        Summary();
        return 0;
    }

private:
    void Say(const std::string& key, const std::string& value) {
        const std::string line = key + " " + value + "\n";
        if (write(fd, line.data(), line.size()) < 0) std::perror("playtest");
    }

    void Summary() {
        Say("seconds", fmt::format("{:.1f}", Time::RealTime() - start));
        Say("actions", std::to_string(actions));
        Say("missions", std::to_string(missions));
        std::string names;
        for (const auto& name : screens) names += (names.empty() ? "" : ",") + name;
        Say("screens", names);
    }

    // The totals go first, so a failed run still counts in the parent's sums; the trail follows
    // with its oldest step first.
    int Fail(const std::string& why) {
        Summary();
        Say("failure", why);
        for (const auto& step : trail) Say("step", step);
        return 1;
    }

    // Returns the first fault found, or nothing. This is more than a look: it keeps the clocks for
    // screen, lock and bare screen, and may call WayOn, which sends input. Loading and a locked
    // interface return early, since a screen in that state may rightly have nothing to press or no
    // way on.
    std::optional<std::string> Check() {
        for (const auto& error : session.TakeErrors()) return "an error was logged: " + error;
        if (GameData* data = GameData::TryInstance()) {
            for (const char* id : {GameData::ID_BUCKS, GameData::ID_GOLDS, GameData::ID_ENERGY}) {
                const auto item = data->GetItemInfo(id);
                if (item && item->count < 0) return fmt::format("the balance of {} is {}", item->name, item->count);
            }
        }
        const float now = Time::RealTime();
        const std::string key = PlaySession::ScreenKey();
        if (key != screen) {
            screen = key;
            screenSince = now;
            if (!key.empty()) screens.insert(key);
        }
        const std::string scene = SceneRuntime::Get().GetActiveScene().GetName();
        if (scene != lastScene) {
            // Counts changes into this scene, so the many checks during one mission add only 1.
            if (scene == "Playing") ++missions;
            lastScene = scene;
        }
        if (PlaySession::Loading()) {
            lockedSince = bareSince = -1;
            screenSince = now;
            return std::nullopt;
        }
        if (PlaySession::Locked()) {
            // The clock starts at the first check that finds the lock and is cleared by one that
            // finds it open, so short locks do not add up.
            if (lockedSince < 0) lockedSince = now;
            if (now - lockedSince > kLockLimit) return fmt::format("the interface stayed locked on {}", Shown());
            return std::nullopt;
        }
        lockedSince = -1;
        if (PlaySession::Controls().empty()) {
            if (bareSince < 0) bareSince = now;
            if (now - bareSince > kBareLimit) return fmt::format("there is nothing to press on {}", Shown());
        } else {
            bareSince = -1;
        }
        // A mission has only its own, longer limit and is not probed, as a probe would press
        // Escape in the middle of it. On other screens the && keeps WayOn from sending input
        // before kProbeAfter has passed.
        if (key == "PlayingState") {
            if (now - screenSince > kMissionLimit) return "the mission never ended";
        } else if (now - screenSince > kProbeAfter && !WayOn()) {
            return fmt::format("there is no way on or back from {}", Shown());
        }
        return std::nullopt;
    }

    std::string Shown() const { return screen.empty() ? "no screen" : screen; }

    /// Whether the back key, or one of the screen's controls, leads to another screen. Leaves that screen shown.
    bool WayOn() {
        const std::string key = screen;
        const auto left = [&] { return PlaySession::ScreenKey() != key || PlaySession::Loading(); };
        Record("probe: back key");
        session.PressKey(Key::Escape);
        session.RunSeconds(2);
        if (left()) return true;
        // Listed once, after the back key has had its effect. With 2 seconds for that key and 1.5
        // for each of at most 24 taps, a probe takes up to 38 seconds of game time.
        auto controls = PlaySession::Controls();
        for (std::size_t i = 0; i < controls.size() && i < 24; ++i) {
            // Each tap may change what is on the screen.
            const auto at = PlaySession::Reachable(*controls[i].object);
            if (!at) continue;
            Record(fmt::format("probe: tap {} at {:.0f},{:.0f}", controls[i].object->GetName(), at->x, at->y));
            session.Tap(*at);
            session.RunSeconds(1.5f);
            if (left()) return true;
        }
        screenSince = Time::RealTime();
        return false;
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    Vec2 AnyPoint() {
        const Vec2 size = PlaySession::ScreenSize();
        // Whole numbers, so that the trail, which prints no decimals, names the very point that
        // was tapped.
        return glm::floor(Vec2(Uniform(0, size.x), Uniform(0, size.y)));
    }

    // Called before the input is sent, so that the step leading to a fault is already in the
    // trail, which keeps the last 30.
    void Record(const std::string& what) {
        trail.push_back(fmt::format("{:.2f} {}: {}", Time::RealTime() - start, Shown(), what));
        if (trail.size() > 30) trail.pop_front();
    }

    // One draw picks the action: 45 percent a listed control, 15 any point, 15 a drag, 15 a key
    // and 10 the wheel. On a screen without controls the first choice only lets time pass, yet
    // counts as an action. An added or removed draw shifts all later ones, so known seeds then
    // play differently.
    void Act() {
        ++actions;
        const float pick = Uniform(0, 1);
        if (pick < 0.45f) {
            const auto controls = PlaySession::Controls();
            if (!controls.empty()) {
                const auto& control =
                    controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(random)];
                Record(fmt::format("tap {} at {:.0f},{:.0f}", control.object->GetName(), control.at.x, control.at.y));
                session.Tap(control.at);
            }
        } else if (pick < 0.6f) {
            const Vec2 at = AnyPoint();
            Record(fmt::format("tap {:.0f},{:.0f}", at.x, at.y));
            session.Tap(at);
        } else if (pick < 0.75f) {
            const Vec2 from = AnyPoint();
            // The end is kept on the screen: at a width of 1280, a drag from 1200 by 300 ends at
            // 1279.
            const Vec2 to = glm::clamp(from + Vec2(Uniform(-400, 400), Uniform(-300, 300)), Vec2(0),
                                       PlaySession::ScreenSize() - Vec2(1));
            const int steps = std::uniform_int_distribution<int>(1, 10)(random);
            Record(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f} in {}", from.x, from.y, to.x, to.y, steps));
            session.Drag(from, to, steps);
        } else if (pick < 0.9f) {
            struct Press {
                Key key;
                const char* name;
                float weight, longest;
            };
            static constexpr Press kPresses[] = {{Key::Escape, "Escape", 3, 0}, {Key::Space, "Space", 3, 1.5f},
                                                 {Key::R, "R", 1, 0},           {Key::LeftShift, "Shift", 1, 2},
                                                 {Key::Digit1, "1", 1, 0},      {Key::Digit2, "2", 1, 0},
                                                 {Key::Digit3, "3", 1, 0},      {Key::Return, "Return", 1, 0}};
            // The weights add up to 12, so Escape and Space each come up in 3 of 12 presses and
            // each other key in 1 of 12. A longest of 0 means a press without a hold.
            std::vector<float> weights;
            for (const auto& press : kPresses) weights.push_back(press.weight);
            const Press& press =
                kPresses[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random)];
            const float held = press.longest > 0 ? Uniform(0, press.longest) : 0;
            Record(fmt::format("key {} for {:.2f} s", press.name, held));
            session.PressKey(press.key, held);
        } else {
            const float notches = float(std::uniform_int_distribution<int>(-3, 3)(random));
            Record(fmt::format("wheel {}", notches));
            session.Wheel(notches);
        }
        session.RunSeconds(Uniform(0.05f, 1.0f));
    }

    PlaySession session;
    std::mt19937_64 random;
    float budget;
    int fd;
    float start = 0;
    std::string screen, lastScene;
    // For the last two, -1 means that the clock is not running.
    float screenSince = 0, lockedSince = -1, bareSince = -1;
    std::set<std::string> screens;
    std::deque<std::string> trail;
    int actions = 0, missions = 0;
};

/// The report's lines by key; "step" lines keep their order.
std::multimap<std::string, std::string> ReadReport(const std::string& text) {
    std::multimap<std::string, std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        // Only the first space splits, since values contain spaces too: "step 1.20 MainState:
        // wheel 2" has the key "step" and the rest as its value.
        const auto space = line.find(' ');
        lines.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
    }
    return lines;
}

std::string First(const std::multimap<std::string, std::string>& lines, const std::string& key) {
    const auto it = lines.find(key);
    // The empty text for a missing key becomes 0 in strtof and atoi, so a child that reported
    // nothing adds nothing to the totals.
    return it == lines.end() ? std::string() : it->second;
}

}  // namespace

int RunMonkey(const MonkeySettings& settings) {
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("roduza-monkey-{}", getpid());
    // A process ID can come round again, and leftovers under the same name would keep the first
    // start from being a new player's.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    float left = settings.minutes * 60;
    int starts = 0, actions = 0, missions = 0;
    std::set<std::string> screens;
    int code = 0;
    while (left > 0) {
        PlaySession::Options options;
        options.dataDir = folder;
        // With one seed for all, every restart would draw the same actions again. Seed 5 gives 5,
        // 7924 and 15843.
        options.seed = settings.seed + std::uint64_t(starts) * 7919;
        std::string text;
        const int exit = RunInChild(
            [&](int fd) {
                MonkeyLeg leg(options, left, fd);
                return leg.Play();
            },
            text);
        ++starts;
        const auto report = ReadReport(text);
        const float played = std::strtof(First(report, "seconds").c_str(), nullptr);
        // Taking off at least a second brings the loop to an end even if each game quits at once.
        // Of 2 minutes, a first start that quits after 45 seconds leaves 75 for the second.
        left -= std::max(played, 1.0f);
        actions += std::atoi(First(report, "actions").c_str());
        missions += std::atoi(First(report, "missions").c_str());
        std::stringstream names(First(report, "screens"));
        for (std::string name; std::getline(names, name, ',');) screens.insert(name);
        // A game that crashed during play has sent no failure line, so its exit code words the
        // message instead: 139 reads as signal 11.
        if (exit != 0 || report.contains("failure")) {
            std::cout << fmt::format("monkey seed {}: start {} failed after {:.1f} s: {}\n", settings.seed, starts,
                                     played,
                                     report.contains("failure") ? First(report, "failure")
                                     : exit > 128 ? fmt::format("the game crashed (signal {})", exit - 128)
                                                  : fmt::format("the game exited with {}", exit));
            const auto [from, to] = report.equal_range("step");
            if (from != to) std::cout << "the last steps:\n";
            for (auto it = from; it != to; ++it) std::cout << "  " << it->second << "\n";
            code = 1;
            break;
        }
    }
    // The last start may overrun and make left negative; max keeps the printed minutes within
    // those asked for. With 30 of 120 seconds left it prints 1.5.
    std::cout << fmt::format(
        "monkey seed {}: {:.1f} minutes, {} actions, {} starts, {} missions, {} screens:", settings.seed,
        settings.minutes - std::max(left, 0.0f) / 60, actions, starts, missions, screens.size());
    for (const auto& name : screens) std::cout << " " << name;
    std::cout << std::endl;
    std::filesystem::remove_all(folder);
    return code;
}

void AddMonkeyCommand(CLI::App& app, int& result) {
    // Parsing fills these settings in after this function has returned, and the callback's copy of
    // the pointer keeps them alive until then. result is held by reference, so it must outlive the
    // parsing too.
    auto settings = std::make_shared<MonkeySettings>();
    auto* command = app.add_subcommand("monkey", "Tap, drag and press keys at random on a new player's game");
    command->add_option("--seed", settings->seed, "Seed of the taps and of the game");
    command->add_option("--minutes", settings->minutes, "Minutes of game time")->check(CLI::PositiveNumber);
    command->final_callback([settings, &result] { result = Guarded([&] { return RunMonkey(*settings); }); });
}
