#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/Math.h"
#include "support/TempDir.h"

namespace engine {
class GameObject;
}
class AbsWidgetState;

/// The real game on a simulated clock, in an offscreen window, started by a new player (an empty data
/// directory) from scene "Loading". It keeps every error and warning logged while it runs.
class MenuTest : public ::testing::Test {
protected:
    MenuTest();
    ~MenuTest() override;

    /// Builds and starts the game with a window of that size; `before` runs once the game data is reachable
    /// and before the first scene loads.
    void StartGame(engine::Vec2 size = {1280, 720}, const std::function<void()>& before = {});
    /// Closes the game as its player would; the next `StartGame` in this process starts a new player on a
    /// directory of its own, as a fresh install would.
    void CloseGame();
    /// Runs frames until `done` holds; fails after `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, float seconds = 20);
    void RunSeconds(float seconds);

    std::string CurrentKey();
    std::shared_ptr<AbsWidgetState> Screen(const std::string& key);
    /// The object at a path below the screen's holder of that template.
    engine::GameObject* Find(const std::string& screen, const std::string& holder, const std::string& path);
    std::string LabelText(const std::string& screen, const std::string& holder, const std::string& path);
    /// Presses a button the way a finger does: down and up over its collider, in screen pixels.
    void Tap(engine::GameObject& button);
    /// Writes the screen as a PNG to the pictures folder and returns its pixels' path.
    std::string Picture(const std::string& name);

    std::vector<std::string> Errors();
    std::vector<std::string> Warnings();

    TempDir dir;
    /// The data directory of a game started after `CloseGame`.
    std::unique_ptr<TempDir> laterDir;
    std::unique_ptr<GameApp> game;
    /// Whether the lessons of the menus run. Each lays its overlay over a screen until its control is pressed,
    /// so a test of the screens themselves starts as a player who has had them all.
    bool menuLessons = false;
    /// Where the next game's simulated wall clock starts; none starts it at the real time.
    std::optional<std::chrono::sys_seconds> clockStart;

private:
    std::mutex mutex;
    std::vector<std::string> errors, warnings;
};
