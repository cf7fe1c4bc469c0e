#pragma once

#include <functional>
#include <memory>
#include <string>

class MissionInfo;
class SpawnInfo;

/// What the mission controller asks of the city and of the people around it: loading the district's blocks and
/// the wanted photo of the target. The scene wires each hook when its part of the game is there; a hook left
/// unset answers as an empty city would, so that a mission runs the same with no world and no people.
struct MissionServices {
    /// Loads the mission's blocks over the following frames, then calls `onLoaded` once.
    std::function<void(const std::shared_ptr<MissionInfo>& mission, std::function<void()> onLoaded)> loadDistrict;
    /// Builds the wanted photo of the target row, hidden; returns what shows it, or none when it cannot.
    std::function<std::function<void()>(const std::shared_ptr<SpawnInfo>& wanted)> prepareWanted;

    /// The looping sound sources of the scene by name: play, stop, and whether one plays.
    std::function<void(const std::string& loop)> playLoop;
    std::function<void(const std::string& loop)> stopLoop;
    std::function<bool(const std::string& loop)> loopPlaying;

    void PlayLoop(const std::string& loop) const {
        if (playLoop) playLoop(loop);
    }
    void StopLoop(const std::string& loop) const {
        if (stopLoop) stopLoop(loop);
    }
    bool LoopPlaying(const std::string& loop) const { return loopPlaying && loopPlaying(loop); }

    void LoadDistrict(const std::shared_ptr<MissionInfo>& mission, std::function<void()> onLoaded) const {
        if (loadDistrict) {
            loadDistrict(mission, std::move(onLoaded));
        } else {
            onLoaded();
        }
    }

    /// The hooks of the running game; tests set and reset them.
    static MissionServices& Get();
};
