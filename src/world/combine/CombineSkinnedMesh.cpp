#include "world/combine/CombineSkinnedMesh.h"

#include <algorithm>
#include <optional>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

namespace {

/// The far copy keeps about this share of the triangles, and moves the surface by no more than this (metres):
/// a person who covers a seventh of the view's height has pixels of under 2 cm.
constexpr float kCoarseKeep = 0.2f;
constexpr float kCoarseTolerance = 0.03f;
/// The far copy draws while the person covers less than this much of the view's height.
constexpr float kCoarseBelow = 0.15f;
/// Nearer, the middle copy moves the surface by no more than this, and draws while the person covers less than
/// this much of the view's height, where a pixel is some 7 mm: it drops the two fifths of the triangles that lie
/// nearly flat on their neighbours (a sleeve, a cheek), and nobody can tell.
constexpr float kMiddleTolerance = 0.004f;
constexpr float kMiddleBelow = 0.4f;

}  // namespace

void CombineSkinnedMesh::Reflect(TypeBuilder<CombineSkinnedMesh>& type) {
    type.Base<Script>()
        .Field("srcTrans", &CombineSkinnedMesh::srcTrans)
        .Field("dstTrans", &CombineSkinnedMesh::dstTrans)
        .Field("atlasWidth", &CombineSkinnedMesh::atlasWidth)
        .Field("atlasHeight", &CombineSkinnedMesh::atlasHeight)
        .Field("mimap", &CombineSkinnedMesh::mimap);
}

void CombineSkinnedMesh::OnCreate() {
    if (!srcTrans) srcTrans = Ref<Transform>(GetGameObject()->GetTransform());
    if (!dstTrans) dstTrans = Ref<Transform>(GetGameObject()->GetTransform());
}

Transform* CombineSkinnedMesh::Combine() {
    Transform* src = srcTrans.TryGet();
    Transform* dst = dstTrans.TryGet();
    return src && dst ? Combine(*src, *dst) : dst;
}

namespace {

/// What a dressed person's parts merge into. People dressed alike (a crowd of one character) share it: only
/// their bones are their own.
struct Merged {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> coarse;
    std::shared_ptr<Mesh> middle;
    std::shared_ptr<Material> material;
};

/// The merges of the outfits alive now, by their parts' meshes and materials in order. An entry holds its
/// sources and results weakly: it goes once the last person dressed so has gone, and no part can be taken
/// for another that has since been loaded at the same address.
struct OutfitCache {
    struct Entry {
        std::vector<std::pair<const Mesh*, const Material*>> key;
        std::vector<std::weak_ptr<const void>> sources;
        int atlasWidth = 0, atlasHeight = 0;
        bool mipmaps = false;
        bool withMaterial = false;
        std::weak_ptr<Mesh> mesh, coarse, middle;
        std::weak_ptr<Material> material;
    };
    std::vector<Entry> entries;

    std::optional<Merged> Find(const std::vector<SkinnedMeshRenderer*>& parts, int width, int height, bool mipmaps) {
        std::erase_if(entries, [](const Entry& entry) {
            return entry.mesh.expired() ||
                   std::any_of(entry.sources.begin(), entry.sources.end(), [](const auto& s) { return s.expired(); });
        });
        const auto key = KeyOf(parts);
        for (const Entry& entry : entries) {
            if (entry.key != key || entry.atlasWidth != width || entry.atlasHeight != height ||
                entry.mipmaps != mipmaps) {
                continue;
            }
            Merged merged{entry.mesh.lock(), entry.coarse.lock(), entry.middle.lock(), entry.material.lock()};
            // Meshes let go to the GPU of a window that has gone cannot be drawn again: the outfit merges afresh.
            const bool lost = merged.mesh && (merged.mesh->Lost() || (merged.coarse && merged.coarse->Lost()) ||
                                              (merged.middle && merged.middle->Lost()));
            if (merged.mesh && merged.coarse && merged.middle && (merged.material || !entry.withMaterial) && !lost)
                return merged;
        }
        return std::nullopt;
    }

    void Add(const std::vector<SkinnedMeshRenderer*>& parts, int width, int height, bool mipmaps,
             const Merged& merged) {
        Entry entry{.key = KeyOf(parts), .atlasWidth = width, .atlasHeight = height, .mipmaps = mipmaps};
        for (SkinnedMeshRenderer* part : parts) {
            entry.sources.emplace_back(part->mesh);
            if (const auto material = part->GetSharedMaterial()) entry.sources.emplace_back(material);
        }
        entry.mesh = merged.mesh;
        entry.coarse = merged.coarse;
        entry.middle = merged.middle;
        entry.material = merged.material;
        entry.withMaterial = merged.material != nullptr;
        entries.push_back(std::move(entry));
    }

    static std::vector<std::pair<const Mesh*, const Material*>> KeyOf(const std::vector<SkinnedMeshRenderer*>& parts) {
        std::vector<std::pair<const Mesh*, const Material*>> key;
        key.reserve(parts.size());
        for (SkinnedMeshRenderer* part : parts) key.emplace_back(part->mesh.get(), part->GetSharedMaterial().get());
        return key;
    }
};

OutfitCache& Outfits() {
    static OutfitCache cache;
    return cache;
}

/// Joins the parts' vertices, each part's joints moved past the bones of the parts before it, under one atlas.
Merged Merge(const std::vector<SkinnedMeshRenderer*>& parts, const std::string& name, int atlasWidth, int atlasHeight,
             bool mipmaps) {
    std::shared_ptr<Material> material;
    std::vector<Mat4> bindPoses;
    std::vector<std::shared_ptr<Texture>> textures;
    std::vector<std::vector<Vec2>> uvArrays;
    std::vector<Vec3> positions, normals;
    std::vector<Color32> colors;
    std::vector<glm::u8vec4> joints;
    std::vector<Vec4> weights;
    std::vector<std::uint32_t> indices;
    for (SkinnedMeshRenderer* part : parts) {
        const Mesh& mesh = *part->mesh;
        if (!material && part->GetSharedMaterial()) {
            material = part->GetSharedMaterial()->Clone();
            material->SetShader("Mobile/Diffuse");
        }
        const auto base = std::uint32_t(positions.size());
        const auto boneBase = int(bindPoses.size());
        for (std::size_t v = 0; v < mesh.Positions().size(); ++v) {
            positions.push_back(mesh.Positions()[v]);
            normals.push_back(v < mesh.Normals().size() ? mesh.Normals()[v] : kUp);
            glm::u8vec4 joint = v < mesh.Joints().size() ? mesh.Joints()[v] : glm::u8vec4(0);
            for (int k = 0; k < 4; ++k) joint[k] = std::uint8_t(std::min(255, joint[k] + boneBase));
            joints.push_back(joint);
            weights.push_back(v < mesh.Weights().size() ? mesh.Weights()[v] : Vec4(1, 0, 0, 0));
        }
        // The parts are painted by their vertex colours and tinted by their materials; both go into the
        // vertices, since the merged material has one tint for all.
        const Color tint = part->GetSharedMaterial() ? part->GetSharedMaterial()->GetColor("_Color") : Color{};
        for (std::size_t v = 0; v < mesh.Positions().size(); ++v) {
            const Color painted = v < mesh.Colors().size() ? ToColor(mesh.Colors()[v]) : Color{};
            colors.push_back(
                ToColor32(Color{painted.r * tint.r, painted.g * tint.g, painted.b * tint.b, painted.a * tint.a}));
        }
        for (int s = 0; s < mesh.SubmeshCount(); ++s) {
            for (const std::uint32_t i : mesh.Indices(s)) indices.push_back(base + i);
        }
        std::vector<Vec2> uv = mesh.Uv0();
        uv.resize(mesh.Positions().size());
        uvArrays.push_back(std::move(uv));
        if (part->GetSharedMaterial()) {
            if (auto texture = std::dynamic_pointer_cast<Texture>(part->GetSharedMaterial()->GetTexture("_MainTex")))
                textures.push_back(texture);
        }
        for (std::size_t b = 0; b < part->bones.size(); ++b)
            bindPoses.push_back(b < mesh.BindPoses().size() ? mesh.BindPoses()[b] : Mat4(1));
    }

    auto combined = std::make_shared<Mesh>();
    combined->name = name + " (combined)";
    combined->SetPositions(std::move(positions));
    combined->SetNormals(std::move(normals));
    combined->SetColors(std::move(colors));
    combined->SetSkin(std::move(joints), std::move(weights));
    combined->SetBindPoses(std::move(bindPoses));
    combined->SetSubmeshCount(1);
    combined->SetIndices(0, std::move(indices));

    auto atlas = std::make_shared<Texture>(atlasWidth, atlasHeight);
    atlas->SetMipmaps(mipmaps);
    const std::vector<Rect> rects = atlas->PackTextures(textures, 0, 1024);
    std::vector<Vec2> uvs;
    for (std::size_t k = 0; k < uvArrays.size(); ++k) {
        const Rect r = k < rects.size() ? rects[k] : Rect{0, 0, 1, 1};
        for (const Vec2 uv : uvArrays[k]) {
            const Vec2 c = glm::clamp(uv, Vec2(0), Vec2(1));
            uvs.emplace_back(r.x + r.width * c.x, r.y + r.height * c.y);
        }
    }
    combined->SetUv0(std::move(uvs));
    if (material) {
        material->SetTexture("_MainTex", atlas);
        material->SetColor("_Color", Color{});
    }
    // Far off, in the wide view, a person a few dozen pixels tall draws with a fifth of the triangles or so; a
    // few hundred pixels tall, with three fifths; filling the scope, or near, with all of them.
    Merged merged{combined, std::make_shared<Mesh>(combined->Simplified(kCoarseKeep, kCoarseTolerance)),
                  std::make_shared<Mesh>(combined->Simplified(0, kMiddleTolerance)), material};
    // Nothing reads the merged lists once the far copies are made: each lets go of them once it is on the GPU,
    // which for a crowd of many outfits is tens of megabytes (a software rasteriser's buffers are the process's).
    for (Mesh* mesh : {merged.mesh.get(), merged.coarse.get(), merged.middle.get()}) mesh->KeepOnGpuOnly();
    return merged;
}

}  // namespace

Transform* CombineSkinnedMesh::Combine(Transform& src, Transform& dst) {
    // The bone candidates: every active transform below the source, the source first.
    std::vector<Transform*> candidates;
    for (Transform* t : src.GetGameObject()->GetComponentsInChildren<Transform>()) candidates.push_back(t);
    std::vector<SkinnedMeshRenderer*> parts;
    for (SkinnedMeshRenderer* part : src.GetGameObject()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (part->mesh) parts.push_back(part);
    }
    if (parts.empty()) return &dst;

    std::optional<Merged> merged = Outfits().Find(parts, atlasWidth, atlasHeight, mimap);
    if (!merged) {
        merged = Merge(parts, dst.GetGameObject()->GetName(), atlasWidth, atlasHeight, mimap);
        Outfits().Add(parts, atlasWidth, atlasHeight, mimap, *merged);
    }

    std::vector<Ref<Transform>> bones;
    for (SkinnedMeshRenderer* part : parts) {
        // Each bone finds the first candidate of its name. One that finds none still keeps its place, so that
        // the joints of this part and of the parts after it keep pointing at their own bones.
        for (std::size_t b = 0; b < part->bones.size(); ++b) {
            Transform* found = nullptr;
            if (const Transform* bone = part->bones[b].TryGet()) {
                for (Transform* candidate : candidates) {
                    if (candidate->GetGameObject()->GetName() == bone->GetGameObject()->GetName()) {
                        found = candidate;
                        break;
                    }
                }
            }
            bones.emplace_back(found);
        }
    }
    // The part on the combiner's own object, or on the one that receives the mesh, stays: combining again
    // (a person woken up a second time) must not take the combined mesh's own object away.
    for (SkinnedMeshRenderer* part : parts) {
        if (part->GetGameObject() != GetGameObject() && part->GetGameObject() != dst.GetGameObject())
            SceneRuntime::Get().Destroy(part->GetGameObject());
    }

    SkinnedMeshRenderer* renderer = dst.GetGameObject()->GetComponent<SkinnedMeshRenderer>();
    if (!renderer) renderer = dst.GetGameObject()->AddComponent<SkinnedMeshRenderer>();
    renderer->mesh = merged->mesh;
    renderer->coarseMesh = merged->coarse;
    renderer->coarseBelow = kCoarseBelow;
    renderer->middleMesh = merged->middle;
    renderer->middleBelow = kMiddleBelow;
    renderer->bones = std::move(bones);
    if (merged->material) renderer->materials = {merged->material};
    return &dst;
}
