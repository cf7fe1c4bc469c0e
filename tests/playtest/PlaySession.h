#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/Math.h"
#include "engine/input/Keys.h"

namespace engine {
class GameObject;
}

/// One run of the real game on a data folder that outlives it, as a player starts it and plays it through the
/// screens. Many runs may share a folder, one after another; each should live in a process of its own
/// (`RunInChild`), since the start-up prepares some things once a process, as it does on a phone.
class PlaySession {
public:
    struct Options {
        std::filesystem::path dataDir;
        std::uint64_t seed = 1;
        int fps = 30;
        bool window = false;
        /// Frames advance game time by a fixed step and never sleep; without it the game runs on the wall clock.
        bool simulatedClock = true;
        /// The player has had the lessons of the menus, the missions and the power-ups.
        bool lessonsDone = false;
        /// Today's daily reward has been taken, so its dialog does not open over the main screen.
        bool dailyTaken = false;
        int width = 1280, height = 720;
        /// Where the wall clock starts, so that time passed in one run has passed for the next.
        std::optional<std::chrono::sys_seconds> clockStart;
    };

    /// Builds the game and loads its first scene; the constructor of `GameApp` may throw a `StartupError`.
    explicit PlaySession(Options chosen);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    GameApp& Game() { return *game; }

    /// Runs frames until the main screen is in, the loading screen has gone and the interface takes taps;
    /// false after two minutes of wall time or when the game ends.
    bool WaitForMenus();
    /// Whether the menus are in and take taps.
    bool MenusReady() const;

    void Frame();
    /// Runs frames for that many seconds of the game's real time.
    void RunSeconds(float seconds);
    /// Runs frames until `done` holds, for at most that much of the game's real time, giving worker
    /// threads a moment while a scene loads; false when it did not come or the game ends.
    bool RunUntil(const std::function<bool()>& done, float seconds);

    /// Errors logged since the last call, without those that the odd rows of the missions are meant to cause.
    std::vector<std::string> TakeErrors();

    // What the player sees.
    /// The current screen's class name, or empty.
    static std::string ScreenKey();
    static bool Locked();
    /// A scene is loading, or the loading screen shows.
    static bool Loading();
    /// Each control the pointer can reach now, at the screen point a finger would press it.
    struct Control {
        engine::GameObject* object;
        engine::Vec2 at;
    };
    static std::vector<Control> Controls();
    /// The object at a path below the holder of that template of a screen, when it is active.
    static engine::GameObject* Find(const std::string& screen, const std::string& holder, const std::string& path);
    /// Where a finger presses a widget, or none when something else is on top of it there.
    static std::optional<engine::Vec2> Reachable(engine::GameObject& object);

    // What the player does, each over a few frames.
    void Tap(engine::Vec2 at);
    /// Taps the control when the pointer can reach it.
    bool Tap(engine::GameObject& object);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
    void PressKey(engine::Key key, float seconds = 0);
    void Wheel(float notches);
    static engine::Vec2 ScreenSize();

private:
    Options options;
    std::unique_ptr<GameApp> game;
    std::mutex mutex;
    std::vector<std::string> errors;
};

/// Runs `play` in a child process and waits for it: its exit code, or 128 plus the signal that ended it.
/// The child writes its report to the pipe it is given, and the parent gets back what it wrote.
int RunInChild(const std::function<int(int reportFd)>& play, std::string& report);

/// Runs a play test's mode: its exit code, or 2 with the reason on stderr when it throws.
int Guarded(const std::function<int()>& mode);
