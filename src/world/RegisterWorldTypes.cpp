/*
 * Enters the world module's components and one enum into the engine's type registry under string
 * names, and teaches the resource system to answer a request for a TextureBase with a PNG. It
 * keeps no state of its own: everything it does lands in the engine's registry and loader tables.
 * It therefore has to run before other code looks these types up by name or asks for a lightmap
 * through the base texture type.
 */
#include "world/RegisterWorldTypes.h"

#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeBuilder.h"
#include "world/builder/WorldBuilder.h"
#include "world/combine/CombineSkinnedMesh.h"
#include "world/combine/MeshCombiners.h"
#include "world/combine/TextureTools.h"
#include "world/district/SceneMap.h"
#include "world/effects/EffectManager.h"
#include "world/lightmaps/Lightmaps.h"
#include "world/panoramas/Panoramas.h"
#include "world/particles/ParticleHelpers.h"
#include "world/sound/SoundManager.h"
#include "world/sound/SoundOperator.h"
#include "world/switches/MaterialSwitches.h"
#include "world/switches/Switches.h"

void RegisterWorldTypes() {
    // Baked lightmaps are named as plain textures by the blocks' lightmap records; they load as the same
    // shared pictures that materials use.
    engine::Resources::AddLoader<engine::TextureBase>(
        {".png"}, [](const std::filesystem::path&, const std::string& path) {
            // The request is passed on under the Texture type with the same path string, so the
            // picture is not decoded here. The inner cast returns to the type that was asked for
            // and the outer one then goes up to its base; both results share ownership with the
            // loaded texture.
            return std::static_pointer_cast<engine::TextureBase>(std::static_pointer_cast<engine::Texture>(
                engine::Resources::LoadOrThrow(typeid(engine::Texture), path)));
        });
    // The string is the registered name and is independent of the C++ identifier, so renaming a
    // class leaves its entry here unchanged until the string is edited too.
    engine::RegisterType<LightmapManager>("LightmapManager");
    engine::RegisterType<LightmapItem>("LightmapItem");
    engine::RegisterType<LightmapLights>("LightmapLights");
    engine::RegisterType<LightmapUnit>("LightmapUnit");
    engine::RegisterType<SceneMap>("SceneMap");
    engine::RegisterType<CombineSkinnedMesh>("CombineSkinnedMesh");
    engine::RegisterType<StaticObject>("StaticObject");
    engine::RegisterType<CombineMeshesAndTextures>("CombineMeshesAndTextures");
    engine::RegisterType<DynamicMeshCombine>("DynamicMeshCombine");
    engine::RegisterType<Uv2ToWorld>("Uv2ToWorld");
    engine::RegisterType<TextureCombiner>("TextureCombiner");
    // AbsWBItem has a pure virtual OnBuild and cannot be created itself, but WBItem and
    // WorldBuilder name it as their base in Reflect. The builder items are listed base first.
    engine::RegisterType<AbsWBItem>("AbsWBItem");
    engine::RegisterType<WBItem>("WBItem");
    engine::RegisterType<WorldBuilder>("WorldBuilder");
    engine::RegisterType<SingleWBItem>("SingleWBItem");
    engine::RegisterType<TileWBItem>("TileWBItem");
    engine::RegisterType<WallWBItem>("WallWBItem");
    engine::RegisterType<BuildingWBItem>("BuildingWBItem");
    engine::RegisterType<EffectManager>("EffectManager");
    engine::RegisterType<GameObjectActive>("GameObjectActive");
    engine::RegisterType<GameObjectSwitcher>("GameObjectSwitcher");
    engine::RegisterType<GameObjectRotater>("GameObjectRotater");
    engine::RegisterType<RandomEnable>("RandomEnable");
    engine::RegisterType<RandomForce>("RandomForce");
    engine::RegisterType<PanoramicGo>("PanoramicGo");
    engine::RegisterType<PanoramicUv>("PanoramicUv");
    engine::RegisterType<BannerControl>("BannerControl");
    engine::RegisterType<ParticleRenderQueue>("ParticleRenderQueue");
    engine::RegisterType<ParticleUpdater>("ParticleUpdater");
    engine::RegisterType<ParticleRandomDelay>("ParticleRandomDelay");
    engine::RegisterType<MaterialLoader>("MaterialLoader");
    engine::RegisterType<MaterialSwitcher>("MaterialSwitcher");
    engine::RegisterType<MaterialSequence>("MaterialSequence");
    engine::RegisterType<MaterialOffset>("MaterialOffset");
    engine::RegisterType<SceneMapBlock>("SceneMapBlock");
    engine::RegisterType<SceneMapDistrict>("SceneMapDistrict");
    engine::RegisterType<SoundManager>("SoundManager");
    // The enum is nested in SoundOperator, hence the dotted name. Each enumerator is paired with
    // its text by hand, so a new operator value needs its own line here.
    engine::TypeBuilder<SoundOperator::OperatorType>(
        engine::RegisterType<SoundOperator::OperatorType>("SoundOperator.OperatorType"))
        .Enumerator("Playing", SoundOperator::OperatorType::Playing)
        .Enumerator("Stop", SoundOperator::OperatorType::Stop)
        .Enumerator("Pause", SoundOperator::OperatorType::Pause)
        .Enumerator("Continue", SoundOperator::OperatorType::Continue);
    engine::RegisterType<SoundOperator>("SoundOperator");
    engine::RegisterType<UISoundHandler>("UISoundHandler");
}
