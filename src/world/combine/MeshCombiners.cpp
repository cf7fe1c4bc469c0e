/*
 * Rebuilds meshes and their texture coordinates when a script starts or a caller asks.
 * CombineMeshesAndTextures copies main textures into the cells of an atlas, shifts each mesh's
 * coordinates to its cell, then merges the static objects. DynamicMeshCombine joins a list that
 * its callers edit, and Uv2ToWorld derives a second coordinate set from positions. They give a
 * renderer a new mesh instead of editing the one it has, since other renderers may hold that one.
 */
#include "world/combine/MeshCombiners.h"

#include <algorithm>
#include <map>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

namespace {

MeshRenderer* RendererOf(const Ref<GameObject>& object) {
    GameObject* live = object.TryGet();
    return live ? live->GetComponent<MeshRenderer>() : nullptr;
}

std::shared_ptr<Texture> MainTexture(const MeshRenderer* renderer) {
    const std::shared_ptr<Material> material = renderer ? renderer->GetSharedMaterial() : nullptr;
    return material ? std::dynamic_pointer_cast<Texture>(material->GetTexture("_MainTex")) : nullptr;
}

}  // namespace

void StaticObject::Reflect(TypeBuilder<StaticObject>& type) {
    type.Base<Component>();
}

void CombineMeshesAndTextures::Reflect(TypeBuilder<CombineMeshesAndTextures>& type) {
    type.Base<Script>()
        .Field("objectsToCombine", &CombineMeshesAndTextures::objectsToCombine)
        .Field("useMipMaps", &CombineMeshesAndTextures::useMipMaps);
}

void CombineMeshesAndTextures::OnStart() {
    Combine();
}

int CombineMeshesAndTextures::GetTextureSize(const std::vector<Ref<GameObject>>& objects) {
    std::vector<const Texture*> distinct;
    for (const Ref<GameObject>& object : objects) {
        const std::shared_ptr<Texture> texture = MainTexture(RendererOf(object));
        // Textures are told apart by pointer, and objects without one share a single null entry
        // that counts too. Four textures and one bare object make n = 5 and a grid of 4; the four
        // textures alone give 2.
        if (std::find(distinct.begin(), distinct.end(), texture.get()) == distinct.end())
            distinct.push_back(texture.get());
    }
    const std::size_t n = distinct.size();
    if (n == 1) return 1;
    if (n < 5) return 2;
    if (n < 17) return 4;
    if (n <= 64) return 8;
    return 0;
}

void CombineMeshesAndTextures::Combine() {
    if (objectsToCombine.size() < 2) return;
    const MeshRenderer* first = RendererOf(objectsToCombine[0]);
    const std::shared_ptr<Texture> firstTexture = MainTexture(first);
    const int grid = GetTextureSize(objectsToCombine);
    // More than 64 textures do not fit the grid; nothing is combined then.
    if (!firstTexture || grid == 0) return;
    // The first object's texture sets the cell size for all: a width of 256 and a grid of 4 make
    // an atlas 1024 pixels a side.
    const int block = firstTexture->Width();

    auto atlas = std::make_shared<Texture>(block * grid, block * grid);
    atlas->SetMipmaps(useMipMaps);
    std::map<const Texture*, int> cells;
    for (const Ref<GameObject>& object : objectsToCombine) {
        const std::shared_ptr<Texture> texture = MainTexture(RendererOf(object));
        if (!texture || cells.contains(texture.get())) continue;
        // Cells are numbered as textures are first met, row by row: in a grid of 4, cell 6 is
        // column 2, row 1. The first object's texture is therefore cell 0.
        const int cell = int(cells.size());
        cells[texture.get()] = cell;
        atlas->SetPixels((cell % grid) * block, (cell / grid) * block, texture->GetPixels(0, 0, block, block));
    }
    // A non-null firstTexture proves that first and its material exist, so neither is tested here.
    auto material = first->GetSharedMaterial()->Clone();
    material->SetTexture("_MainTex", atlas);

    std::vector<MeshRenderer*> statics;
    for (const Ref<GameObject>& object : objectsToCombine) {
        MeshRenderer* renderer = RendererOf(object);
        if (!renderer || !renderer->mesh) continue;
        const std::shared_ptr<Texture> texture = MainTexture(renderer);
        // An object without a texture falls back to cell 0.
        const int cell = texture && cells.contains(texture.get()) ? cells[texture.get()] : 0;
        const Vec2 corner(float(cell % grid) / float(grid), float(cell / grid) / float(grid));
        // Without a copy, two objects sharing a mesh would shrink its coordinates twice. In a grid
        // of 4, cell 6 has corner (0.5, 0.25), so (1, 1) becomes (0.75, 0.5).
        auto own = std::make_shared<Mesh>(*renderer->mesh);
        std::vector<Vec2> uvs = own->Uv0();
        for (Vec2& uv : uvs) uv = uv / float(grid) + corner;
        own->SetUv0(std::move(uvs));
        renderer->mesh = own;
        renderer->SetSharedMaterial(material);
        if (object->GetComponent<StaticObject>()) statics.push_back(renderer);
    }

    if (statics.size() < 2) return;
    std::vector<Mesh::Part> parts;
    for (const MeshRenderer* renderer : statics) {
        for (int submesh = 0; submesh < renderer->mesh->SubmeshCount(); ++submesh)
            parts.push_back({renderer->mesh.get(), submesh, renderer->GetTransform()->LocalToWorld()});
    }
    auto merged = GetGameObject()->AddComponent<MeshRenderer>();
    merged->mesh = std::make_shared<Mesh>(Mesh::Combine(parts, true, true));
    merged->materials = {material};
    // The parts hold bare pointers to meshes these renderers own, so the originals let go only
    // after the merge has read them.
    for (MeshRenderer* renderer : statics) {
        renderer->mesh = nullptr;
        renderer->materials.clear();
        renderer->SetEnabled(false);
    }
}

void DynamicMeshCombine::Reflect(TypeBuilder<DynamicMeshCombine>& type) {
    type.Base<Script>().Field("combinedMeshFilter", &DynamicMeshCombine::combinedMeshFilter);
}

void DynamicMeshCombine::OnCreate() {
    combineInstances.clear();
    MeshRenderer* renderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (!renderer) {
        renderer = GetGameObject()->AddComponent<MeshRenderer>();
        renderer->mesh = std::make_shared<Mesh>();
    }
    combinedMeshFilter = Ref<MeshRenderer>(renderer);
}

// Starts from the whole list each time, so a piece taken out of it is gone after the next call.
// Pieces without a mesh are skipped.
void DynamicMeshCombine::Combine() {
    MeshRenderer* renderer = combinedMeshFilter.TryGet();
    if (!renderer) return;
    std::vector<Mesh::Part> parts;
    for (const CombineInstance& instance : combineInstances) {
        if (instance.mesh) parts.push_back({instance.mesh.get(), instance.subMeshIndex, instance.transform});
    }
    renderer->mesh = std::make_shared<Mesh>(Mesh::Combine(parts, false, true));
}

void Uv2ToWorld::Reflect(TypeBuilder<Uv2ToWorld>& type) {
    type.Base<Script>().Field("smr", &Uv2ToWorld::smr);
}

void Uv2ToWorld::OnStart() {
    SkinnedMeshRenderer* renderer = smr.TryGet();
    if (!renderer || !renderer->mesh) return;
    auto copy = std::make_shared<Mesh>(*renderer->mesh);
    std::vector<Vec2> uv2;
    const std::vector<Vec3>& positions = copy->Positions();
    // Stops at the shorter list, so a mesh without first coordinates gets an empty second set.
    for (std::size_t i = 0; i < copy->Uv0().size() && i < positions.size(); ++i)
        uv2.emplace_back(positions[i].x, positions[i].y);
    copy->SetUv1(std::move(uv2));
    renderer->mesh = copy;
}
