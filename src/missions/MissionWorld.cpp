#include "missions/MissionWorld.h"

#include "data/records/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/npc/AbsManController.h"
#include "missions/MissionServices.h"
#include "missions/SpawnManager.h"
#include "ui/manager/WidgetManager.h"
#include "world/district/SceneMap.h"

namespace {

constexpr const char* kEffects = "_EffectManager";

}  // namespace

void WireMissionWorld() {
    // A head or a limb is an item of its own under its person; the spawner counts the person.
    SpawnManager::sTargetOf = [](AbsItem* item) -> AbsItem* {
        if (auto* part = dynamic_cast<WrapperManController*>(item)) return part->targetItem.TryGet();
        return item;
    };
    MissionServices& services = MissionServices::Get();
    services.loadDistrict = [](const std::shared_ptr<MissionInfo>& mission, std::function<void()> onLoaded) {
        if (!mission) {
            onLoaded();
            return;
        }
        // The mission's pooled effects stand beside its blocks.
        if (!engine::SceneRuntime::Get().Find(kEffects)) {
            if (auto effects = engine::Resources::Load<engine::GameObject>(kEffects)) {
                engine::SceneRuntime::Get().Instantiate(*effects)->SetName(kEffects);
            }
        }
        SceneMapDistrict* district = &SceneMapDistrict::Instance();
        district->missionBlocks = mission->mission_blocks;
        district->onLoaded = SceneMapDistrict::Action([onLoaded] { onLoaded(); });
        SceneMapDistrict::sSetProgress = [](float progress, bool max) {
            if (WidgetManager* ui = WidgetManager::TryInstance()) ui->SetProgress(progress, max);
        };
        district->Init();
    };
}
