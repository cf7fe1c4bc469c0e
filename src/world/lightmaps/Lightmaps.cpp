/*
 * Builds one lightmap table out of the lists that separate items bring, and gives renderers their
 * indices into it. Each item registers when it is created, which only adds its entries to the
 * manager's list. Reload then installs that list in the render world, hands out the offsets and
 * has every live item write to its renderers. Save makes the records that Load later reads, with
 * paths relative to the item's root.
 */
#include "world/lightmaps/Lightmaps.h"

#include <algorithm>

#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using namespace engine;

// --- LightmapManager ---------------------------------------------------------------------------------

void LightmapManager::Reflect(TypeBuilder<LightmapManager>& type) {
    type.Base<Script>();
    ReflectSingleton(type);
}

void LightmapManager::Register(LightmapItem& item) {
    const bool known = std::any_of(lightmapItems.begin(), lightmapItems.end(),
                                   [&](const Ref<LightmapItem>& r) { return r.TryGet() == &item; });
    // A second registration would add the item's entries to the table twice.
    if (known) return;
    lightmapItems.emplace_back(&item);
    if (item.lightmapOffsetForce == -1) {
        lightmaps.insert(lightmaps.end(), item.Shared().begin(), item.Shared().end());
        return;
    }
    // Any value but -1 is used as an index, so it must be zero or more; the cast would turn
    // another negative value into a huge one.
    const auto k = std::size_t(item.lightmapOffsetForce);
    const std::size_t n = item.lightmaps.size();
    if (lightmaps.size() < k + n + 1) {
        // A table of at most k + n entries: pad up to k, then insert in front of whatever stands there.
        while (lightmaps.size() < k) lightmaps.push_back(std::make_shared<LightmapDataWrapper>());
        // With k = 4 and n = 2, a table of 3 entries is padded to 4 and ends with 6. A table of 6
        // has its entries 4 and 5 moved to 6 and 7.
        lightmaps.insert(lightmaps.begin() + std::ptrdiff_t(k), item.Shared().begin(), item.Shared().end());
    } else {
        // The table is long enough here to be overwritten in place, so no other entry changes its
        // index: with k = 4, n = 2 and 7 entries, only 4 and 5 are replaced.
        std::copy(item.Shared().begin(), item.Shared().end(), lightmaps.begin() + std::ptrdiff_t(k));
    }
}

// Entries are matched by pointer, so an equal lightmap of another item stays. The installed table
// and the renderers are not touched until the next Reload.
void LightmapManager::Unregister(LightmapItem& item) {
    const auto at = std::find_if(lightmapItems.begin(), lightmapItems.end(),
                                 [&](const Ref<LightmapItem>& r) { return r.TryGet() == &item; });
    if (at == lightmapItems.end()) return;
    lightmapItems.erase(at);
    for (const auto& wrapper : item.Shared()) {
        const auto found = std::find(lightmaps.begin(), lightmaps.end(), wrapper);
        if (found != lightmaps.end()) lightmaps.erase(found);
    }
}

void LightmapManager::Reload() {
    std::vector<LightmapData> table;
    table.reserve(lightmaps.size());
    // An empty wrapper still takes a slot, since leaving it out would shift the index of every
    // entry after it.
    for (const auto& wrapper : lightmaps)
        table.push_back(wrapper ? LightmapDataWrapper::Unwrap(*wrapper) : LightmapData{});
    RenderWorld::Get().SetLightmaps(std::move(table));
    int sum = 0;
    for (const Ref<LightmapItem>& ref : lightmapItems) {
        LightmapItem* item = ref.TryGet();
        if (!item) continue;
        // Load reads this offset, so it is set first. Items without a forced index are appended in
        // registration order, which the running sum follows: items with 2, 3 and 1 lightmaps get
        // the offsets 0, 2 and 5.
        item->lightmapOffset = sum;
        item->Load();
        sum += int(item->lightmaps.size());
    }
    RenderWorld::Get().SetLightmapsMode(RenderWorld::LightmapsMode::NonDirectional);
}

// --- LightmapItem ------------------------------------------------------------------------------------

void LightmapItem::Reflect(TypeBuilder<LightmapItem>& type) {
    type.Base<Script>()
        .Field("lightmaps", &LightmapItem::lightmaps)
        .Field("rootTransform", &LightmapItem::rootTransform)
        .Field("lightmapOffset", &LightmapItem::lightmapOffset)
        .Field("lightmapOffsetForce", &LightmapItem::lightmapOffsetForce)
        .Field("lightmapInfos", &LightmapItem::lightmapInfos);
}

const std::vector<std::shared_ptr<LightmapDataWrapper>>& LightmapItem::Shared() {
    // Only missing wrappers are made, so repeated calls return the same pointers, which Unregister
    // relies on. Each wrapper copies its lightmap when it is made; a later change to that element
    // of `lightmaps` does not reach it.
    while (shared.size() < lightmaps.size())
        shared.push_back(std::make_shared<LightmapDataWrapper>(lightmaps[shared.size()]));
    return shared;
}

void LightmapItem::OnCreate() {
    LightmapManager::Instance().Register(*this);
}

void LightmapItem::Load() {
    Transform* root = rootTransform.TryGet();
    if (!root) return;
    // Recorded indices count from the item's own first lightmap: a recorded 1 becomes 6 with an
    // offset of 5, or 9 with a forced index of 8.
    const int base = lightmapOffsetForce != -1 ? lightmapOffsetForce : lightmapOffset;
    for (const LightmapInfo& info : lightmapInfos) {
        Transform* found = FindByPath(info.path);
        MeshRenderer* renderer = found ? found->GetGameObject()->GetComponent<MeshRenderer>() : nullptr;
        // A path that leads to no renderer is skipped, and the remaining records still apply.
        if (!renderer) continue;
        renderer->lightmapIndex = info.lightmapIndex + base;
        renderer->lightmapScaleOffset = info.lightmapTilingOffset;
    }
}

void LightmapItem::Save() {
    Transform* root = rootTransform.TryGet();
    if (!root) return;
    // The old record is dropped only once a root is known; without one, Save leaves it as it was.
    lightmapInfos.clear();
    // Every active transform below the root, the root first, in hierarchy order.
    std::vector<Transform*> all;
    const auto walk = [&](auto&& self, Transform* t) -> void {
        // An inactive object ends the walk for its whole subtree, so nothing below it is renamed
        // or recorded.
        if (!t->GetGameObject()->IsActiveInHierarchy()) return;
        all.push_back(t);
        for (int i = 0; i < t->ChildCount(); ++i) self(self, t->GetChild(i));
    };
    walk(walk, root);
    std::vector<std::string> seen;
    int counter = 0;
    for (Transform* t : all) {
        GameObject& object = *t->GetGameObject();
        // One counter serves all names: lamp, lamp, lamp, post, post become lamp, lamp0, lamp1,
        // post, post2. The new names stay on the scene objects, where FindByPath looks for them.
        if (ContainsName(seen, object.GetName())) object.SetName(object.GetName() + std::to_string(counter++));
        seen.push_back(object.GetName());
    }
    // Renderers here cast and receive no shadows at run time (their light is baked), so there is nothing to
    // switch off before recording.
    for (Transform* t : all) {
        const MeshRenderer* renderer = t->GetGameObject()->GetComponent<MeshRenderer>();
        if (!renderer) continue;
        lightmapInfos.push_back(
            {t->GetGameObject()->GetName(), GetPath(*t), renderer->lightmapIndex, renderer->lightmapScaleOffset});
    }
}

// Builds the path from the top down by recursion, leaving out the root's own name because
// FindByPath starts at the root. For a root "block" holding "house" with a "wall", the wall gives
// "house/wall" and the root gives an empty string.
std::string LightmapItem::GetPath(const Transform& trans) const {
    const Transform* root = rootTransform.TryGet();
    if (&trans == root || !trans.GetParent()) return "";
    const std::string parent = GetPath(*trans.GetParent());
    const std::string& name = trans.GetGameObject()->GetName();
    return parent.empty() ? name : parent + "/" + name;
}

Transform* LightmapItem::FindByPath(const std::string& path) const {
    Transform* root = rootTransform.TryGet();
    return root ? root->Find(path) : nullptr;
}

bool LightmapItem::ContainsName(const std::vector<std::string>& names, const std::string& n) {
    return std::find(names.begin(), names.end(), n) != names.end();
}

void LightmapLights::Reflect(TypeBuilder<LightmapLights>& type) {
    type.Base<Script>();
}

void LightmapUnit::Reflect(TypeBuilder<LightmapUnit>& type) {
    type.Base<Script>();
}
