#include "world/RegisterWorldTypes.h"

#include "engine/scene/TypeBuilder.h"
#include "world/district/SceneMap.h"
#include "world/lightmaps/Lightmaps.h"
#include "world/panoramas/Panoramas.h"
#include "world/switches/Switches.h"

void RegisterWorldTypes() {
    engine::RegisterType<LightmapManager>("LightmapManager");
    engine::RegisterType<LightmapItem>("LightmapItem");
    engine::RegisterType<LightmapLights>("LightmapLights");
    engine::RegisterType<LightmapUnit>("LightmapUnit");
    engine::RegisterType<SceneMap>("SceneMap");
    engine::RegisterType<GameObjectActive>("GameObjectActive");
    engine::RegisterType<GameObjectSwitcher>("GameObjectSwitcher");
    engine::RegisterType<GameObjectRotater>("GameObjectRotater");
    engine::RegisterType<RandomEnable>("RandomEnable");
    engine::RegisterType<RandomForce>("RandomForce");
    engine::RegisterType<PanoramicGo>("PanoramicGo");
    engine::RegisterType<SceneMapBlock>("SceneMapBlock");
    engine::RegisterType<SceneMapDistrict>("SceneMapDistrict");
}
