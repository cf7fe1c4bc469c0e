#include "world/district/SceneMap.h"

#include "core/device/SysInfoManager.h"
#include "core/handler/Handler.h"
#include "engine/base/Text.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/providers/ResourcesProvider.h"
#include "platform/bundles/AssetBundleLoader.h"
#include "world/lightmaps/Lightmaps.h"

using namespace engine;

namespace {

/// Every piece of a comma-separated list, empty ones included.
std::vector<std::string> SplitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

constexpr const char* kBundleExtension = ".assetbundle";

std::string WithoutClone(std::string name) {
    for (std::size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
    return name;
}

}  // namespace

void SceneMap::Reflect(TypeBuilder<SceneMap>& type) {
    type.Base<Script>();
}

void SceneMapBlock::Reflect(TypeBuilder<SceneMapBlock>& type) {
    type.Base<Script>()
        .Field("publicPositionParent", &SceneMapBlock::publicPositionParent)
        .Field("publicPositions", &SceneMapBlock::publicPositions);
}

std::optional<Vec3> SceneMapBlock::GetPosition(const std::string& publicPositionName) const {
    for (const Ref<Transform>& point : publicPositions) {
        const Transform* t = point.TryGet();
        if (t && t->GetGameObject()->GetName() == publicPositionName) return t->GetPosition();
    }
    return std::nullopt;
}

void SceneMapDistrict::Reflect(TypeBuilder<SceneMapDistrict>& type) {
    type.Base<Script>().Field("missionBlocks", &SceneMapDistrict::missionBlocks);
    ReflectSingleton(type);
}

void SceneMapDistrict::Init() {
    Handler::Instance().StartCoroutineCustom(InitC());
}

Routine SceneMapDistrict::InitC() {
    // Switch off whatever the scene held below the district; the district itself stays on.
    GetGameObject()->SetActiveRecursively(false);
    GetGameObject()->SetActive(true);
    currentBlock = 0;
    const Action each = Action(this, &SceneMapDistrict::OnLoaded);
    if (missionBlocks.empty()) {
        targetBlock = 8;
        for (const char* name : {"b01", "b02", "b03", "b04", "c01_out", "c02_out", "c03_out", "c04_out"})
            InitBlock("SceneMap/", name, each);
        co_return;
    }
    const std::vector<std::string> pieces = SplitKeepingEmpty(missionBlocks, ',');
    targetBlock = int(pieces.size());
    // The files of the blocks that come from the game's own resources are read in the background meanwhile, so that
    // each request only makes its block.
    for (const std::string& piece : pieces) {
        const bool skipped = piece.find("c0") != std::string::npos && !SysInfoManager::IsSysLevelHighOrMid();
        if (!skipped && !AssetBundleLoader::Instance().GetAssetBundleData(piece))
            Resources::ReadAhead(typeid(GameObject), "SceneMap/" + piece);
    }
    for (const std::string& piece : pieces) {
        for (int i = 0; i < 5; ++i) co_yield WaitEndOfFrame{};
        InitBlock("SceneMap/", piece, each);
    }
}

void SceneMapDistrict::InitBlock(const std::string& path, const std::string& name, const Action& blockLoaded) {
    if (name.find("c0") != std::string::npos && !SysInfoManager::IsSysLevelHighOrMid()) {
        blockLoaded();
        return;
    }
    Ref<SceneMapDistrict> self(this);
    // Whatever arrives goes under the district by its block name; nothing still counts the block as in.
    const auto place = [self](GameObject* copy) {
        SceneMapDistrict* district = self.TryGet();
        if (!district || !copy) return;
        copy->SetName(WithoutClone(copy->GetName()));
        copy->GetTransform()->SetParent(district->GetGameObject()->GetTransform(), false);
    };
    // A block that a bundle of the registry holds comes from that bundle.
    if (const auto record = AssetBundleLoader::Instance().GetAssetBundleData(name)) {
        std::string bundle = record->assetBundleName;
        for (std::size_t at = bundle.find(kBundleExtension); at != std::string::npos;
             at = bundle.find(kBundleExtension))
            bundle.erase(at, std::string_view(kBundleExtension).size());
        ResourcesProvider::InstantiateAsync("r://" + bundle + "." + name, [place, blockLoaded](GameObject* copy) {
            place(copy);
            blockLoaded();
        });
        return;
    }
    StartRoutine(LoadAsyncC(path + name, [self, place](const GameObject* loaded) {
        SceneMapDistrict* district = self.TryGet();
        if (!district) return;
        if (loaded) place(SceneRuntime::Get().Instantiate(*loaded, district->GetGameObject()->GetTransform()));
        district->OnLoaded();
    }));
}

Routine SceneMapDistrict::LoadAsyncC(std::string path, std::function<void(const GameObject*)> callback) {
    // The load itself is immediate; it is answered a frame later, as a load that runs in the background would be.
    // A block that cannot be loaded is handed over as nothing, so that it counts as missing rather than
    // holding up the loading screen.
    std::shared_ptr<GameObject> loaded;
    try {
        loaded = Resources::Load<GameObject>(path);
    } catch (const std::exception&) {
        loaded = nullptr;
    }
    co_yield nullptr;
    callback(loaded.get());
}

void SceneMapDistrict::OnLoaded() {
    currentBlock += 1;
    if (currentBlock < targetBlock) {
        if (sSetProgress)
            sSetProgress(sPlayingProgress + sSceneProgress * (float(currentBlock) / float(targetBlock)), false);
        return;
    }
    sceneMapBlocks.clear();
    for (SceneMapBlock* block : GetGameObject()->GetComponentsInChildren<SceneMapBlock>())
        sceneMapBlocks.emplace_back(block);
    if (SysInfoManager::IsSysLevelHighOrMid()) {
        // Bind each material again to the library's shader of the same name; a name that finds none keeps its own.
        for (MeshRenderer* renderer : GetGameObject()->GetComponentsInChildren<MeshRenderer>()) {
            for (const auto& material : renderer->materials) {
                if (material && material->GetShader()) material->SetShader(std::string(material->GetShader()->Name()));
            }
        }
        LightmapManager::Instance().Reload();
    }
    RenderWorld::Get().CombineStatic(*GetGameObject());
    // What the last missions loaded and this one does not use (blocks, lightmaps, people's clothes, vehicles,
    // sounds) is let go, so that a long run holds only what its current mission needs.
    Resources::ReleaseUnused("");
    if (onLoaded) onLoaded();
}

Vec3 SceneMapDistrict::GetPosition(const std::string& publicPositionName) const {
    if (publicPositionName.empty()) return GetRandomPosition();
    if (const auto dot = publicPositionName.find('.'); dot != std::string::npos) {
        const std::string blockName = publicPositionName.substr(0, dot);
        std::string pointName = publicPositionName.substr(dot + 1);
        pointName = pointName.substr(0, pointName.find('.'));
        for (const Ref<SceneMapBlock>& ref : sceneMapBlocks) {
            const SceneMapBlock* block = ref.TryGet();
            if (!block || block->GetGameObject()->GetName() != blockName) continue;
            if (const auto found = block->GetPosition(pointName); found && found->y > -1000) return *found;
        }
    }
    for (const Ref<SceneMapBlock>& ref : sceneMapBlocks) {
        const SceneMapBlock* block = ref.TryGet();
        if (!block) continue;
        if (const auto found = block->GetPosition(publicPositionName); found && found->y > -1000) return *found;
    }
    return Vec3(0);
}

Vec3 SceneMapDistrict::GetRandomPosition() const {
    // With no block in, or a block without points, the answer is the origin rather than a failure.
    if (sceneMapBlocks.empty()) return Vec3(0);
    const SceneMapBlock* block = sceneMapBlocks[std::size_t(Random::Range(0, int(sceneMapBlocks.size())))].TryGet();
    if (!block || block->publicPositions.empty()) return Vec3(0);
    const Transform* point =
        block->publicPositions[std::size_t(Random::Range(0, int(block->publicPositions.size())))].TryGet();
    return point ? point->GetPosition() : Vec3(0);
}
