#pragma once

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T>
class TypeBuilder;
class Mesh;
class Material;
class Transform;
struct DrawItem;

/// Draws a mesh at its object's transform, submesh `i` with material `i` (the last material for any
/// further submeshes). Materials are shared: `GetMaterial` gives this renderer a copy of its own first.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;
    /// Into the lightmap table of the render settings; -1 for none.
    int lightmapIndex = -1;
    /// Applied to the mesh's lightmap coordinates: (scale x, scale y, offset x, offset y).
    Vec4 lightmapScaleOffset{1, 1, 0, 0};
    /// Drawn instead of the mesh where the renderer covers less than `coarseBelow` of the view's height.
    std::shared_ptr<Mesh> coarseMesh;
    float coarseBelow = 0;
    /// Drawn instead of the mesh where the renderer covers less than `middleBelow` but not less than `coarseBelow`.
    std::shared_ptr<Mesh> middleMesh;
    float middleBelow = 0;

    static void Reflect(TypeBuilder<MeshRenderer>& type);

    /// The first material, shared with whatever else uses it.
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The first material as this renderer's own copy, made on first use; changes show on it alone.
    std::shared_ptr<Material> GetMaterial();
    /// World-space bounds of what it draws.
    virtual Bounds GetBounds() const;

    void OnActivated() override;
    void OnDeactivated() override;

protected:
    friend class RenderWorld;
    /// Adds one draw per submesh that has a material.
    virtual void Submit(std::vector<DrawItem>& items) const;

private:
    std::shared_ptr<Material> ownMaterial;
    /// Drawn by a static batch instead.
    bool staticBatched = false;
};

/// A mesh bent by bones: each joint of the mesh follows one transform of `bones`, usually objects of
/// the same model. The mesh's bind poses say where each joint stood when the skin was made.
class SkinnedMeshRenderer final : public MeshRenderer {
public:
    std::vector<Ref<Transform>> bones;

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& type);

    Bounds GetBounds() const override;
    /// Each joint's matrix from the mesh's bind pose to its pose now, in the renderer's own space.
    const std::vector<Mat4>& SkinningMatrices() const;

protected:
    void Submit(std::vector<DrawItem>& items) const override;

private:
    mutable std::vector<Mat4> skinning;
};

}  // namespace engine
