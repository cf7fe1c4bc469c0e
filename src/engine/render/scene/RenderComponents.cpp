/*
 * Keeps the lists of active render components and turns them into one frame's draw data.
 * Components enlist themselves with the world as they become active and leave it as they stop, and
 * filling a frame walks those lists, reading each component's current state. Mesh renderers joined
 * into a static batch stay enlisted but are passed over while their flag is set, and the batch's
 * draws go in instead. Frames and batches hold plain pointers to meshes, materials and particle
 * buffers, so the components and their groups must keep those alive until the frame is drawn.
 */
#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

// Stamps cameras as they become active. Among equal depths the lower stamp draws first, so a
// camera switched off and on again moves behind its equals.
uint64_t sActivations = 0;

// Read both ways, from mode to name and from name to mode, so a name that is read back can be set
// again.
constexpr std::pair<ClearMode, const char*> kClearNames[] = {{ClearMode::Skybox, "Skybox"},
                                                             {ClearMode::Color, "SolidColor"},
                                                             {ClearMode::Depth, "Depth"},
                                                             {ClearMode::Nothing, "Nothing"}};

/// What never moves again, joined as a district is: its vertex-painted furniture by finer cells, every mesh ordered by
/// sides.
std::shared_ptr<StaticBatch> JoinStatic(std::span<const DrawItem> items) {
    return std::make_shared<StaticBatch>(StaticBatch::Build(
        items, StaticBatch::kDefaultCellSize, StaticBatch::kLightTriangles, StaticBatch::kPaintedCellSize, true));
}

}  // namespace

// The world.

RenderWorld& RenderWorld::Get() {
    static RenderWorld world;
    return world;
}

// Sorts a copy, so the enlisted list keeps its own order. The activation stamp settles ties, which
// std::sort alone would leave in no fixed order: depths 0, 1, 0 with stamps 1, 2, 3 come out as
// stamps 1, 3, 2.
std::vector<Camera*> RenderWorld::Cameras() const {
    std::vector<Camera*> sorted = cameras;
    std::sort(sorted.begin(), sorted.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->activation < b->activation;
    });
    return sorted;
}

// Handles count up from 1 and aren't reused, so an old handle can't remove a later submitter.
// Removing an unknown one does nothing.
int RenderWorld::AddSubmitter(Submitter submitter) {
    submitters.emplace_back(nextHandle, std::move(submitter));
    return nextHandle++;
}

void RenderWorld::RemoveSubmitter(int handle) {
    std::erase_if(submitters, [handle](const auto& entry) { return entry.first == handle; });
}

// Takes each renderer's draws as they stand now and hands the renderer over to a group, marking it
// so that Fill passes it over. A renderer already in a group is skipped, so calling this again on
// the same root joins only what is new.
void RenderWorld::CombineStatic(GameObject& root) {
    StaticGroup group;
    group.root = Ref<GameObject>(&root);
    std::vector<DrawItem> items;
    for (MeshRenderer* renderer : root.GetComponentsInChildren<MeshRenderer>()) {
        // A skinned mesh takes new bone matrices every frame, which a batch joined once can't
        // follow.
        if (dynamic_cast<SkinnedMeshRenderer*>(renderer) || !renderer->IsActiveAndEnabled() ||
            renderer->staticBatched) {
            continue;
        }
        const size_t before = items.size();
        renderer->Submit(items);
        // A renderer that gave no draws, for want of a mesh or of materials, stays out of the
        // group and can still draw by itself later.
        if (items.size() == before) continue;
        renderer->staticBatched = true;
        group.members.emplace_back(renderer);
        // Draw items point at materials without owning them, so the group shares ownership.
        // Otherwise a renderer given another material could free one the batch still draws with.
        group.materials.insert(group.materials.end(), renderer->materials.begin(), renderer->materials.end());
    }
    if (group.members.empty()) return;
    group.batch = JoinStatic(items);
    staticGroups.push_back(std::move(group));
}

// Builds the frame afresh from the enlisted components. The order matters: single renderers go
// before the static groups, because a group that breaks up clears its members' flags and submits
// them itself.
void RenderWorld::Fill(RenderFrame& frame, float time) {
    frame.Clear();
    frame.time = time;
    // Reset first, so that without active settings or a light the defaults hold rather than last
    // frame's values.
    frame.environment = {};
    if (const RenderSettings* active = Settings()) active->ApplyTo(frame.environment);
    // The table comes from the world and not from the settings, so one installed by code is used
    // as well.
    frame.environment.lightmaps = lightmaps;
    if (const Light* light = MainLight()) {
        frame.environment.light.direction = light->GetTransform()->Forward();
        frame.environment.light.color = light->color;
        frame.environment.light.intensity = light->intensity;
    }
    for (const Camera* camera : Cameras()) frame.cameras.push_back(camera->View());
    for (const MeshRenderer* renderer : renderers) {
        if (!renderer->staticBatched) renderer->Submit(frame.items);
    }
    // Lost batches are rebuilt before the next pass, which reads the batches' items.
    for (StaticGroup& group : staticGroups) {
        // Drawn in a window that has gone: joined again from its members, when all are still there.
        if (!group.batch->Lost()) continue;
        std::vector<DrawItem> items;
        for (const auto& member : group.members) {
            if (member) member->Submit(items);
        }
        group.batch = JoinStatic(items);
    }
    // The predicate does the drawing as well as the choosing; erase_if calls it once for each
    // group. A whole group adds its batch's items and stays, one hidden with its root stays
    // undrawn, and any other is broken up and erased.
    std::erase_if(staticGroups, [&](const StaticGroup& group) {
        // Whole means that the root still exists and every member is there, active and enabled.
        // One member switched off out of three is enough to end the group.
        const bool whole =
            group.root && std::all_of(group.members.begin(), group.members.end(),
                                      [](const auto& member) { return member && member->IsActiveAndEnabled(); });
        // Hiding the root makes its members inactive too, which is no reason to break up the
        // batch: it draws again once the root is shown. A member lost in the meantime is noticed
        // then.
        if (!whole && group.root && !group.root->IsActiveInHierarchy()) return false;  // Hidden with its root.
        if (!whole) {
            for (const auto& member : group.members) {
                if (member) {
                    member->staticBatched = false;
                    // The loop over renderers has already passed these by, so without this they
                    // would be missing for one frame. From the next frame on that loop draws them.
                    if (member->IsActiveAndEnabled()) member->Submit(frame.items);
                }
            }
            return true;
        }
        frame.items.insert(frame.items.end(), group.batch->Items().begin(), group.batch->Items().end());
        return false;
    });
    for (ParticleSystem* system : particleSystems) {
        // A system with no live particles or no material adds nothing.
        if (system->buffer.Count() == 0 || !system->material) continue;
        // World-space particles already hold world positions and take the identity matrix; the
        // others are carried by their object's current matrix. The buffer is pointed at, not
        // copied, so it must not change before the frame is drawn.
        frame.particles.push_back({.buffer = &system->buffer,
                                   .material = system->material.get(),
                                   .world = system->worldSpace ? Mat4(1) : system->GetTransform()->LocalToWorld(),
                                   .layer = system->GetGameObject()->GetLayer()});
    }
    // Submitters run last and see the frame as filled so far. They must not add or remove
    // submitters, as the loop is walking that list.
    for (const auto& [handle, submit] : submitters) submit(frame);
}

// Camera.

void Camera::Reflect(TypeBuilder<Camera>& type) {
    // The clear mode and the layers also go by name, and their setters throw on a name they don't
    // know. "cullingMask" and "cullingLayers" write the same mask, so whichever is set last holds.
    type.Base<Component>()
        .Field("depth", &Camera::depth)
        .Property("clearFlags", &Camera::GetClearFlagsName, &Camera::SetClearFlagsName)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Property("cullingLayers", &Camera::GetCullingLayers, &Camera::SetCullingLayers)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint);
}

// The first camera in drawing order that has no target texture, or null when there is none. It
// sorts the list on each call, so keep the result rather than asking in a loop.
Camera* Camera::Main() {
    for (Camera* camera : RenderWorld::Get().Cameras()) {
        if (!camera->targetTexture) return camera;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    return RenderWorld::Get().Cameras();
}

// A snapshot taken anew on each call. The projecting methods below go through it, so they follow
// the transform and fields as they are at that moment.
CameraView Camera::View() const {
    CameraView view;
    const Transform* transform = GetTransform();
    view.position = transform->GetPosition();
    view.rotation = transform->GetRotation();
    view.orthographic = orthographic;
    view.fieldOfView = fieldOfView;
    view.orthographicSize = orthographicSize;
    view.nearPlane = nearClipPlane;
    view.farPlane = farClipPlane;
    view.viewport = {rect.x, rect.y, rect.z, rect.w};
    view.depth = depth;
    view.clear = clearFlags;
    view.background = backgroundColor;
    view.layerMask = cullingMask;
    view.target = targetTexture;
    return view;
}

Vec2 Camera::TargetSize() const {
    return View().TargetSize(RenderWorld::Get().ScreenSize());
}

// Empty for a mode that is not in the table.
std::string Camera::GetClearFlagsName() const {
    for (const auto& [mode, name] : kClearNames) {
        if (mode == clearFlags) return name;
    }
    return {};
}

// The match is exact, case included. An unknown name throws and leaves the mode as it was.
void Camera::SetClearFlagsName(const std::string& name) {
    for (const auto& [mode, modeName] : kClearNames) {
        if (name == modeName) {
            clearFlags = mode;
            return;
        }
    }
    throw std::runtime_error("\"" + name + "\" is no way to clear; try Skybox, SolidColor, Depth or Nothing");
}

std::vector<std::string> Camera::GetCullingLayers() const {
    std::vector<std::string> names;
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        // A layer that is in the mask but has no name is left out of the list.
        if ((cullingMask & Layers::Mask(layer)) != 0 && !Layers::Name(layer).empty()) {
            names.push_back(Layers::Name(layer));
        }
    }
    return names;
}

void Camera::SetCullingLayers(const std::vector<std::string>& names) {
    // Gathered apart from the field, so an unknown name throws with the old mask still in place.
    // An empty list gives 0, which culls every layer.
    uint32_t mask = 0;
    for (const std::string& name : names) {
        const int layer = Layers::FromName(name);
        if (layer < 0) throw std::runtime_error("there is no layer \"" + name + "\"");
        mask |= Layers::Mask(layer);
    }
    cullingMask = mask;
}

// Like the other conversions here, this works from the world's screen size, which has a value even
// without a window.
Ray Camera::ScreenPointToRay(Vec2 screenPoint) const {
    return View().ScreenPointToRay(screenPoint, RenderWorld::Get().ScreenSize());
}

Ray Camera::ViewportPointToRay(Vec2 viewportPoint) const {
    return View().ViewportPointToRay(viewportPoint, RenderWorld::Get().ScreenSize());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return View().WorldToScreenPoint(world, RenderWorld::Get().ScreenSize());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return View().WorldToViewportPoint(world, RenderWorld::Get().ScreenSize());
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
    return View().ScreenToWorldPoint(point, RenderWorld::Get().ScreenSize());
}

float Camera::Aspect() const {
    return View().Aspect(RenderWorld::Get().ScreenSize());
}

void Camera::OnActivated() {
    // Stamped on every activation, not only the first.
    activation = ++sActivations;
    RenderWorld::Enlist(RenderWorld::Get().cameras, this, true);
}

void Camera::OnDeactivated() {
    RenderWorld::Enlist(RenderWorld::Get().cameras, this, false);
}

// Mesh renderers.

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    type.Base<Component>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Field("lightmapIndex", &MeshRenderer::lightmapIndex)
        .Field("lightmapScaleOffset", &MeshRenderer::lightmapScaleOffset);
}

std::shared_ptr<Material> MeshRenderer::GetSharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

// Makes the first slot if there is none and leaves the other slots alone. Forgetting the own copy
// makes the next GetMaterial clone the new material.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials.empty()) materials.emplace_back();
    materials.front() = std::move(material);
    ownMaterial = nullptr;
}

// Gives this renderer its own copy of the first material, so changes to it don't reach others that
// share the original. The first call clones and puts the clone in the slot; later calls find it
// there and return it. If the slot has since been given another material, the comparison fails and
// that one is cloned.
std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    if (materials.empty() || !materials.front()) return nullptr;
    if (ownMaterial != materials.front()) {
        ownMaterial = materials.front()->Clone();
        materials.front() = ownMaterial;
    }
    return ownMaterial;
}

Bounds MeshRenderer::GetBounds() const {
    if (!mesh) return {};
    return mesh->GetBounds().Transformed(GetTransform()->LocalToWorld());
}

// Adds one item per submesh that has a material. It doesn't look at the static flag or the active
// state; callers check those.
void MeshRenderer::Submit(std::vector<DrawItem>& items) const {
    if (!mesh || materials.empty()) return;
    const Mat4& world = GetTransform()->LocalToWorld();
    const int layer = GetGameObject()->GetLayer();
    for (int submesh = 0; submesh < mesh->SubmeshCount(); ++submesh) {
        // Submeshes beyond the list take the last material: with 3 submeshes and 2 materials they
        // use 0, 1 and 1. The check for an empty list above keeps size() - 1 from wrapping round.
        const Material* material = materials[std::min(size_t(submesh), materials.size() - 1)].get();
        if (!material) continue;
        DrawItem& item = items.emplace_back();
        item.mesh = mesh.get();
        item.submesh = submesh;
        item.material = material;
        item.world = world;
        item.layer = layer;
        item.lightmapIndex = lightmapIndex;
        item.lightmapScaleOffset = lightmapScaleOffset;
        item.coarse = coarseMesh.get();
        item.coarseBelow = coarseBelow;
        item.middle = middleMesh.get();
        item.middleBelow = middleBelow;
    }
}

void MeshRenderer::OnActivated() {
    RenderWorld::Enlist(RenderWorld::Get().renderers, this, true);
}

void MeshRenderer::OnDeactivated() {
    RenderWorld::Enlist(RenderWorld::Get().renderers, this, false);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.Base<MeshRenderer>().Field("bones", &SkinnedMeshRenderer::bones);
}

// Refills one shared buffer and returns a reference to it, so the next call overwrites what an
// earlier one gave. Without a mesh it is empty.
const std::vector<Mat4>& SkinnedMeshRenderer::SkinningMatrices() const {
    skinning.clear();
    if (!mesh) return skinning;
    const Mat4 toLocal = GetTransform()->WorldToLocal();
    const std::vector<Mat4>& bindPoses = mesh->BindPoses();
    for (size_t joint = 0; joint < bones.size(); ++joint) {
        const Transform* bone = bones[joint].TryGet();
        // A joint beyond the bind poses is taken as bound at the origin.
        const Mat4 bind = joint < bindPoses.size() ? bindPoses[joint] : Mat4(1);
        // A bone whose object has gone holds its joint where it was bound.
        skinning.push_back(bone ? toLocal * bone->LocalToWorld() * bind : Mat4(1));
    }
    return skinning;
}

Bounds SkinnedMeshRenderer::GetBounds() const {
    if (!mesh) return {};
    // Every skinned vertex is a blend of its bind position moved by each of its bones, so it lies inside
    // the box round the bind-pose bounds moved by every bone.
    const std::vector<Mat4>& matrices = SkinningMatrices();
    // The skinning matrices end in the renderer's own space, so the world matrix is still needed
    // on top.
    const Mat4& world = GetTransform()->LocalToWorld();
    if (matrices.empty()) return mesh->GetBounds().Transformed(world);
    Bounds bounds;
    for (const Mat4& matrix : matrices) bounds.Encapsulate(mesh->GetBounds().Transformed(world * matrix));
    return bounds;
}

// The base adds the items, then those from `first` on get their bones and boxes; items that others
// added earlier are left alone.
void SkinnedMeshRenderer::Submit(std::vector<DrawItem>& items) const {
    const size_t first = items.size();
    MeshRenderer::Submit(items);
    if (items.size() == first) return;
    const Bounds bounds = GetBounds();  // Also fills the skinning matrices.
    // The detail goes by the box round the joints, reaching a little past them to the skin: the culling box holds
    // every bone's sweep of the whole mesh, which for a person with an arm raised is twice the person.
    constexpr float kSkinPastJoints = 0.2f;
    // Stays unset when no bone is left, so the items then carry no size box.
    std::optional<Bounds> size;
    for (const auto& bone : bones) {
        if (const Transform* joint = bone.TryGet()) {
            if (!size) size.emplace();
            size->Encapsulate(joint->GetPosition());
        }
    }
    // Joints from 0 to 1.6 in height give a box from -0.2 to 1.8.
    if (size) size = Bounds{size->min - kSkinPastJoints, size->max + kSkinPastJoints};
    for (size_t i = first; i < items.size(); ++i) {
        items[i].bones = skinning;
        items[i].bounds = bounds;
        items[i].sizeBounds = size;
    }
}

// Light and settings.

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Base<Component>().Field("color", &Light::color).Field("intensity", &Light::intensity);
}

// Lights keep the order they became active in, and the front one lights the scene; when it leaves,
// the next takes over.
void Light::OnActivated() {
    RenderWorld::Enlist(RenderWorld::Get().lights, this, true);
}

void Light::OnDeactivated() {
    RenderWorld::Enlist(RenderWorld::Get().lights, this, false);
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& type) {
    type.Base<Component>()
        .Field("ambientSky", &RenderSettings::ambientSky)
        .Field("ambientGround", &RenderSettings::ambientGround)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("skyZenith", &RenderSettings::skyZenith)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyGround", &RenderSettings::skyGround)
        .Field("sunGlow", &RenderSettings::sunGlow)
        .Field("cloudColor", &RenderSettings::cloudColor)
        .Field("cloudCount", &RenderSettings::cloudCount)
        .Field("lightmaps", &RenderSettings::lightmaps);
}

// Copies all but the lightmaps, which go through the world's table.
void RenderSettings::ApplyTo(Environment& environment) const {
    environment.ambientSky = ambientSky;
    environment.ambientGround = ambientGround;
    environment.fog = {.enabled = fog, .color = fogColor, .start = fogStart, .end = fogEnd};
    environment.sky.zenith = skyZenith;
    environment.sky.horizon = skyHorizon;
    environment.sky.ground = skyGround;
    environment.sky.sunGlow = sunGlow;
    environment.sky.cloud = cloudColor;
    environment.sky.cloudCount = cloudCount;
}

// Enlisted at the back, so these settings take over from any earlier ones, which hold again once
// these leave.
void RenderSettings::OnActivated() {
    RenderWorld& world = RenderWorld::Get();
    RenderWorld::Enlist(world.settings, this, true);
    // Settings that list no lightmaps leave the installed table as it is.
    if (!lightmaps.empty()) {
        std::vector<LightmapData> table;
        table.reserve(lightmaps.size());
        for (const auto& lightmap : lightmaps) table.push_back({.color = lightmap});
        world.SetLightmaps(std::move(table));
    }
}

// Only the list entry goes; the lightmap table stays until another is set.
void RenderSettings::OnDeactivated() {
    RenderWorld::Enlist(RenderWorld::Get().settings, this, false);
}

}  // namespace engine
