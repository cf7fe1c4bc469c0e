#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
}  // namespace engine

/// Merges a dressed person's skinned parts into one skinned mesh with one material, whose texture is an
/// atlas of the parts' textures, so that the person draws in one call.
class CombineSkinnedMesh : public engine::Script {
public:
    engine::Ref<engine::Transform> srcTrans;
    engine::Ref<engine::Transform> dstTrans;
    int atlasWidth = 512;
    int atlasHeight = 512;
    bool mimap = false;

    static void Reflect(engine::TypeBuilder<CombineSkinnedMesh>& type);
    void OnCreate() override;
    engine::Transform* Combine();
    engine::Transform* Combine(engine::Transform& src, engine::Transform& dst);
};
