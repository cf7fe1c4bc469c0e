/*
 * Loads mission blocks through the game's own scene runtime, rather than submitting meshes by
 * hand, and checks what comes out. The fixture registers the types and asset loaders that the
 * baked models name. Each test then creates a district, sets its block list and callback, calls
 * Init and runs frames until the callback fires. The first test inspects the loaded objects:
 * points, lightmap indices, colliders and the navigation region. The second puts a camera on the
 * rooftop and measures the rendered frame. Both need the baked assets under ASSET_DIR.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "core/RegisterCoreTypes.h"
#include "data/RegisterDataTypes.h"
#include "engine/navigation/RegisterNavigationTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/Mesh.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ModelAsset.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/render/scene/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "framework/RegisterFrameworkTypes.h"
#include "gameplay/npc/NavRegions.h"
#include "gameplay/npc/RegisterNpcTypes.h"
#include "world/RegisterWorldTypes.h"
#include "world/district/SceneMap.h"

using namespace engine;

namespace {

// Stand-ins for the scenery's hit answer and the stadium's goal, which other folders of the game define; the
// blocks name them with no fields of their own.
class BackgroundItemStandIn : public Script {
public:
    std::string hitSound, hitEffect;
    static void Reflect(TypeBuilder<BackgroundItemStandIn>& type) {
        type.Base<Script>()
            .Field("hitSound", &BackgroundItemStandIn::hitSound)
            .Field("hitEffect", &BackgroundItemStandIn::hitEffect);
    }
};
class GoalStandIn : public Script {
public:
    static void Reflect(TypeBuilder<GoalStandIn>& type) { type.Base<Script>(); }
};

class BakedBlockTest : public RenderTest {
protected:
    BakedBlockTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterPhysicsTypes();
            RegisterRenderTypes();
            RegisterWorldTypes();
            RegisterFrameworkTypes();
            RegisterDataTypes();
            RegisterNpcTypes();
            if (!TypeRegistry::Get().Find("BackgroundItem")) RegisterType<BackgroundItemStandIn>("BackgroundItem");
            if (!TypeRegistry::Get().Find("Goal")) RegisterType<GoalStandIn>("Goal");
            return true;
        }();
        (void)registered;
        Resources::SetRoot(ASSET_DIR);
        RegisterNavigationTypes();
        AddTemplateLoader();
        AddRenderAssetLoaders();
    }
    // Declared in the derived class, the runtime is built after the RenderTest base and destroyed
    // before it.
    SceneRuntime runtime{{.simulatedClock = true}};
};

}  // namespace

TEST_F(BakedBlockTest, FirstMissionBlockLoadsWithItsPointsLightAndColliders) {
    SceneMapDistrict* district = GameObject::Create("district")->AddComponent<SceneMapDistrict>();
    district->missionBlocks = "b03,c01,c03_out,c01_out";
    bool loaded = false;
    // The callback has to be in place before Init, so that a load finishing early is still
    // noticed. It captures a local by reference, so it must not fire after the test body has
    // returned.
    district->onLoaded = SceneMapDistrict::Action([&] { loaded = true; });
    district->Init();
    // Stops at the first frame after loading, or after 100 frames, so a load that never completes
    // fails the assertion below instead of hanging.
    for (int frame = 0; frame < 100 && !loaded; ++frame) runtime.RunFrame();
    ASSERT_TRUE(loaded);
    ASSERT_EQ(district->GetGameObject()->GetTransform()->ChildCount(), 4);

    // The first mission's rooftop, by the block's name and by its own.
    const Vec3 roof = district->GetPosition("b03.roof_lookout");
    EXPECT_NEAR(glm::length(roof - Vec3(20.9f, 9.6f, 52.7f)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(district->GetPosition("market_1") - Vec3(50, 0.1f, 75)), 0, 1e-3f);
    // Four blocks are loaded but one entry is expected: the baker writes a SceneMapBlock component
    // only for playable blocks.
    ASSERT_EQ(district->sceneMapBlocks.size(), 1u);

    // Every lightmapped renderer points at a lightmap of the combined table; the c blocks bring their own.
    int lightmapped = 0;
    for (MeshRenderer* renderer : district->GetGameObject()->GetComponentsInChildren<MeshRenderer>()) {
        // A second UV set marks a lightmapped mesh. Each baked block stores lightmapIndex 0 for
        // its own single picture, so indices in the combined table depend on the loader shifting
        // them.
        if (renderer->mesh && !renderer->mesh->Uv1().empty()) {
            ++lightmapped;
            EXPECT_GE(renderer->lightmapIndex, 0) << renderer->GetGameObject()->GetName();
            EXPECT_LT(renderer->lightmapIndex, 2);
        }
    }
    EXPECT_GT(lightmapped, 4);

    // Every collider of the scenery answers a hit; cover sits on the layer that thermal sight sees through.
    int colliders = 0, cover = 0;
    for (Collider* collider : district->GetGameObject()->GetComponentsInChildren<Collider>()) {
        ++colliders;
        const auto* answer = collider->GetGameObject()->GetComponent<BackgroundItemStandIn>();
        // Triggers count towards the total but carry no hit answer; the baker gives BackgroundItem
        // to solid boxes only.
        if (collider->IsTrigger()) continue;
        ASSERT_NE(answer, nullptr) << collider->GetGameObject()->GetName();
        EXPECT_EQ(answer->hitSound, "hit_ground");
        // A prefix test, because the baker numbers repeated names: "car", then "car_1", "car_2".
        if (collider->GetGameObject()->GetName().starts_with("car")) {
            ++cover;
            EXPECT_EQ(collider->GetGameObject()->GetLayer(), int(engine::Layer::Scene1));
        }
    }
    // Lower bounds keep the loop above from passing on an empty scene.
    EXPECT_GT(colliders, 300);
    EXPECT_GT(cover, 5);

    // The block is a navigation region of its own: people find the market's cobbles on its mesh.
    NavManagerProvider* region = NavDispatcher::Instance().GetNavManagerProvider({50, 0.1f, 75});
    ASSERT_NE(region, nullptr);
    ASSERT_NE(region->navManager, nullptr);
    EXPECT_TRUE(region->Box().Contains({50, 0.1f, 75}));
    // The roof is at height 9.6, far above the cobbles; it fits because the baked box reaches 60
    // above the highest walkable vertex.
    EXPECT_TRUE(region->Box().Contains(roof)) << "a roof's point is served by its block";
    EXPECT_TRUE(region->navManager->FindNearest({50, 0.1f, 75}).IsValid());
    EXPECT_TRUE(region->navManager->FindNearest({62, 0.1f, 88}).IsValid());
}

TEST_F(BakedBlockTest, FirstMissionViewThroughTheScenePipelineKeepsTheBudget) {
    SceneMapDistrict* district = GameObject::Create("district")->AddComponent<SceneMapDistrict>();
    district->missionBlocks = "b03,c01,c03_out,c01_out";
    bool loaded = false;
    district->onLoaded = SceneMapDistrict::Action([&] { loaded = true; });
    district->Init();
    // The loop's counter hides the fixture's frame only inside the loop; below it, the name means
    // the render frame again.
    for (int frame = 0; frame < 100 && !loaded; ++frame) runtime.RunFrame();
    ASSERT_TRUE(loaded);

    // The player's camera on the rooftop, turned as the first mission starts it.
    Ref<GameObject> eye = GameObject::Create("eye");
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    camera->farClipPlane = 2500;
    eye->GetTransform()->SetPositionAndRotation(district->GetPosition("b03.roof_lookout"), Euler({15, 47, 0}));
    window->SetSize({800, 480});
    RenderWorld::Get().SetScreenSize({800, 480});
    RenderWorld::Get().Fill(frame, 0);
    // Fog and sky are set after Fill, so these values stand whatever Fill wrote to the
    // environment.
    frame.environment.fog = {.enabled = true, .color = Color::Hex(0xC9D3DC), .start = 80, .end = 900};
    frame.environment.sky.cloudCount = 6;
    const Image image = RenderImage();
    Save(image, "b03_rooftop_engine");
    const RenderStats stats = renderer->LastStats();
    std::printf("First mission through the scene: %d triangles in %d draws, %zu lightmaps\n", stats.triangles,
                stats.drawCalls, frame.environment.lightmaps.size());
    EXPECT_EQ(frame.environment.lightmaps.size(), 2u);
    EXPECT_LE(stats.drawCalls, 150);
    EXPECT_LE(stats.triangles, 110000);
    // The market below is drawn, lit and not the haze.
    const Color32 market = PixelAt(image, {50, 0.2f, 75});
    EXPECT_GT(ColorDistance(market, ToColor32(frame.environment.fog.color)), 20);
}
