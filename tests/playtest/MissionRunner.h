#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/GameApp.h"

class MissionInfo;

/// How one mission ended for the play tester.
struct MissionOutcome {
    enum class End { Won, Lost, Stuck };
    std::string id;
    End end = End::Stuck;
    /// Game seconds from the start of the mission's clock to its end (or to giving up).
    float seconds = 0;
    /// Errors the game logged while the mission ran, apart from those its odd rows are meant to cause.
    std::vector<std::string> errors;
};

/// The real game, started by a new player in a data folder of its own, on the simulated clock and
/// without a window unless pictures are wanted. It goes straight from the loaded data to each mission
/// through the same scene load that the mission screen uses, and watches the mission controller for its
/// end; what happens in between is up to whoever drives the input.
class MissionRunner {
public:
    struct Options {
        std::uint64_t seed = 1;
        int fps = 30;
        bool window = false;
        /// A mission that has not ended after this much game time counts as stuck.
        float giveUpSeconds = 420;
        /// The player has been through every lesson, so that none lays its overlay over the controls.
        bool lessonsDone = false;
    };

    explicit MissionRunner(Options chosen);
    ~MissionRunner();

    /// Every mission the player can be sent on, in play order.
    std::vector<std::shared_ptr<MissionInfo>> Missions();

    /// Loads the mission and runs frames until it is won or lost; `frame` runs before each frame once
    /// the mission's clock runs, and is where a player posts its input. While the wanted photo is out, the
    /// player's hand puts it away and `photoFrame` runs instead.
    MissionOutcome Play(const std::shared_ptr<MissionInfo>& mission, const std::function<void()>& frame = {},
                        const std::function<void()>& photoFrame = {});

    /// Real seconds from the last `Play`'s start button (the loading screen asked for) to its mission's clock.
    double LastLoadSeconds() const { return lastLoadSeconds; }

    /// Makes the mission being played end as stuck after this frame, for a caller that has seen enough.
    void Abandon() { abandoned = true; }

    /// Runs frames for that many seconds of game time.
    void RunSeconds(float seconds);
    /// Runs frames until `done` holds, for at most that much game time.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    /// Runs frames until `done` holds while scenes and data load, for at most `kLoadSeconds` of real time.
    bool RunUntilLoaded(const std::function<bool()>& done);
    static constexpr int kLoadSeconds = 120;
    /// Writes what is on the screen (with a window) to a PNG file.
    bool Picture(const std::filesystem::path& file);

    GameApp& Game() { return *game; }

    /// Marks every lesson of the menus, the first missions and the power-ups as had, in the open game's
    /// preferences.
    static void MarkLessonsDone();
    /// Whether an error is one that the odd rows of the missions are meant to cause.
    static bool IsExpectedError(const std::string& error);

private:
    std::vector<std::string> TakeErrors();

    Options options;
    std::filesystem::path dataDir;
    std::unique_ptr<GameApp> game;
    bool abandoned = false;
    double lastLoadSeconds = 0;
    std::mutex mutex;
    std::vector<std::string> errors;
};
