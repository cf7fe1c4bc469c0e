#include <gtest/gtest.h>

#include <string>

#include "core/pools/GameObjectRecycle.h"
#include "engine/scene/Transform.h"
#include "framework/FrameworkFixture.h"
#include "framework/PellamVantor.h"
#include "framework/providers/EffectProvider.h"
#include "world/effects/EffectManager.h"

namespace {

/// An effect manager with one pool of "spark" copies, and the effect provider on the router.
class EffectActions : public FrameworkTest {
protected:
    EffectActions() {
        engine::GameObject* spark = engine::GameObject::Create("spark").Get();
        spark->SetActive(false);
        engine::GameObject* manager = engine::GameObject::Create("_EffectManager").Get();
        engine::GameObject* pools = engine::GameObject::Create("sparks").Get();
        pools->GetTransform()->SetParent(manager->GetTransform());
        pool = pools->AddComponent<GameObjectRecycle>();
        pool->originObj = engine::Ref<engine::GameObject>(spark);
        manager->AddComponent<EffectManager>();
        router.RegisterProvider(EffectProvider::PROVIDER_EFFECT, &provider);
    }
    ~EffectActions() override { router.UnregisterProvider(EffectProvider::PROVIDER_EFFECT); }

    /// The one copy the pool made, or none.
    engine::GameObject* Copy() const {
        return pool->recycleItems.empty() ? nullptr : pool->recycleItems[0]->go.TryGet();
    }

    EffectProvider provider;
    IRouter& router = PellamVantor::Instance().Router();
    GameObjectRecycle* pool = nullptr;
};

}  // namespace

TEST_F(EffectActions, PlaysAtAPlaceForASecondOrAsTurnedAndTimed) {
    router.Route("ACTION_EFFECT_PLAY", {std::string("spark"), engine::Vec3{1, 2, 3}});
    runtime.RunFrame();
    ASSERT_NE(Copy(), nullptr);
    EXPECT_TRUE(Copy()->IsActiveSelf());
    EXPECT_EQ(Copy()->GetTransform()->GetPosition(), (engine::Vec3{1, 2, 3}));
    RunSeconds(0.8f);
    EXPECT_TRUE(Copy()->IsActiveSelf());
    RunSeconds(0.4f);
    EXPECT_FALSE(Copy()->IsActiveSelf());

    router.Route("ACTION_EFFECT_PLAY", {std::string("spark"), engine::Vec3{0, 1, 0}, engine::Vec3{0, 90, 0}, 0.3f});
    runtime.RunFrame();
    EXPECT_TRUE(Copy()->IsActiveSelf());
    EXPECT_NEAR(Copy()->GetTransform()->GetEulerAngles().y, 90, 1e-2);
    RunSeconds(0.4f);
    EXPECT_FALSE(Copy()->IsActiveSelf());
}

TEST_F(EffectActions, AnotherShapePlaysNothing) {
    router.Route("ACTION_EFFECT_PLAY", {std::string("spark")});
    router.Route("ACTION_EFFECT_PLAY", {std::string("spark"), engine::Vec3{0, 0, 0}, engine::Vec3{0, 0, 0}, 1.0});
    router.Route("ACTION_EFFECT_PLAY", {engine::Vec3{0, 0, 0}, std::string("spark")});
    runtime.RunFrames(2);
    for (const auto& item : pool->recycleItems) EXPECT_FALSE(item->IsUsing());
}
