#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/messages/Args.h"
#include "core/types/TypeName.h"
#include "framework/PellamVantor.h"

class FestivalInfo;
class MissionInfo;

/// The few calls every screen makes on its way to the next one, all through the facade, so that a screen
/// never holds another screen.
namespace Screens {

/// Opens the screen of class T with the messages. A screen class this build does not have yet is logged and
/// skipped, so a button that leads there does nothing rather than end the frame in an error.
template <class T>
void Next(const Args& messages = {});
void Next(const std::string& key, const Args& messages = {});
/// Back to the current screen's recorded last screen.
void Last(const Args& messages = {});
/// The class name of the current screen; empty when none.
std::string CurrentKey();

/// What the screens ask of the parts of the game around them that own these things: the sound manager, the
/// tutorial manager, the daily cycle and the festival clock. Each owner installs its hooks at start-up; an
/// unset hook answers as a game without that part would (silent, no tutorial running, no festival).
struct Services {
    std::function<void(const std::string&)> playEffect;
    std::function<bool(const std::string&)> isTutorialDone;
    std::function<void(const std::string&)> startTutorial;
    /// The daily tracker asks for its dialog, or a day of the bonus waits.
    std::function<bool()> hasDailyBonus;
    std::function<void()> clearDailyShow;
    std::function<std::shared_ptr<FestivalInfo>()> availableFestival;
    std::function<std::string(const FestivalInfo&)> festivalTimeStr;
};
Services& GetServices();

/// The sound effect of a button press.
void PlayEffect(const std::string& name);
/// Whether a step of the tutorials is done; without the tutorial manager, its stored done flag.
bool IsTutorialDone(const std::string& step);
void StartTutorial(const std::string& step);
bool HasDailyBonus();
void ClearDailyShow();
std::shared_ptr<FestivalInfo> AvailableFestival();
std::string FestivalTimeStr(const FestivalInfo& festival);

/// Pays the mission's energy and loads it through the loading screen; short of energy, opens the energy dialog.
void PayAndPlay(const std::shared_ptr<MissionInfo>& missionInfo);

/// Runs the action after `seconds` of real time on the shared handler, so a time scale of 0 does not hold it.
void DelayReal(std::function<void()> action, float seconds);

}  // namespace Screens

template <class T>
void Screens::Next(const Args& messages) {
    Next(SimpleTypeName<T>(), messages);
}
