/*
 * Acts on the device tier while scene objects are being created: the object loader places its copy
 * under itself, and the warm-up script runs through one of two material lists. The `Reflect`
 * functions register the fields under their names.
 */
#include "core/device/TierLoaders.h"

#include "engine/render/Material.h"
#include "engine/scene/TypeBuilder.h"

void GameObjectLoader::OnCreate() {
    // A plain load of a template is no scene object to place: only copies are placed under the loader.
    AbsObjectLoader::OnCreate();
    // Empty after a plain load, for an empty path, or when the base caught and logged a failure.
    engine::GameObject* copy = instance.TryGet();
    if (!copy) return;
    engine::Transform* transform = copy->GetTransform();
    transform->SetParent(GetGameObject()->GetTransform(), false);
    // Position and angles are relative to the parent, so they are set after the copy has been
    // attached.
    transform->SetLocalPosition({0, 0, 0});
    transform->SetLocalEulerAngles({0, 0, 0});
    if (!isEnabledAfterLoading) copy->SetActiveRecursively(false);
}

void GameObjectLoader::Reflect(engine::TypeBuilder<GameObjectLoader>& type) {
    // The first four fields are inherited, so their member pointers belong to the base template's
    // class; the explicit type arguments are there for them. `isEnabledAfterLoading` is declared
    // in this class and needs none.
    type.Base<engine::Script>()
        .Field<bool>("instantiateOne", &GameObjectLoader::instantiateOne)
        .Field<std::string>("pathHigh", &GameObjectLoader::pathHigh)
        .Field<std::string>("pathMid", &GameObjectLoader::pathMid)
        .Field<std::string>("pathLow", &GameObjectLoader::pathLow)
        .Field("isEnabledAfterLoading", &GameObjectLoader::isEnabledAfterLoading);
}

void ShaderWarmUp::OnCreate() {
    for (const std::string& path : SysInfoManager::IsSysLevelHigh() ? pathsHigh : pathsLow) {
        ResManager::Instantiate<engine::Material>(path);
    }
}

void ShaderWarmUp::Reflect(engine::TypeBuilder<ShaderWarmUp>& type) {
    type.Base<engine::Script>().Field("pathsHigh", &ShaderWarmUp::pathsHigh).Field("pathsLow", &ShaderWarmUp::pathsLow);
}

void ShaderLoader::Reflect(engine::TypeBuilder<ShaderLoader>& type) {
    type.Base<engine::Script>()
        .Field("nameHigh", &ShaderLoader::nameHigh)
        .Field("nameMid", &ShaderLoader::nameMid)
        .Field("nameLow", &ShaderLoader::nameLow);
}
