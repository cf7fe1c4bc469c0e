// Hands the people and cars the running game's services: the district's map points, the mission's spawned
// population and its loss, pooled effects, the player's sounds, view, hands and skills. Each hook looks its
// service up when called, so it answers nothing while that service is absent (a test, a bare scene).
#include <map>

#include "core/Logger.h"
#include "core/pools/GameObjectRecycle.h"
#include "data/records/SpawnInfo.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/npc/NpcServices.h"
#include "gameplay/npc/RegisterNpcTypes.h"
#include "gameplay/player/AbsGun.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "gameplay/player/Skills.h"
#include "missions/GameManager.h"
#include "missions/SpawnManager.h"
#include "world/district/SceneMap.h"
#include "world/effects/EffectManager.h"

void WireNpcServices() {
    NpcServices& services = NpcServices::Get();
    services.getPosition = [](const std::string& name) {
        const SceneMapDistrict* district = SceneMapDistrict::TryInstance();
        return district ? district->GetPosition(name) : engine::Vec3(0);
    };
    services.getEnemy = [](AbsItem::Group group) -> AbsItem* {
        const SpawnManager* spawner = SpawnManager::TryInstance();
        return spawner ? spawner->GetEnemy(group) : nullptr;
    };
    services.playEffect = [](const std::string& name, engine::Vec3 position, engine::Vec3 euler,
                             engine::Transform* parent, float seconds) {
        if (EffectManager* effects = EffectManager::TryInstance())
            effects->Play(name, position, euler, parent, seconds);
    };
    // The pooled copies out on loan, by their objects.
    static std::map<engine::GameObject*, std::shared_ptr<GameObjectRecycle::GoRecycleItem>> lent;
    services.getEffect = [](const std::string& name) -> engine::GameObject* {
        const EffectManager* effects = EffectManager::TryInstance();
        auto item = effects ? effects->GetEffect(name) : nullptr;
        if (!item || !item->go) return nullptr;
        engine::GameObject* copy = item->go.Get();
        lent[copy] = std::move(item);
        return copy;
    };
    services.releaseEffect = [](engine::GameObject* copy) {
        const auto found = lent.find(copy);
        if (found == lent.end()) return;
        found->second->Release();
        lent.erase(found);
    };
    services.playSound = [](const std::string& name) { PlayerServices::Get().PlaySound(name, false); };
    services.onLose = [](const std::string& key) {
        if (GameManager* game = GameManager::TryInstance()) game->OnLose(key, {});
    };
    services.lookAt = [](engine::Vec3 position) {
        if (InputPlayerController* player = InputPlayerController::Current()) player->LookAt(position);
    };
    services.hidePlayerWeapon = [] {
        InputPlayerController* player = InputPlayerController::Current();
        if (!player) return;
        player->HideHands();
        if (AbsGun* gun = player->gun.TryGet()) gun->Hide();
    };
    // The eagle eye marks the targets already standing; those who initialise later ask `eagleEyeUsed`.
    PlayerServices::Get().highlightTargets = [](const std::string& shader) {
        const SpawnManager* spawner = SpawnManager::TryInstance();
        if (!spawner) return;
        for (const auto& item : spawner->spawnItems) {
            try {
                auto* man = dynamic_cast<AbsManController*>(item.TryGet());
                if (man && man->inited && man->spawnInfo && man->spawnInfo->tag == SpawnInfo::TAG_TARGET) {
                    man->Highlight(shader);
                }
            } catch (const std::exception& error) {
                Logger::E(std::string("Eagle eye: ") + error.what());
            }
        }
    };
    services.eagleEyeUsed = [] {
        const InputPlayerController* player = InputPlayerController::Current();
        const auto skill = player ? player->GetSkill<EagleEyeSkill>() : nullptr;
        return skill && skill->IsUsed();
    };
}
