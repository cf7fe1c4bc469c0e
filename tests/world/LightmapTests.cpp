#include <gtest/gtest.h>

#include <ranges>
#include "core/RegisterCoreTypes.h"

#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/lightmaps/Lightmaps.h"

using namespace engine;

namespace {

class LightmapTest : public ::testing::Test {
protected:
    LightmapTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
    }

    /// An item with `count` lightmaps of its own, made inactive so that it registers only when asked.
    LightmapItem& Item(int count, int force = -1) {
        Ref<GameObject> object = GameObject::Create("block");
        object->SetActive(false);
        LightmapItem* item = object->AddComponent<LightmapItem>();
        item->lightmapOffsetForce = force;
        item->lightmaps.resize(std::size_t(count));
        return *item;
    }

    /// Which item each table entry came from, by the order of `items`; -1 for an empty filler.
    std::vector<int> Owners(std::initializer_list<LightmapItem*> items) {
        std::vector<int> owners;
        for (const auto& entry : manager().lightmaps) {
            int owner = -1, index = 0;
            for (LightmapItem* item : items) {
                for (const auto& own : item->Shared()) {
                    if (own == entry) owner = index;
                }
                ++index;
            }
            owners.push_back(owner);
        }
        return owners;
    }

    LightmapManager& manager() { return LightmapManager::Instance(); }

    SceneRuntime runtime{{.simulatedClock = true}};
};

}  // namespace

TEST_F(LightmapTest, UnforcedItemsAppendAndReloadGivesRunningOffsets) {
    LightmapItem& first = Item(2);
    LightmapItem& second = Item(3);
    manager().Register(first);
    manager().Register(second);
    manager().Register(second);  // Twice changes nothing.
    EXPECT_EQ(Owners({&first, &second}), (std::vector<int>{0, 0, 1, 1, 1}));

    // A renderer recorded with index 1 in the second item lands on table entry 3.
    Ref<GameObject> root = GameObject::Create("root");
    Ref<GameObject> child = GameObject::Create("wall");
    child->GetTransform()->SetParent(root->GetTransform());
    MeshRenderer* wall = child->AddComponent<MeshRenderer>();
    GameObject::Create("bare")->GetTransform()->SetParent(root->GetTransform());
    second.rootTransform = Ref<Transform>(root->GetTransform());
    // A record whose object has no renderer, and one whose path no longer resolves, are passed over.
    second.lightmapInfos = {{"bare", "bare", 0, {1, 1, 0, 0}},
                            {"gone", "gone", 0, {1, 1, 0, 0}},
                            {"wall", "wall", 1, {0.5f, 0.5f, 0.25f, 0}}};
    manager().Reload();
    EXPECT_EQ(first.lightmapOffset, 0);
    EXPECT_EQ(second.lightmapOffset, 2);
    EXPECT_EQ(wall->lightmapIndex, 3);
    EXPECT_EQ(wall->lightmapScaleOffset, Vec4(0.5f, 0.5f, 0.25f, 0));
    EXPECT_EQ(RenderWorld::Get().Lightmaps().size(), 5u);
    EXPECT_EQ(RenderWorld::Get().GetLightmapsMode(), RenderWorld::LightmapsMode::NonDirectional);
}

TEST_F(LightmapTest, ForcedItemsPadInsertOrOverwrite) {
    struct Case {
        int tableBefore;
        int force;
        int count;
        std::vector<int> owners;  // 0 the earlier entries, 1 the forced item's, -1 a filler
    };
    const Case cases[] = {
        {1, 4, 2, {0, -1, -1, -1, 1, 1}},  // padded with empty wrappers up to the forced index
        {2, 0, 2, {1, 1, 0, 0}},           // exactly k + n entries: inserted in front
        {3, 0, 2, {1, 1, 0}},              // more than k + n entries: written over
    };
    for (const Case& c : cases) {
        manager().lightmaps.clear();
        manager().lightmapItems.clear();
        LightmapItem& earlier = Item(c.tableBefore);
        manager().Register(earlier);
        LightmapItem& forced = Item(c.count, c.force);
        manager().Register(forced);
        EXPECT_EQ(Owners({&earlier, &forced}), c.owners) << "table of " << c.tableBefore << ", forced at " << c.force;
    }
}

TEST_F(LightmapTest, UnregisterTakesOutOnlyTheItemsOwnEntries) {
    LightmapItem& first = Item(2);
    LightmapItem& second = Item(1);
    manager().Register(first);
    manager().Register(second);
    manager().Unregister(first);
    EXPECT_EQ(Owners({&first, &second}), (std::vector<int>{1}));
    manager().Unregister(first);
    EXPECT_EQ(manager().lightmapItems.size(), 1u);
}

TEST_F(LightmapTest, SaveMakesNamesUniqueAndRecordsPathsBelowTheRoot) {
    Ref<GameObject> root = GameObject::Create("block");
    for (const char* name : {"A", "A", "B", "A"})
        GameObject::Create(name)->GetTransform()->SetParent(root->GetTransform());
    Transform* b = root->GetTransform()->GetChild(2);
    GameObject::Create("sign")->GetTransform()->SetParent(b);
    // Every object but the root draws something, each with its own lightmap index.
    int index = 0;
    for (GameObject* object : root->GetComponentsInChildren<Transform>() |
                                  std::views::transform([](Transform* t) { return t->GetGameObject(); })) {
        if (object == root.Get()) continue;
        object->AddComponent<MeshRenderer>()->lightmapIndex = index++;
    }
    LightmapItem& item = Item(1);
    item.rootTransform = Ref<Transform>(root->GetTransform());
    item.Save();
    std::vector<std::string> names, paths;
    for (const LightmapInfo& info : item.lightmapInfos) {
        names.push_back(info.name);
        paths.push_back(info.path);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A0", "B", "sign", "A1"}));
    EXPECT_EQ(paths, (std::vector<std::string>{"A", "A0", "B", "B/sign", "A1"}));
    EXPECT_EQ(item.FindByPath("B/sign"), b->GetChild(0));
    EXPECT_EQ(item.GetPath(*root->GetTransform()), "");
}
