/*
 * Maps six sound actions onto SoundManager calls. RegisterActions wraps each call in a small
 * function, and a single SoundAction class runs it, either with the name from the first slot or
 * with no arguments. The manager is fetched through Instance at each call, not kept.
 */
#include "framework/providers/SoundProvider.h"

#include <functional>
#include <string>

#include "core/messages/SwitchType.h"
#include "world/sound/SoundManager.h"

namespace {

class AbsSoundAction {
public:
    explicit AbsSoundAction(SoundProvider& provider) : provider(provider) {}
    SoundProvider& provider;
};

/// One action over the manager: by the name in the first slot, or with no arguments.
class SoundAction : public IAction_Void_0, AbsSoundAction {
public:
    using ByName = std::function<void(SoundManager&, const std::string&)>;
    using Whole = std::function<void(SoundManager&)>;

    // Each constructor fills one of the two functions and leaves the other empty, and Act picks
    // its branch by whether `whole` is set; the function given must therefore not be empty.
    SoundAction(SoundProvider& provider, ByName byName) : AbsSoundAction(provider), byName(std::move(byName)) {}
    SoundAction(SoundProvider& provider, Whole whole) : AbsSoundAction(provider), whole(std::move(whole)) {}

    void Act(const Args& data) override {
        if (whole) {
            whole(SoundManager::Instance());
            return;
        }
        SwitchType<engine::Value>(data).Case(
            [this](const std::string& name) { byName(SoundManager::Instance(), name); });
    }

private:
    ByName byName;
    Whole whole;
};

}  // namespace

void SoundProvider::RegisterActions() {
    // The parameter type turns the lambda into a ByName before make_shared sees it, which selects
    // the constructor for named calls; `whole` does the same for the other one.
    const auto byName = [this](const char* key, SoundAction::ByName action) {
        RegisterAction(key, std::make_shared<SoundAction>(*this, std::move(action)));
    };
    const auto whole = [this](const char* key, SoundAction::Whole action) {
        RegisterAction(key, std::make_shared<SoundAction>(*this, std::move(action)));
    };
    byName(ACTION_SOUND_PLAY_MUSIC, [](SoundManager& sounds, const std::string& name) { sounds.PlayMusic(name); });
    byName(ACTION_SOUND_STOP_MUSIC, [](SoundManager& sounds, const std::string& name) { sounds.StopMusic(name); });
    byName(ACTION_SOUND_PLAY_EFFECT,
           [](SoundManager& sounds, const std::string& name) { sounds.PlayEffect(name, false); });
    byName(ACTION_SOUND_STOP_EFFECT, [](SoundManager& sounds, const std::string& name) { sounds.StopEffect(name); });
    whole(ACTION_SOUND_STOP_ALL_MUSIC, [](SoundManager& sounds) { sounds.StopAllMusic(); });
    whole(ACTION_SOUND_STOP_ALL_EFFECT, [](SoundManager& sounds) { sounds.StopAllEffect(); });
}
