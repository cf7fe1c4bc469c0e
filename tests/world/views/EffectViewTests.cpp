/*
 * Checks the pooled effects by playing them in a running scene and looking at both particle counts
 * and rendered pixels. Each test instantiates the effect manager's template, runs frames so the
 * pools can fill, plays effects by name, advances a little and draws through a camera. Time is
 * counted in simulated frames, so the frame counts between Play and the checks decide which
 * effects are still alive. Pixel checks compare an effect's place with a patch of background
 * instead of fixed colours.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/RegisterCoreTypes.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/effects/EffectManager.h"

using namespace engine;

namespace {

class EffectView : public RenderTest {
protected:
    // Thirty simulated frames make a second, so RunFrames(60) stands for two seconds however long
    // the machine takes.
    static constexpr float kFrame = 1.0f / 30;
    EffectView() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterRenderTypes();
            RegisterAnimationTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
        Resources::SetRoot(ASSET_DIR);
        AddTemplateLoader();
        AddRenderAssetLoaders();
    }
    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
};

}  // namespace

TEST_F(EffectView, ThePoolsTemplateHoldsEveryEffectAndAnExplosionShows) {
    const auto manager = Resources::Load<GameObject>("_EffectManager");
    ASSERT_TRUE(manager);
    GameObject* placed = runtime.Instantiate(*manager);
    placed->SetName("_EffectManager");
    // The pools are given two simulated seconds before the checks below expect items in them.
    runtime.RunFrames(60);
    EffectManager& effects = *placed->GetComponent<EffectManager>();
    for (const char* name : {"hole", "FX_Bloodshot_01", "FX_Explosion_01", "gunfire_01", "gunfire_02", "bullettail_01",
                             "FX_Smoke_RPG", "flash_101", "FX_upgrade_01", "Fire_sparks_A"}) {
        GameObjectRecycle* pool = effects.GetEffectRecycle(name);
        // Stops the test here, since the next lines dereference the pool.
        ASSERT_NE(pool, nullptr) << name;
        EXPECT_NE(pool->originObj.Get(), pool->GetGameObject()) << name << " has its template as a child";
        EXPECT_FALSE(pool->recycleItems.empty()) << name << " is warm";
    }
    EXPECT_GE(effects.GetEffectRecycle("bullettail_01")->max, 9);

    Ref<GameObject> eye = GameObject::Create("eye");
    eye->AddComponent<Camera>()->fieldOfView = 50;
    eye->GetTransform()->SetPositionAndRotation({0, 1.5f, -12}, kNoRotation);
    effects.Play("FX_Explosion_01", {0, 0, 0}, {0, 0, 0}, nullptr, 1);
    effects.Play("gunfire_01", {-3, 1.5f, -4}, {0, 90, 0}, nullptr, 0.1f);
    // Five frames are about 0.17 s: inside the 1 s given to the explosion, but past the 0.1 s
    // given to the gunfire.
    runtime.RunFrames(5);
    window->SetSize({640, 360});
    RenderWorld::Get().SetScreenSize({640, 360});
    // Refills the frame on every call, so each picture shows the scene as it stands then. Fog is
    // switched off after Fill, because haze would shift the colours being compared.
    const auto draw = [&](const std::string& name) {
        RenderWorld::Get().Fill(frame, 0);
        frame.environment.fog.enabled = false;
        const Image image = RenderImage();
        Save(image, name);
        return image;
    };
    const Image burst = draw("effect_explosion");
    const Color32 sky = PixelAt(burst, {8, 8, 30});
    const Color32 fire = PixelAt(burst, {0, 1.2f, 0});
    EXPECT_GT(ColorDistance(fire, sky), 40) << "the fireball shows";
    EXPECT_GT(fire.r, fire.b) << "and is warm";
    // The float nearest 1/30 is slightly above it, so the division truncates to 29 frames. With
    // the five already run that makes 34, about 1.13 s, which is past the explosion's 1 s.
    runtime.RunFrames(int(1.0f / kFrame));
    const Image after = draw("effect_after");
    // Both points are at height 1.2, but the second lies off to the side and far behind, so a
    // small difference means nothing is left in front of the background.
    EXPECT_LT(ColorDistance(PixelAt(after, {0, 1.2f, 0}), PixelAt(after, {8, 1.2f, 30})), 25)
        << "and is gone after its time";
}

TEST_F(EffectView, EveryPooledEffectThrowsItsParticles) {
    const auto manager = Resources::Load<GameObject>("_EffectManager");
    ASSERT_TRUE(manager);
    GameObject* placed = runtime.Instantiate(*manager);
    placed->SetName("_EffectManager");
    runtime.RunFrames(60);
    EffectManager& effects = *placed->GetComponent<EffectManager>();

    // Side by side in a row before the camera, each turned to spray across the view or upward.
    const struct {
        const char* name;
        Vec3 at;
        Vec3 euler;
        float seconds;
    } row[] = {
        {"hole", {-7.5f, 1, 0}, {0, 180, 0}, 2},        {"FX_Bloodshot_01", {-5.5f, 1.2f, 0}, {0, 180, 0}, 2},
        {"FX_Explosion_01", {-2, 0, 3}, {0, 0, 0}, 2},  {"gunfire_01", {1.5f, 1.5f, 0}, {0, 90, 0}, 2},
        {"gunfire_02", {1.5f, 0.6f, 0}, {0, 90, 0}, 2}, {"bullettail_01", {4, 2.5f, 0}, {0, 90, 0}, 2},
        {"FX_Smoke_RPG", {4, 1, 0}, {0, 90, 0}, 2},     {"flash_101", {6, 2, 0}, {0, 180, 0}, 2},
        {"Fire_sparks_A", {7.5f, 0, 0}, {0, 0, 0}, 2},  {"FX_upgrade_01", {6, 0, -1}, {0, 0, 0}, 2},
    };
    for (const auto& effect : row) effects.Play(effect.name, effect.at, effect.euler, nullptr, effect.seconds);
    // Two frames are about 0.067 s, still under that tenth.
    runtime.RunFrames(2);  // The muzzle's sparks live a tenth of a second.
    for (const auto& effect : row) {
        GameObjectRecycle* pool = effects.GetEffectRecycle(effect.name);
        int particles = 0;
        for (const auto& item : pool->recycleItems) {
            // Warm pools also hold idle items, so only those in use are counted. Particles are
            // summed over all systems below an item, so an effect passes if any one of its systems
            // emits.
            if (!item->IsUsing()) continue;
            for (ParticleSystem* system : item->go->GetComponentsInChildren<ParticleSystem>())
                particles += system->ParticleCount();
        }
        EXPECT_GT(particles, 0) << effect.name << " throws particles";
    }

    Ref<GameObject> eye = GameObject::Create("eye");
    eye->AddComponent<Camera>()->fieldOfView = 60;
    eye->GetTransform()->SetPositionAndRotation({0, 1.8f, -7}, kNoRotation);
    window->SetSize({960, 540});
    RenderWorld::Get().SetScreenSize({960, 540});
    RenderWorld::Get().Fill(frame, 0);
    frame.environment.fog.enabled = false;
    const Image image = RenderImage();
    Save(image, "effect_row");
    const Color32 sky = PixelAt(image, {0, 9, 30});
    EXPECT_GT(ColorDistance(PixelAt(image, {-2, 1.5f, 3}), sky), 40) << "the fireball shows";
    // Twelve more frames, 0.4 s, give a second picture that is saved for viewing and not checked.
    runtime.RunFrames(12);
    RenderWorld::Get().Fill(frame, 0);
    frame.environment.fog.enabled = false;
    Save(RenderImage(), "effect_row_later");
}
