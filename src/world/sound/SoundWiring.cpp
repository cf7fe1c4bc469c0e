/*
 * Connects the sound requests of the player, the mission and the screens to the sound manager, and
 * creates that manager from its template. The hooks are lambdas that capture nothing and ask for
 * the current manager on each call, so wiring and creating can happen in either order and a
 * replaced manager needs no rewiring.
 */
#include "world/sound/SoundWiring.h"

#include "core/Logger.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/player/PlayerServices.h"
#include "missions/MissionServices.h"
#include "screens/bases/Screens.h"
#include "world/sound/SoundManager.h"

namespace {

constexpr const char* kTemplate = "_SoundManager";

}  // namespace

void WireSoundServices() {
    PlayerServices& player = PlayerServices::Get();
    player.playSound = [](const std::string& name, bool restart) {
        if (SoundManager* sounds = SoundManager::TryInstance()) sounds->PlayEffect(name, restart);
    };
    player.stopSound = [](const std::string& name) {
        if (SoundManager* sounds = SoundManager::TryInstance()) sounds->StopEffect(name);
    };
    player.setSourceVolume = [](const std::string& name, float volume) {
        const SoundManager* sounds = SoundManager::TryInstance();
        // The volume is set on the source directly, so a name without a source is skipped just
        // like a missing manager.
        if (engine::AudioSource* source = sounds ? sounds->GetAudioSource(name) : nullptr) source->SetVolume(volume);
    };
    // The mission's loops sound whatever the music switch says: the mission asks the effects switch itself.
    MissionServices& mission = MissionServices::Get();
    mission.playLoop = [](const std::string& name) {
        // The qualified call runs the base class's PlayMusic even where SoundManager overrides it.
        if (SoundManager* sounds = SoundManager::TryInstance()) sounds->AbsSoundManager::PlayMusic(name);
    };
    mission.stopLoop = [](const std::string& name) {
        if (SoundManager* sounds = SoundManager::TryInstance()) sounds->StopMusic(name);
    };
    mission.loopPlaying = [](const std::string& name) {
        SoundManager* sounds = SoundManager::TryInstance();
        // With no manager the answer is false, the same as for a loop that is not playing.
        return sounds && sounds->IsPlaying(name);
    };
    Screens::GetServices().playEffect = [](const std::string& name) {
        if (SoundManager* sounds = SoundManager::TryInstance()) sounds->PlayEffect(name, false);
    };
}

void EnsureSoundManager() {
    // Makes repeated calls harmless: while a manager is there, no second one is instantiated.
    if (SoundManager::TryInstance()) return;
    const auto prefab = engine::Resources::Load<engine::GameObject>(kTemplate);
    if (!prefab) {
        Logger::E(std::string("the sound manager's template ") + kTemplate + " is missing: the game plays no sound");
        return;
    }
    engine::GameObject* manager = engine::SceneRuntime::Get().Instantiate(*prefab);
    manager->SetName(kTemplate);
}
