#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
}  // namespace engine

/// Marks an object that never moves, so that `CombineMeshesAndTextures` may merge it with the others.
class StaticObject : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<StaticObject>& type);
};

/// Puts the textures of a set of objects into one grid atlas when it starts, gives them all one material
/// over it, and merges those marked `StaticObject` into one mesh on its own object.
class CombineMeshesAndTextures : public engine::Script {
public:
    std::vector<engine::Ref<engine::GameObject>> objectsToCombine;
    bool useMipMaps = true;

    static void Reflect(engine::TypeBuilder<CombineMeshesAndTextures>& type);
    void OnStart() override;
    void Combine();
    /// Cells a side: 1 for one texture, 2 for up to 4, 4 for up to 16, 8 for up to 64, and 0 beyond.
    static int GetTextureSize(const std::vector<engine::Ref<engine::GameObject>>& objects);
};

/// One piece of a dynamic combine: a submesh of a mesh, placed by a matrix.
struct CombineInstance {
    std::shared_ptr<engine::Mesh> mesh;
    int subMeshIndex = 0;
    engine::Mat4 transform{1};
};

/// Joins a list of pieces into the mesh of one renderer on demand.
class DynamicMeshCombine : public engine::Script {
public:
    std::vector<CombineInstance> combineInstances;
    engine::Ref<engine::MeshRenderer> combinedMeshFilter;

    static void Reflect(engine::TypeBuilder<DynamicMeshCombine>& type);
    void OnCreate() override;
    /// Kept for callers; the list is edited directly.
    void Add(engine::MeshRenderer*) {}
    void Remove(engine::MeshRenderer*) {}
    /// Rebuilds the renderer's mesh from the pieces, in world space.
    void Combine();
};

/// Gives a skinned mesh a second set of coordinates that are its vertices' own x and y, for shaders that
/// paint by place rather than by texture.
class Uv2ToWorld : public engine::Script {
public:
    engine::Ref<engine::SkinnedMeshRenderer> smr;

    static void Reflect(engine::TypeBuilder<Uv2ToWorld>& type);
    void OnStart() override;
};
