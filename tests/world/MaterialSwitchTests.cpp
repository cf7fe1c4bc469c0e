/*
 * Tests the components that choose, swap, scroll and reorder materials, and the helpers that drive
 * particle systems. The fixture adds three named materials to Resources, and Names turns a
 * renderer's slots into text, so most checks compare short strings. The components that load on
 * activation are set up on a switched-off object, and their result is read straight after
 * SetActive; the timed ones are stepped with simulated frames of 0.05 s. Device tier and time
 * scale are global, so the fixture resets both when a test ends.
 */
#include <gtest/gtest.h>

#include "core/RegisterCoreTypes.h"
#include "core/device/SysInfoManager.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/render/scene/ParticleSystem.h"
#include "engine/render/scene/RegisterRenderTypes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/RegisterWidgetTypes.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "ui/tweens/UITweens.h"
#include "world/RegisterWorldTypes.h"
#include "world/particles/ParticleHelpers.h"
#include "world/switches/MaterialSwitches.h"

using namespace engine;

namespace {

// Long enough that two frames make one step of the chaser and that a single frame exceeds the
// particle updater's 0.03 s.
constexpr float kFrame = 0.05f;

/// Three packaged materials, "m/red", "m/green" and "m/blue", and a way to pick the device's tier.
class MaterialTest : public ::testing::Test {
protected:
    MaterialTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterRenderTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
        for (const char* name : {"red", "green", "blue"}) {
            auto material = std::make_shared<Material>();
            // The name repeats the last part of the path, which lets Names show what a renderer
            // holds.
            material->name = name;
            Resources::Add(typeid(Material), std::string("m/") + name, material);
        }
    }
    // Device facts and time scale outlive the fixture, so they are put back here, also after a
    // failed test.
    ~MaterialTest() override {
        SysInfoManager::SetDeviceFacts(nullptr);
        SysInfoManager::Reset();
        Time::SetTimeScale(1);
    }

    // High and Mid differ only in the system version, 30 against 14, while Low has both an old
    // version and a small screen. The check at the end stops a test from quietly running under the
    // wrong tier if the thresholds change.
    static void SetTier(SysInfoManager::SysLevel level) {
        SysInfoManager::SetDeviceFacts([level] {
            switch (level) {
                case SysInfoManager::SysLevel::High:
                    return DeviceFacts{.osVersion = 30, .screenWidth = 1920, .screenHeight = 1080};
                case SysInfoManager::SysLevel::Mid:
                    return DeviceFacts{.osVersion = 14, .screenWidth = 1920, .screenHeight = 1080};
                // Low leaves the switch and takes the facts returned below it.
                case SysInfoManager::SysLevel::Low: break;
            }
            return DeviceFacts{.osVersion = 9, .screenWidth = 800, .screenHeight = 480};
        });
        SysInfoManager::Reset();
        // A failure here is reported but only returns from SetTier; the calling test goes on.
        ASSERT_EQ(SysInfoManager::GetSysLevel(), level);
    }

    // Several checks compare this result by pointer, so they rely on Load giving the same object
    // for the same path each time.
    static std::shared_ptr<Material> Packaged(const char* name) {
        return Resources::Load<Material>(std::string("m/") + name);
    }
    /// A renderer with one material, "original", on an object that is switched off until `Start`.
    MeshRenderer* Renderer(const std::string& name = "lamp") {
        // Nothing here switches the object off; tests that must set fields before a component
        // wakes do that themselves.
        GameObject* object = GameObject::Create(name).Get();
        auto* renderer = object->AddComponent<MeshRenderer>();
        renderer->materials = {original};
        return renderer;
    }
    // Joins the material names with commas and writes "-" for an empty slot, so {blue, none}
    // becomes "blue,-".
    static std::string Names(const MeshRenderer& renderer) {
        std::string names;
        for (const auto& material : renderer.materials)
            names += (names.empty() ? "" : ",") + (material ? material->name : "-");
        return names;
    }

    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
    // One material for all renderers of a test. A component that wrote to it instead of to a copy
    // would change every one of them.
    std::shared_ptr<Material> original = [] {
        auto material = std::make_shared<Material>();
        material->name = "original";
        return material;
    }();
};

}  // namespace

TEST_F(MaterialTest, TheLoaderPicksTheTiersListSlotBySlot) {
    const struct {
        SysInfoManager::SysLevel tier;
        const char *high, *mid, *low;
        const char* result;
    } cases[] = {
        {SysInfoManager::SysLevel::High, "m/red,m/green", "m/blue", "", "red,green"},
        {SysInfoManager::SysLevel::Mid, "m/red,m/green", "m/blue", "", "blue"},
        {SysInfoManager::SysLevel::Mid, "m/red,m/green", "", "m/blue", "red,green"},
        {SysInfoManager::SysLevel::Low, "m/red", "m/blue", "", "original"},
        {SysInfoManager::SysLevel::Low, "", "", "m/blue,m/none", "blue,-"},
    };
    // High uses its own list. Mid falls back to the high list when its own is empty, but Low does
    // not fall back and keeps the original. The number of slots follows the list: two names for
    // one slot give "red,green", and a path that loads nothing leaves an empty slot.
    for (const auto& c : cases) {
        SetTier(c.tier);
        MeshRenderer* renderer = Renderer();
        GameObject* object = renderer->GetGameObject();
        object->SetActive(false);
        auto* loader = object->AddComponent<MaterialLoader>();
        loader->pathHigh = c.high, loader->pathMid = c.mid, loader->pathLow = c.low;
        // Switching on does the loading at once; no frame is run before the check.
        object->SetActive(true);
        EXPECT_EQ(Names(*renderer), c.result) << c.high << " / " << c.mid << " / " << c.low;
    }

    // Copies of their own, and a list with a missing material copies nothing.
    SetTier(SysInfoManager::SysLevel::High);
    for (const char* list : {"m/red", "m/red,m/none"}) {
        MeshRenderer* renderer = Renderer();
        renderer->GetGameObject()->SetActive(false);
        auto* loader = renderer->GetGameObject()->AddComponent<MaterialLoader>();
        loader->instantiateOne = true;
        loader->pathHigh = list;
        renderer->GetGameObject()->SetActive(true);
        if (std::string(list) == "m/red") {
            // Only the beginning is compared, since a copy's name may be longer than that of its
            // source.
            EXPECT_EQ(Names(*renderer).rfind("red", 0), 0u) << Names(*renderer);
            EXPECT_NE(renderer->materials[0], Packaged("red"));
        } else {
            // Without copying, a missing material leaves an empty slot. With copying, one missing
            // entry makes the loader drop the whole list, so even "m/red" is not applied.
            EXPECT_EQ(Names(*renderer), "original");
        }
    }
}

TEST_F(MaterialTest, TheSwitcherLoadsItsPairAndSwapsTheGroups) {
    // On this tier the Low paths apply, so red and green are expected and neither blue path is
    // used.
    SetTier(SysInfoManager::SysLevel::Low);
    MeshRenderer* a = Renderer("a");
    MeshRenderer* b = Renderer("b");
    GameObject* sign = GameObject::Create("sign").Get();
    sign->SetActive(false);
    auto* switcher = sign->AddComponent<MaterialSwitcher>();
    switcher->material1 = Packaged("blue");  // Only one is set: both come from the paths.
    switcher->materialPath1 = "m/blue", switcher->materialPath1Low = "m/red";
    switcher->materialPath2 = "m/blue", switcher->materialPath2Low = "m/green";
    switcher->group1 = {Ref<MeshRenderer>(a)};
    switcher->group2 = {Ref<MeshRenderer>(b)};
    sign->SetActive(true);
    EXPECT_EQ(switcher->material1, Packaged("red"));
    EXPECT_EQ(Names(*a), "green") << "group 1 first shows the second";
    EXPECT_EQ(Names(*b), "red");
    // The swap comes at about three seconds: at 2.9 s nothing has changed yet, and three more
    // frames add 0.15 s and go past it.
    runtime.RunFrames(int(2.9f / kFrame));
    EXPECT_EQ(Names(*a), "green");
    runtime.RunFrames(3);
    EXPECT_EQ(Names(*a), "red");
    EXPECT_EQ(Names(*b), "green");

    // Off, it holds; on again, it goes on from its state.
    sign->SetActive(false);
    // Four seconds is longer than one interval, so a timer still running while the object is off
    // would have shown green here.
    runtime.RunFrames(int(4 / kFrame));
    EXPECT_EQ(Names(*a), "red");
    sign->SetActive(true);
    // Activation swaps straight away, before any frame runs: a goes from red to green.
    EXPECT_EQ(Names(*a), "green");
}

TEST_F(MaterialTest, TheChaserPaintsTheRowOneAtATimeAndTheNextPassWithTheOther) {
    std::vector<MeshRenderer*> row = {Renderer("r0"), Renderer("r1"), Renderer("r2")};
    GameObject* chaser = GameObject::Create("chaser").Get();
    auto* sequence = chaser->AddComponent<MaterialSequence>();
    sequence->material1 = Packaged("red");
    sequence->material2 = Packaged("green");
    for (MeshRenderer* renderer : row) sequence->group.emplace_back(renderer);
    // The first renderer is painted inside this call; the step at time 0 below runs no frames
    // before checking.
    sequence->StartSequence();
    const struct {
        float at;
        const char* names[3];
    } steps[] = {
        {0, {"red", "original", "original"}},
        {0.1f, {"red", "red", "original"}},
        {0.2f, {"red", "red", "red"}},
        {0.3f, {"green", "red", "red"}},
    };
    float now = 0;
    // The steps are 0.1 s apart. After the third renderer turns red at 0.2 s, the next step begins
    // a new pass and paints the first one green.
    for (const auto& step : steps) {
        // Rounding is needed because 0.3 - 0.2 in floating point can give slightly less than two
        // frames, which a plain cast would cut to one.
        runtime.RunFrames(int(std::lround((step.at - now) / kFrame)));
        now = step.at;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Names(*row[std::size_t(i)]), step.names[i]) << step.at << " s, " << i;
    }
    sequence->StopSequence();
    // Half a second is enough to expose a sequence that did not stop: the second renderer would
    // have turned green at 0.4 s.
    runtime.RunFrames(10);
    EXPECT_EQ(Names(*row[1]), "red");

    // An empty row ends at once.
    auto* empty = GameObject::Create("empty")->AddComponent<MaterialSequence>();
    empty->StartSequence();
    // There is nothing to compare; the test passes if the sequence returns without looping forever
    // or reading a missing renderer.
    runtime.RunFrames(2);
}

TEST_F(MaterialTest, TheOffsetFollowsItsTweenOnTheRenderersOwnMaterial) {
    MeshRenderer* water = Renderer("water");
    GameObject* object = water->GetGameObject();
    auto* tween = object->AddComponent<TweenVector2>();
    auto* scroll = object->AddComponent<MaterialOffset>();
    scroll->propertyNames = {"_MainTex", "_Detail"};
    // One frame lets both components start before the tween's value is set by hand.
    runtime.RunFrames(1);
    // With equal ends the tween yields the same value at any point, so the result does not depend
    // on how far it has run.
    tween->from = tween->to = Vec2(0.25f, 0.5f);
    tween->SetValue(tween->to);
    // The scroller picks up the tween's value during a frame, so one has to pass before the
    // offsets are read.
    runtime.RunFrames(1);
    EXPECT_EQ(scroll->offset, Vec2(0.25f, 0.5f));
    EXPECT_NE(water->materials[0], original) << "the renderer's own copy";
    // Both listed properties get the same offset; this reads the second of them.
    EXPECT_EQ(water->materials[0]->GetTextureOffset("_Detail"), Vec2(0.25f, 0.5f));
    // The shared material keeps its zero offset, so other renderers using it would not scroll
    // along.
    EXPECT_EQ(original->GetTextureOffset("_MainTex"), Vec2(0));
}

TEST_F(MaterialTest, ParticlesMoveInRealTimeOnlyWhileTheGameIsAllButStopped) {
    GameObject* smoke = GameObject::Create("smoke").Get();
    auto* system = smoke->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    // The system emits nothing by itself, and the one particle sent out by hand lives for 100 s,
    // far beyond the test.
    system->rateOverTime = 0;
    system->startLifetime = 100;
    system->startSpeed = 1;
    system->coneAngle = 0;
    system->worldSpace = false;
    auto* updater = smoke->AddComponent<ParticleUpdater>();
    runtime.RunFrames(1);
    system->Emit(1);
    // Half a second at normal speed, during which the updater must not step, or the particles
    // would move twice as far as they should.
    runtime.RunFrames(10);
    EXPECT_EQ(updater->time, 0) << "at full speed the game moves them itself";

    // Stopped, it steps every frame (0.05 s exceeds 0.03 s), the first step covering the time at full speed.
    Time::SetTimeScale(0);
    runtime.RunFrames(1);
    // Ten frames at full speed and one stopped frame make 11 * 0.05 = 0.55 s.
    EXPECT_NEAR(updater->time, 0.55f, 1e-3f);
    runtime.RunFrames(9);
    // Nine more frames add 0.45 s.
    EXPECT_NEAR(updater->time, 1, 1e-3f);
    // The test never fills this list; the updater found the system on its own object.
    EXPECT_EQ(updater->particleSystems.size(), 1u);
}

TEST_F(MaterialTest, AParticleMaterialSlotsInJustBehindItsWidget) {
    // The fixture leaves out the widget types, and only this test needs them.
    RegisterWidgetTypes();
    UiSystem::SetScreenSize({800, 480});
    GameObject* ui = GameObject::Create("ui").Get();
    ui->AddComponent<UiRoot>();
    // Two pictures of their own draw in two draw calls, the second over the first.
    std::vector<TextureWidget*> pictures;
    for (const char* name : {"back", "front"}) {
        GameObject* object = GameObject::Create(name).Get();
        object->GetTransform()->SetParent(ui->GetTransform(), false);
        auto* picture = object->AddComponent<TextureWidget>();
        picture->texture = std::make_shared<Texture>(4, 4);
        pictures.push_back(picture);
    }
    GameObject* sparks = GameObject::Create("sparks").Get();
    sparks->GetTransform()->SetParent(ui->GetTransform(), false);
    auto* system = sparks->AddComponent<ParticleSystem>();
    system->material = Packaged("red");
    auto* behind = sparks->AddComponent<ParticleRenderQueue>();
    // The particles are tied to the front picture, so they belong between the two.
    behind->uw = pictures[1];
    behind->runOnlyOnce = true;

    // The first frame: the widgets have no draw call yet, and the one chance passes.
    runtime.RunFrames(1);
    // The single run is used up even though there was no draw call to follow, and the queue stays
    // as it was.
    EXPECT_FALSE(behind->IsEnabled());
    EXPECT_EQ(system->material->RenderQueue(), 2000);

    // The first frame has given the widgets their draw calls, so a second chance can succeed.
    behind->SetEnabled(true);
    runtime.RunFrames(1);
    const int back = pictures[0]->DrawCallQueue(), front = pictures[1]->DrawCallQueue();
    ASSERT_GE(back, 0);
    EXPECT_EQ(system->material->RenderQueue(), front - 1);
    // Taken with the check above, this needs the two draw calls to be at least two queue numbers
    // apart, or there would be no number free between them.
    EXPECT_GT(system->material->RenderQueue(), back) << "still over the widget drawn before";
    EXPECT_FALSE(behind->IsEnabled());

    // Kept on, it follows the widget as the drawing order changes.
    pictures[1]->depth = -1;
    behind->runOnlyOnce = false;
    behind->SetEnabled(true);
    // Two frames leave time for the widgets to be ordered anew and for the particles to follow,
    // whichever updates first.
    runtime.RunFrames(2);
    EXPECT_EQ(system->material->RenderQueue(), pictures[1]->DrawCallQueue() - 1);
    EXPECT_LT(system->material->RenderQueue(), pictures[0]->DrawCallQueue());
    // Without runOnlyOnce the component stays on after it has set the queue.
    EXPECT_TRUE(behind->IsEnabled());
}

TEST_F(MaterialTest, TheRandomDelayStaggersTheSystemsByHalfASecond) {
    GameObject* root = GameObject::Create("fireworks").Get();
    // Off until the range is set, because the delays are handed out on activation.
    root->SetActive(false);
    std::vector<ParticleSystem*> systems;
    for (int i = 0; i < 3; ++i) {
        GameObject* child = GameObject::Create("burst" + std::to_string(i)).Get();
        child->GetTransform()->SetParent(root->GetTransform());
        systems.push_back(child->AddComponent<ParticleSystem>());
    }
    auto* delay = root->AddComponent<ParticleRandomDelay>();
    // Equal limits take the chance out of the random delay, so exact values can be checked.
    delay->min = delay->max = 0.2f;
    root->SetActive(true);
    // Each system waits 0.5 s longer than the one before it, in child order: 0.2, 0.2 + 0.5 = 0.7,
    // then 0.7 + 0.5 = 1.2.
    EXPECT_NEAR(systems[0]->startDelay, 0.2f, 1e-5f);
    EXPECT_NEAR(systems[1]->startDelay, 0.7f, 1e-5f);
    EXPECT_NEAR(systems[2]->startDelay, 1.2f, 1e-5f);
}
