/*
 * Plays effects from an EffectManager and watches the pooled copies appear, follow a parent, run
 * out and return. The fixture builds four pools under one switched-off object, activates it and
 * runs twenty frames, so every test starts with full pools. Tests reach the pools by index in
 * goRecycles, in the order in which the fixture adds them. Time advances only by simulated frames,
 * while the device tier and time scale are global state that the destructor puts back.
 */
#include <gtest/gtest.h>

#include "core/RegisterCoreTypes.h"
#include "core/device/SysInfoManager.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/effects/EffectManager.h"

using namespace engine;

namespace {

/// A manager with pools for "hole" (two copies at most), "gunfire_01", a second, later "hole", and
/// "FX_Bloodshot_01", whose puff is a burst of particles played once.
class EffectTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;
    EffectTest() {
        static const bool registered = [] {
            engine::RegisterRenderTypes();
            RegisterCoreTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
        // Set before the manager exists, so that it never runs under a tier left over from
        // elsewhere.
        SetTier(true);
        Ref<GameObject> object = GameObject::Create("_EffectManager");
        // The object stays off while the pools are added, so the manager finds all four when it
        // wakes.
        object->SetActive(false);
        manager = object->AddComponent<EffectManager>();
        AddPool(*object, "hole", 2);
        AddPool(*object, "gunfire_01", 3);
        AddPool(*object, "hole", 5);
        // AddPool returns the template, so the particle system goes onto the object that the pool
        // copies.
        ParticleSystem* puff = AddPool(*object, "FX_Bloodshot_01", 2)->AddComponent<ParticleSystem>();
        puff->looping = false;
        puff->duration = 0.2f;
        puff->burst = 6;
        // With no steady rate, the burst of 6 is the only source of particles, and the counts are
        // exact.
        puff->rateOverTime = 0;
        puff->startLifetime = 5;  // Outlives the play, so that only clearing ends it.
        object->SetActive(true);
        runtime.RunFrames(20);  // Warm.
    }
    // Runs even when a fatal check ends a test early, so changed device facts or slow motion
    // cannot leak into the next test.
    ~EffectTest() override {
        SysInfoManager::SetDeviceFacts(nullptr);
        SysInfoManager::Reset();
        Time::SetTimeScale(1);
    }

    static void SetTier(bool highOrMid) {
        // The tier is captured by value because the function is kept and called after SetTier has
        // returned.
        SysInfoManager::SetDeviceFacts([highOrMid] {
            return highOrMid ? DeviceFacts{.osVersion = 14, .screenWidth = 1920, .screenHeight = 1080}
                             : DeviceFacts{.osVersion = 9, .screenWidth = 800, .screenHeight = 480};
        });
        // Reset has to follow the new facts, so that the tier is worked out from them.
        SysInfoManager::Reset();
    }

    // Builds a pool object with its template as a child. The effect is looked up by the template's
    // name; max limits how many copies the pool holds.
    GameObject* AddPool(GameObject& under, const std::string& effect, int max) {
        Ref<GameObject> pool = GameObject::Create("pool_" + effect);
        pool->GetTransform()->SetParent(under.GetTransform());
        Ref<GameObject> origin = GameObject::Create(effect);
        origin->GetTransform()->SetParent(pool->GetTransform());
        GameObjectRecycle* recycle = pool->AddComponent<GameObjectRecycle>();
        recycle->originObj = origin;
        recycle->max = max;
        return origin.Get();
    }

    // Counts copies in use over all pools. Names are matched by their beginning, so a suffix on a
    // copy's name does no harm, and "hole" takes in both pools of that name.
    int Showing(const std::string& effect) const {
        int n = 0;
        for (const auto& ref : manager->goRecycles) {
            for (const auto& item : ref->recycleItems)
                n += item->IsUsing() && item->go && item->go->GetName().starts_with(effect);
        }
        return n;
    }

    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
    EffectManager* manager = nullptr;
};

}  // namespace

TEST_F(EffectTest, PoolsAreFoundByTheFirstTemplateOfTheName) {
    ASSERT_EQ(manager->goRecycles.size(), 4u);
    // The pools at index 0 and 2 both have a template called "hole"; the earlier one wins. The
    // lookup is also case-sensitive.
    EXPECT_EQ(manager->GetEffectRecycle("hole"), manager->goRecycles[0].Get());
    EXPECT_EQ(manager->GetEffectRecycle("gunfire_01"), manager->goRecycles[1].Get());
    EXPECT_EQ(manager->GetEffectRecycle("Hole"), nullptr);
    // Warm: each pool filled to its maximum, its copies waiting switched off.
    EXPECT_EQ(manager->goRecycles[0]->recycleItems.size(), 2u);
    for (const auto& item : manager->goRecycles[1]->recycleItems) EXPECT_FALSE(item->go->IsActiveSelf());
}

TEST_F(EffectTest, APlayShowsACopyForItsTimeAndABusyPoolShowsNoMore) {
    const Vec3 normal(0, 0, -1);
    // Three plays within one frame meet a pool limited to two copies.
    for (int i = 0; i < 3; ++i) manager->Play("hole", {1, 2, 3}, EffectManager::FacingNormal(normal), nullptr, 2);
    runtime.RunFrame();
    // Showing also counts the later "hole" pool, so 2 proves that the extra play did not spill
    // over into it.
    EXPECT_EQ(Showing("hole"), 2);  // The third is simply not shown.
    const auto& item = manager->goRecycles[0]->recycleItems[0];
    EXPECT_TRUE(item->go->IsActiveInHierarchy());
    EXPECT_NEAR(glm::length(item->go->GetTransform()->GetPosition() - Vec3(1, 2, 3)), 0, 1e-4f);
    EXPECT_NEAR(glm::length(item->go->GetTransform()->Forward() - normal), 0, 1e-4f);
    // About 63 frames, or 2.1 s, which goes past the 2 s asked for.
    runtime.RunFrames(int(2.1f / kFrame));
    EXPECT_EQ(Showing("hole"), 0);
    EXPECT_FALSE(item->go->IsActiveSelf());
}

TEST_F(EffectTest, AMuzzleFlashFollowsItsParentThenReturnsToItsPool) {
    Ref<GameObject> gun = GameObject::Create("firepoint");
    manager->Play("gunfire_01", {0, 1, 0}, {0, 0, 0}, gun->GetTransform(), 0.1f);
    runtime.RunFrame();
    const auto& item = manager->goRecycles[1]->recycleItems[0];
    EXPECT_EQ(item->go->GetTransform()->GetParent(), gun->GetTransform());
    gun->GetTransform()->SetPosition({5, 0, 0});
    // No frame runs after the gun moves: the copy is its child, so its world position changes at
    // once.
    EXPECT_NEAR(item->go->GetTransform()->GetPosition().x, 5, 1e-4f);
    // Together with the earlier frame this makes 7 frames, about 0.23 s, well past the 0.1 s of
    // the play.
    runtime.RunFrames(6);
    EXPECT_EQ(item->go->GetTransform()->GetParent(), manager->goRecycles[1]->GetGameObject()->GetTransform());
    EXPECT_FALSE(item->go->IsActiveSelf());
}

TEST_F(EffectTest, SlowMotionStretchesAnEffectAndLowTierShowsNone) {
    // At a tenth of normal speed, one second of play lasts ten real seconds. The checks fall at
    // about 5 s and 10.5 s.
    Time::SetTimeScale(0.1f);
    manager->Play("hole", {}, {}, nullptr, 1);
    runtime.RunFrames(int(5 / kFrame));
    EXPECT_EQ(Showing("hole"), 1) << "half way through ten seconds of real time";
    runtime.RunFrames(int(5.5f / kFrame));
    EXPECT_EQ(Showing("hole"), 0);
    Time::SetTimeScale(1);

    SetTier(false);
    manager->Play("hole", {}, {}, nullptr, 1);
    runtime.RunFrame();
    EXPECT_EQ(Showing("hole"), 0);
    // The tier blocks Play only; GetEffect still hands out a copy.
    EXPECT_EQ(manager->GetEffect("gunfire_01") != nullptr, true) << "taking a copy directly still works";
}

TEST_F(EffectTest, ACopyPlayedAgainStartsItsParticlesAgainAndLeavesNoneBehind) {
    const auto& first = manager->goRecycles[3]->recycleItems.at(0);
    std::vector<int> shown;
    // One puff after another, each on the pool's first copy.
    for (int play = 0; play < 3; ++play) {
        manager->Play("FX_Bloodshot_01", {float(play), 0, 0}, {}, nullptr, 1);
        // Three frames are 0.1 s, enough for the burst to be out while the 1 s play is still
        // running.
        runtime.RunFrames(3);
        ASSERT_TRUE(first->IsUsing()) << "play " << play;
        shown.push_back(first->go->GetComponent<ParticleSystem>()->ParticleCount());
        runtime.RunFrames(int(1.1f / kFrame));
        // The particles would live for 5 s, so a count of zero after 1.1 s can only come from
        // clearing them.
        EXPECT_EQ(first->go->GetComponent<ParticleSystem>()->ParticleCount(), 0) << "play " << play;
    }
    // Leftover particles would raise the later counts above 6, and a system that did not restart
    // would show 0.
    EXPECT_EQ(shown, (std::vector<int>{6, 6, 6}));
}
