#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
}

/// The real game without a window, on the simulated clock, in a data directory of the caller's, and a player
/// who works it through pointer input only. Every error the game logs is kept.
class Player {
public:
    explicit Player(const std::filesystem::path& dataDir);
    ~Player();

    /// Starts the game and waits until the main scene shows a menu screen; false if it never does.
    bool ReachMain();

    /// Runs frames until `done` holds, for at most that much game time.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    /// Runs frames until `done` holds while scenes and data load on worker threads, which the simulated clock
    /// does not wait for: this waits for at most two minutes of real time.
    bool RunUntilLoaded(const std::function<bool()>& done);
    void RunSeconds(float seconds);

    std::string CurrentKey();
    /// The object at a path below the holder of that template on a screen.
    engine::GameObject* Find(const std::string& screen, const std::string& holder, const std::string& path);
    std::string LabelText(const std::string& screen, const std::string& holder, const std::string& path);
    bool Shown(const std::string& screen, const std::string& holder, const std::string& path);

    /// A finger down and up over a widget's middle.
    bool Tap(const std::string& screen, const std::string& holder, const std::string& path);
    bool Tap(engine::GameObject& button);
    /// A finger pressed at `from`, moved to `to` over some frames, and lifted; pixels from the bottom left.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps);
    void Hold(engine::GameObject& control, float seconds);
    engine::Vec2 ScreenPointOf(engine::GameObject& widget);
    engine::Vec2 WindowSize();

    /// In a mission: drags the view until the cross-hair lies on the live target.
    bool AimAtTarget(int attempts);

    std::vector<std::string> Errors();

private:
    bool AimedAtTarget();
    engine::GameObject* Target();
    engine::Vec2 TargetOnScreen();

    std::unique_ptr<GameApp> game;
    std::mutex mutex;
    std::vector<std::string> errors;
};
