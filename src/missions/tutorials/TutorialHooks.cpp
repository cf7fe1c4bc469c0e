/*
 * Maps step names to step classes, so that callers can start a step or ask after it with nothing
 * but a string. Entry builds the two calls for a class, Steps keeps them in one table, and Find
 * looks a name up. InstallTutorialHooks hands these lookups to the screens' services and to the
 * host message handler. A name outside the table is logged, starts nothing and reads as not done.
 */
#include "missions/tutorials/TutorialHooks.h"

#include "core/Logger.h"
#include "missions/tutorials/MenuTutorials.h"
#include "missions/tutorials/MissionTutorials.h"
#include "missions/tutorials/SkillTutorials.h"
#include "platform/messages/RoduzaOrrinHandler.h"
#include "screens/bases/Screens.h"

#include <functional>
#include <map>
#include <string>

namespace {

// Hides the step's class behind two plain calls, so that entries for different classes fit in one
// map.
struct StepEntry {
    std::function<void(RoduzaTutorialManager&)> start;
    std::function<bool()> isDone;
};

template <class T>
StepEntry Entry() {
    // Neither lambda captures anything: the overlay is passed in or looked up at each call, so an
    // entry outlives any scene's overlay.
    return {[](RoduzaTutorialManager& overlay) { overlay.StartTutorial<T>(); },
            [] {
                // The flag is the player's, so it reads the same with or without an overlay in the scene.
                if (RoduzaTutorialManager* overlay = RoduzaTutorialManager::TryInstance()) {
                    return overlay->GetOrNew<T>().IsDone();
                }
                return T{}.IsDone();
            }};
}

/// Every step a screen may start, by its class name.
const std::map<std::string, StepEntry>& Steps() {
    // Built on the first call and never changed afterwards, so the pointers that Find returns stay
    // valid.
    static const std::map<std::string, StepEntry> steps = {
        {"MainPlay", Entry<MainPlay>()},
        {"GuideBuyWeapon", Entry<GuideBuyWeapon>()},
        {"WeaponBuyClick", Entry<WeaponBuyClick>()},
        {"WeaponBuyBack", Entry<WeaponBuyBack>()},
        {"WeaponUpgradeClick", Entry<WeaponUpgradeClick>()},
        {"WeaponPartClick", Entry<WeaponPartClick>()},
        {"WeaponPartUpgradeClick", Entry<WeaponPartUpgradeClick>()},
        {"WeaponPartUpgradeBack", Entry<WeaponPartUpgradeBack>()},
        {"WeaponRecommendedDialog", Entry<WeaponRecommendedDialog>()},
        {"MissionStart1", Entry<MissionStart1>()},
        {"MissionStart2", Entry<MissionStart2>()},
        {"MissionStart3", Entry<MissionStart3>()},
        {"Mission1Zoom", Entry<Mission1Zoom>()},
        {"Mission2Zoom", Entry<Mission2Zoom>()},
        {"SkillEagleEye", Entry<SkillEagleEye>()},
        {"SkillExplodeBullet", Entry<SkillExplodeBullet>()},
        {"SkillUnlimitCart", Entry<SkillUnlimitCart>()},
    };
    return steps;
}

const StepEntry* Find(const std::string& step) {
    const auto& steps = Steps();
    const auto found = steps.find(step);
    if (found != steps.end()) return &found->second;
    Logger::E("no tutorial step " + step);
    return nullptr;
}

}  // namespace

void InstallTutorialHooks() {
    Screens::Services& services = Screens::GetServices();
    services.startTutorial = [](const std::string& step) {
        // StartTutorial returns at once while another step runs, so such a request is dropped, not
        // queued.
        if (const StepEntry* entry = Find(step)) entry->start(RoduzaTutorialManager::Instance());
    };
    services.isTutorialDone = [](const std::string& step) {
        const StepEntry* entry = Find(step);
        return entry && entry->isDone();
    };
    // The result of Find is used without a null test because "MainPlay" is a key in the table
    // above; the two strings must change together.
    RoduzaOrrinHandler::SetMainPlayDone([] { return Find("MainPlay")->isDone(); });
}
