/*
 * Tests the object pools, from a single pool's growth and reuse to the provider that finds pools
 * by name. A pool copies its template up to max, Retain hands out an item and Release gives it
 * back. The fixture supplies a template and an object to carry the pool, and the tests look into
 * recycleItems to see which copies exist and which are in use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/pools/CompRecycle.h"
#include "core/pools/GameObjectRecycle.h"
#include "core/pools/ObjectPoolProvider.h"
#include "engine/scene/TypeBuilder.h"

using engine::GameObject;
using engine::Ref;

namespace {

/// The component that pooled copies carry.
class Spark : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<Spark>& type) { type.Base<engine::Script>(); }
};

/// A live template object "Spark" and a pool object "Sparks".
class Pools : public CoreTest {
protected:
    Pools() {
        engine::RegisterType<Spark>("Spark");
        spark->AddComponent<Spark>();
    }

    /// A pool on "Sparks" over the template, of `max` copies.
    template <class P = GameObjectRecycle>
    P& Pool(int max) {
        // The fields are set after the component is added, so this suits pools that are filled
        // later by Retain or WarmUp. A pool that warms itself on creation needs its object
        // inactive during setup.
        auto* pool = sparks->AddComponent<P>();
        pool->originObj = spark;
        pool->max = max;
        return *pool;
    }

    Ref<GameObject> spark = GameObject::Create("Spark");
    Ref<GameObject> sparks = GameObject::Create("Sparks");
};

}  // namespace

TEST_F(Pools, ABelowLimitPoolGrowsThenReusesTheFirstFreeItem) {
    GameObjectRecycle& pool = Pool(10);
    // Each item is released before the next Retain, yet ten items result: below max the pool makes
    // a new copy even when a free one exists.
    for (int i = 0; i < 10; ++i) pool.Retain()->Release();
    EXPECT_EQ(pool.recycleItems.size(), 10u);
    spark->SetActive(false);
    pool.recycleItems[3]->go->SetActive(true);
    const auto reused = pool.Retain();
    EXPECT_EQ(reused, pool.recycleItems[0]);
    EXPECT_FALSE(reused->go->IsActiveSelf());  // Retaining a plain copy does not activate it.
    // Item 3 was activated by hand and is still handed out, so being active does not mark an item
    // as used. With all ten out, the next Retain gives null.
    for (int i = 1; i < 10; ++i) EXPECT_NE(pool.Retain(), nullptr);
    EXPECT_EQ(pool.Retain(), nullptr);
}

TEST_F(Pools, AWarmUpMakesFourInactiveChildrenAFrame) {
    GameObjectRecycle& pool = Pool(10);
    pool.WarmUp();
    // The first size is taken before any frame has run, so the first batch of four comes from
    // WarmUp itself. The last batch is cut to 2 by the limit of 10.
    std::vector<std::size_t> sizes{pool.recycleItems.size()};
    for (int frame = 0; frame < 4; ++frame) {
        runtime.RunFrame();
        sizes.push_back(pool.recycleItems.size());
    }
    EXPECT_THAT(sizes, ::testing::ElementsAre(4, 8, 10, 10, 10));
    for (const auto& item : pool.recycleItems) {
        EXPECT_EQ(item->go->GetParent(), sparks.Get());
        EXPECT_FALSE(item->go->IsActiveSelf());
        EXPECT_NE(item->go->GetComponent<Spark>(), nullptr);
    }
}

TEST_F(Pools, AComponentPoolWarmsItselfAndActivatesWhatItHandsOut) {
    sparks->SetActive(false);  // Set up as the editor would: before it is created.
    auto* pool = sparks->AddComponent<CompRecycle<Spark>>();
    pool->originObj = spark;
    pool->max = 2;
    sparks->SetActive(true);
    // Nothing was retained yet, so both copies come from the pool's own warm-up.
    ASSERT_EQ(pool->recycleItems.size(), 2u);
    const auto item = pool->Retain();
    EXPECT_TRUE(item->go->IsActiveSelf());
    EXPECT_EQ(item->comp.Get(), item->go->GetComponent<Spark>());
    item->Release();
    EXPECT_FALSE(item->go->IsActiveSelf());
}

TEST_F(Pools, APoolOfItsOwnObjectCopiesItselfWithoutThePoolOrItsCopies) {
    sparks->AddComponent<Spark>();
    auto* pool = sparks->AddComponent<GameObjectRecycle>();
    // With originObj left unset, the pool takes its own object as the template.
    pool->max = 10;
    pool->WarmUp();
    runtime.RunFrames(4);
    ASSERT_EQ(pool->recycleItems.size(), 10u);
    EXPECT_EQ(sparks->Children().size(), 10u);
    for (const auto& item : pool->recycleItems) {
        EXPECT_EQ(item->go->GetComponent<GameObjectRecycle>(), nullptr);
        EXPECT_NE(item->go->GetComponent<Spark>(), nullptr);
        // Later copies are made while earlier ones already hang below the template, so a plain
        // copy of the hierarchy would bring those along.
        EXPECT_TRUE(item->go->Children().empty());
    }
    EXPECT_EQ(sparks->GetComponents<GameObjectRecycle>().size(), 1u);
}

TEST_F(Pools, TheProviderFindsPoolsByTheirObjectsName) {
    ObjectPoolProvider& provider = ObjectPoolProvider::Instance();
    GameObjectRecycle* pool = provider.CreateRecyclePool(spark, 3);
    EXPECT_EQ(pool->GetGameObject()->GetName(), "Spark");
    EXPECT_EQ(provider.GetRecyclePool("Spark"), pool);
    // An unknown pool name gives null rather than creating a pool.
    EXPECT_EQ(provider.Retain("Smoke"), nullptr);
    GameObject* copy = provider.Retain("Spark");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(pool->recycleItems[0]->IsUsing());
    provider.Release("Spark", copy);
    EXPECT_FALSE(pool->recycleItems[0]->IsUsing());
}
