#include "missions/MissionWorld.h"

#include "core/Logger.h"
#include "core/R.h"
#include "core/reflection/ClassHelper.h"
#include "core/res/ResManager.h"
#include "data/records/Records.h"
#include "data/records/SpawnInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "gameplay/npc/AbsManController.h"
#include "gameplay/player/Wanted.h"
#include "missions/MissionServices.h"
#include "missions/SpawnManager.h"
#include "ui/manager/WidgetManager.h"
#include "world/district/SceneMap.h"

namespace {

constexpr const char* kEffects = "_EffectManager";
constexpr const char* kWantedRig = "items/WantedCamera_Light";
constexpr const char* kWantedPose = "npc_M_pose_01";
constexpr float kWantedPoseFade = 0.3f;

/// The photo rig with a posed copy of the wanted row's person standing in front of its camera, hidden from every
/// other camera. Returns what takes the photo out, or none when the rig or the person cannot be made.
std::function<void()> PrepareWanted(const std::shared_ptr<SpawnInfo>& row) {
    if (!row) return nullptr;
    Wanted* wanted = ResManager::InstantiateComponent<Wanted>(kWantedRig);
    if (!wanted) return nullptr;
    const int layer = engine::Layers::FromName(R::Layer::Wanted);
    // A copy of the row, so that the posed person shares nothing the mission may change on the real one.
    const std::shared_ptr<SpawnInfo> copy = ClassHelper::DeepClone(*row);
    AbsManController* person = nullptr;
    try {
        person = ResManager::InstantiateComponent<AbsManController>(copy->path);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
    if (!person) {
        engine::SceneRuntime::Get().Destroy(wanted->GetGameObject());
        return nullptr;
    }
    person->spawnInfo = copy;
    engine::GameObject* object = person->GetGameObject();
    object->SetName("_wanted_" + copy->ID);
    object->SetLayer(layer);
    object->GetTransform()->SetParent(wanted->GetTransform(), false);
    object->GetTransform()->SetLocalPosition(engine::Vec3(0));
    object->GetTransform()->SetLocalEulerAngles(engine::Vec3(0));
    person->WakeUp();
    person->CrossFade(kWantedPose, kWantedPoseFade);
    person->SetEnabled(false);
    const engine::Ref<Wanted> rig(wanted);
    const engine::Ref<engine::GameObject> posed(object);
    return [rig, posed, layer] {
        // The dressed pieces came after the copy was made: the whole person goes on the photo's layer now.
        if (engine::GameObject* shown = posed.TryGet()) shown->SetLayerRecursively(layer);
        if (Wanted* photo = rig.TryGet()) photo->Show();
    };
}

}  // namespace

void WireMissionWorld() {
    // A head or a limb is an item of its own under its person; the spawner counts the person.
    SpawnManager::sTargetOf = [](AbsItem* item) -> AbsItem* {
        if (auto* part = dynamic_cast<WrapperManController*>(item)) return part->targetItem.TryGet();
        return item;
    };
    MissionServices& services = MissionServices::Get();
    services.loadDistrict = [](const std::shared_ptr<MissionInfo>& mission, const std::function<void()>& onLoaded) {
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
    services.prepareWanted = PrepareWanted;
}
