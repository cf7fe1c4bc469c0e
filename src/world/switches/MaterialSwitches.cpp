/*
 * Changes the materials of renderers at run time, either once by device tier or repeatedly on a
 * timer. The loader replaces a renderer's whole material list on creation. The blinker and the
 * chaser share a pair of materials that must be loaded through Init before their routines paint
 * with them, and they keep their phase in `state`, which outlasts a stopped routine. The offset
 * script copies a tween's value into the material on each frame.
 */
#include "world/switches/MaterialSwitches.h"

#include "core/device/SysInfoManager.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeBuilder.h"
#include "ui/tweens/UITweens.h"

using namespace engine;

namespace {

// Keeps empty pieces, so each path's position stays its material slot: "a,,b" gives "a", "" and
// "b". Blanks around a comma stay part of the path, and an empty list gives one empty piece, which
// is why the caller tests for an empty list first.
std::vector<std::string> SplitPaths(const std::string& list) {
    std::vector<std::string> paths;
    for (std::size_t start = 0;;) {
        const std::size_t end = list.find(',', start);
        paths.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return paths;
        start = end + 1;
    }
}

// Only Mid has a fallback. An empty `pathLow` comes back empty, and OnCreate then changes nothing.
// The result refers to the loader's own field, so it is valid only as long as the loader.
const std::string& TierList(const MaterialLoader& loader) {
    switch (SysInfoManager::GetSysLevel()) {
        case SysInfoManager::SysLevel::High: return loader.pathHigh;
        case SysInfoManager::SysLevel::Mid: return loader.pathMid.empty() ? loader.pathHigh : loader.pathMid;
        case SysInfoManager::SysLevel::Low: break;
    }
    return loader.pathLow;
}

}  // namespace

void MaterialLoader::Reflect(TypeBuilder<MaterialLoader>& type) {
    type.Base<Script>()
        .Field("instantiateOne", &MaterialLoader::instantiateOne)
        .Field("pathHigh", &MaterialLoader::pathHigh)
        .Field("pathMid", &MaterialLoader::pathMid)
        .Field("pathLow", &MaterialLoader::pathLow);
}

void MaterialLoader::OnCreate() {
    const std::string& list = TierList(*this);
    MeshRenderer* renderer = GetGameObject()->GetComponent<MeshRenderer>();
    if (list.empty() || !renderer) return;
    std::vector<std::shared_ptr<Material>> materials;
    for (const std::string& path : SplitPaths(list)) {
        std::shared_ptr<Material> material = Resources::Load<Material>(path);
        if (instantiateOne) {
            // A copy needs something to copy: a missing one leaves the renderer as it was.
            if (!material) return;
            material = material->Clone();
        }
        // Without `instantiateOne` a material that did not load still takes its place as a null
        // pointer, so those after it keep their slots.
        materials.push_back(std::move(material));
    }
    // Assigned in one go after the loop, so the early return above cannot leave a half-filled list
    // on the renderer.
    renderer->materials = std::move(materials);
}

// `state` is not registered here; both switchers add it themselves next to their own fields.
template <class T>
void AbsMaterialPair::ReflectPair(TypeBuilder<T>& type) {
    type.template Field<std::string>("materialPath1", &T::materialPath1)
        .template Field<std::string>("materialPath1Low", &T::materialPath1Low)
        .template Field<std::string>("materialPath2", &T::materialPath2)
        .template Field<std::string>("materialPath2Low", &T::materialPath2Low)
        .template Field<std::shared_ptr<Material>>("material1", &T::material1)
        .template Field<std::shared_ptr<Material>>("material2", &T::material2);
}

// A pair with only one material set counts as unset: both are then taken from the paths, and an
// empty path gives null. Once both are there, further calls return at once, so starting again
// costs no loading.
void AbsMaterialPair::Init() {
    if (material1 && material2) return;
    const bool low = !SysInfoManager::IsSysLevelHighOrMid();
    const auto load = [](const std::string& path) { return path.empty() ? nullptr : Resources::Load<Material>(path); };
    material1 = load(low ? materialPath1Low : materialPath1);
    material2 = load(low ? materialPath2Low : materialPath2);
}

void MaterialSwitcher::Reflect(TypeBuilder<MaterialSwitcher>& type) {
    type.Base<Script>();
    ReflectPair(type);
    type.Field("group1", &MaterialSwitcher::group1)
        .Field("group2", &MaterialSwitcher::group2)
        .Field("time", &MaterialSwitcher::time)
        .Field<bool>("state", &MaterialSwitcher::state);
}

void MaterialSwitcher::OnActivated() {
    Init();
    // Stopping first keeps a single routine per switcher; two would both flip `state` and upset
    // the rhythm.
    StopRoutine("SwitchC");
    StartRoutine(SwitchC(), "SwitchC");
}

void MaterialSwitcher::OnDeactivated() {
    StopRoutine("SwitchC");
}

// With `state` false at first, group 1 gets `material2` and group 2 `material1`; after `time`
// seconds they swap. References whose renderer is gone are skipped.
Routine MaterialSwitcher::SwitchC() {
    while (IsEnabled()) {
        for (const Ref<MeshRenderer>& renderer : group1) {
            if (MeshRenderer* live = renderer.TryGet()) live->SetSharedMaterial(state ? material1 : material2);
        }
        for (const Ref<MeshRenderer>& renderer : group2) {
            if (MeshRenderer* live = renderer.TryGet()) live->SetSharedMaterial(state ? material2 : material1);
        }
        // Flipped before the wait, so a routine stopped during the wait and started again goes on
        // with the other material.
        state = !state;
        co_yield WaitSeconds{time};
    }
}

void MaterialSequence::Reflect(TypeBuilder<MaterialSequence>& type) {
    type.Base<Script>();
    ReflectPair(type);
    type.Field("group", &MaterialSequence::group)
        .Field("time", &MaterialSequence::time)
        .Field<bool>("state", &MaterialSequence::state)
        .Method("StartSequence", &MaterialSequence::StartSequence)
        .Method("StopSequence", &MaterialSequence::StopSequence);
}

void MaterialSequence::StartSequence() {
    Init();
    StartRoutine(StartSequenceC(), "StartSequenceC");
}

void MaterialSequence::StopSequence() {
    StopRoutine("StartSequenceC");
}

Routine MaterialSequence::StartSequenceC() {
    // An empty row has nothing to chase along; it ends rather than spin.
    if (!IsEnabled() || group.empty()) co_return;
    // With three renderers and `state` false, index 0 flips it to true and 0, 1, 2 get
    // `material1`; index 3 wraps to 0, flips it to false, and the next pass paints `material2`.
    // The loop itself checks for being enabled only at this wrap, between passes.
    for (std::size_t index = 0;; ++index) {
        if (index >= group.size()) {
            if (!IsEnabled()) co_return;
            index = 0;
        }
        if (index == 0) state = !state;
        // A renderer that is gone still takes its `time` in the pass, so the chase keeps its pace.
        if (MeshRenderer* live = group[index].TryGet()) live->SetSharedMaterial(state ? material1 : material2);
        co_yield WaitSeconds{time};
    }
}

void MaterialOffset::Reflect(TypeBuilder<MaterialOffset>& type) {
    type.Base<Script>()
        .Field("material", &MaterialOffset::material)
        .Field("propertyNames", &MaterialOffset::propertyNames)
        .Field("offset", &MaterialOffset::offset)
        .Field("tweenVector2", &MaterialOffset::tweenVector2);
}

void MaterialOffset::OnStart() {
    if (!material) {
        if (MeshRenderer* renderer = GetGameObject()->GetComponent<MeshRenderer>()) material = renderer->GetMaterial();
    }
    if (!tweenVector2) tweenVector2 = GetComponent<TweenVector2>();
}

void MaterialOffset::OnFrame() {
    const TweenVector2* tween = tweenVector2.TryGet();
    if (!tween || !material) return;
    // `offset` is overwritten from the tween on each frame, so a value set by hand lasts only
    // while there is no tween or no material.
    offset = tween->GetValue();
    for (const std::string& property : propertyNames) material->SetTextureOffset(property, offset);
}
