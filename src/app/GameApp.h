#pragma once

#include <filesystem>
#include <memory>
#include <span>

#include "app/CommandLine.h"

namespace engine {
class SceneRuntime;
class Preferences;
class Renderer;
}  // namespace engine

/// The desktop game: it claims the data directory, opens the preference store, builds the scene runtime
/// with every type registered, opens the window and runs the frame loop. Tests and the play tester make one
/// with a simulated clock and drive its frames themselves.
class GameApp {
public:
    struct Setup {
        CommandLineOptions options;
        /// Open a window and draw; without one, the game logic runs unchanged.
        bool window = true;
        /// Frames advance the clocks by `frameSeconds` instead of by real time, and never sleep.
        bool simulatedClock = false;
        float frameSeconds = 1.0f / 30;
        std::uint64_t seed = 1;
        /// The asset folder; empty to look beside the program.
        std::filesystem::path assets;
    };

    /// Throws `engine::StartupError` with one line for the player when the game cannot start; nothing on
    /// disk has changed then.
    explicit GameApp(Setup given);
    ~GameApp();

    /// Loads the first scene: the one named on the command line, or "Loading".
    void Start();
    /// One frame: input, the scene runtime's frame, drawing and presenting.
    void RunFrame();
    /// Runs frames until the window is closed or the game is told to stop.
    void Run();
    bool ShouldQuit() const;

    engine::SceneRuntime& Runtime();
    /// What draws the frames; none without a window.
    engine::Renderer* GetRenderer();
    const Setup& GetSetup() const { return setup; }

    /// The asset folder beside an installed or built program, if there is one.
    static std::optional<std::filesystem::path> FindAssets();

private:
    struct Parts;
    void OpenWindow();
    /// Hands the system's events to input and to the window, and ends the game when the window is closed.
    void PumpWindowEvents();
    Setup setup;
    std::unique_ptr<Parts> parts;
};

/// What `main` does: reads the command line and runs the game; returns the exit code.
int RunGame(std::span<const char* const> args);
