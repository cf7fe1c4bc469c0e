/*
 * Runs the world's switch, banner and panorama components on real scene objects and checks what
 * they leave behind: active flags, turns, positions and texture offsets. Time moves only when a
 * test runs frames, each worth kFrame seconds, so durations are checked by counting frames. A test
 * sets a component's fields first, then lets it start or calls its Init, and then steps the
 * runtime. The device facts are shared by the whole process, so the test that replaces them also
 * puts them back.
 */
#include <gtest/gtest.h>

#include "core/RegisterCoreTypes.h"
#include "core/device/SysInfoManager.h"
#include "engine/render/Material.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Transform.h"
#include "world/RegisterWorldTypes.h"
#include "world/panoramas/Panoramas.h"
#include "world/switches/Switches.h"

using namespace engine;

namespace {

class SwitchTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30;
    // A fixture is built anew for each test, while the types need registering once per process,
    // hence the static. The runtime is a member, so it is constructed before this body runs and,
    // for the first test, before the types are registered.
    SwitchTest() {
        static const bool registered = [] {
            RegisterCoreTypes();
            RegisterWorldTypes();
            return true;
        }();
        (void)registered;
    }
    SceneRuntime runtime{{.simulatedClock = true, .simulatedFrameSeconds = kFrame}};
};

}  // namespace

TEST_F(SwitchTest, PanoramaPiecesSlideAGapPerQuarterTurnAndWrap) {
    // The offsets follow -gap * ((i + yaw / 90) mod 4). At 180 degrees piece 1 gives -10 * 3 =
    // -30, while piece 2 wraps round: (2 + 2) mod 4 = 0.
    const struct {
        float yaw;
        std::vector<float> offsets;
    } cases[] = {
        {0, {0, -10, -20, -30}},
        {90, {-10, -20, -30, 0}},
        {180, {-20, -30, 0, -10}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(PanoramicGo::PieceOffset(c.yaw, i, 4, 10), c.offsets[std::size_t(i)], 1e-4f)
                << c.yaw << " piece " << i;
    }

    // On a camera turned a quarter, the first piece stands one gap to the camera's left.
    Ref<GameObject> camera = GameObject::Create("camera");
    camera->GetTransform()->SetPositionAndRotation({0, 2, 0}, Euler({0, 90, 0}));
    Ref<GameObject> panorama = GameObject::Create("panorama");
    PanoramicGo* go = panorama->AddComponent<PanoramicGo>();
    go->followCamera = Ref<Transform>(camera->GetTransform());
    go->positionOffset = {0, 0, 5};
    for (int i = 0; i < 4; ++i) go->goTransforms.emplace_back(GameObject::Create("piece")->GetTransform());
    runtime.RunFrame();
    EXPECT_EQ(go->goTransforms[0]->GetPosition(), Vec3(0)) << "idle until Init";
    go->Init();
    runtime.RunFrame();
    // At yaw 90 the camera looks along +x, so 5 ahead of (0, 2, 0) is (5, 2, 0).
    EXPECT_NEAR(glm::length(panorama->GetTransform()->GetPosition() - Vec3(5, 2, 0)), 0, 1e-4f);
    // Piece 0 has offset -10 along the camera's right. That is -z at this yaw, so the piece ends
    // at z = +10.
    EXPECT_NEAR(glm::length(go->goTransforms[0]->GetPosition() - Vec3(5, 2, 10)), 0, 1e-4f);
}

TEST_F(SwitchTest, ObjectSwitcherAlternatesGroupsEveryFrameAtTimeZero) {
    Ref<GameObject> a = GameObject::Create("a"), b = GameObject::Create("b");
    Ref<GameObject> holder = GameObject::Create("switcher");
    // Kept inactive until both groups are filled, so that the switcher first becomes active with
    // its groups in place.
    holder->SetActive(false);
    GameObjectSwitcher* switcher = holder->AddComponent<GameObjectSwitcher>();
    switcher->group1 = {a};
    switcher->group2 = {b};
    holder->SetActive(true);
    std::vector<bool> shown;
    for (int frame = 0; frame < 4; ++frame) {
        // Sampled before the frame runs, so the first entry shows the state that activation alone
        // left: group 1 hidden and group 2 shown.
        shown.push_back(a->IsActiveInHierarchy());
        EXPECT_NE(a->IsActiveInHierarchy(), b->IsActiveInHierarchy());
        runtime.RunFrame();
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
    // Disabled, it stops where it was.
    switcher->SetEnabled(false);
    const bool now = a->IsActiveInHierarchy();
    // The odd count matters: after an even number of frames a switcher that was still running
    // would be back in the same state and the check would pass.
    runtime.RunFrames(3);
    EXPECT_EQ(a->IsActiveInHierarchy(), now);
}

TEST_F(SwitchTest, HighTierOnlyObjectsHideOnOtherTiers) {
    const struct {
        DeviceFacts device;
        bool high;
    } cases[] = {
        {{.osVersion = 30, .screenWidth = 1920, .screenHeight = 1080}, true},
        {{.osVersion = 14, .screenWidth = 1920, .screenHeight = 1080}, false},  // Mid.
        {{.osVersion = 9, .screenWidth = 800, .screenHeight = 480}, false},
    };
    for (const auto& [device, high] : cases) {
        SysInfoManager::SetDeviceFacts([device] { return device; });
        // Reset follows the new facts, so that the tier is worked out from them and not from the
        // previous case.
        SysInfoManager::Reset();
        Ref<GameObject> sign = GameObject::Create("sign");
        Ref<GameObject> child = GameObject::Create("bulb");
        child->GetTransform()->SetParent(sign->GetTransform());
        sign->AddComponent<GameObjectActive>();
        // No frame is run in between: adding the component must settle the state at once.
        EXPECT_EQ(sign->IsActiveInHierarchy(), high);
        // The child's own flag is checked, not just its state in the hierarchy, so hiding the
        // parent alone would not pass.
        EXPECT_EQ(child->IsActiveSelf(), high);
    }
    // The provider would otherwise stay in place for later tests in the same process.
    SysInfoManager::SetDeviceFacts(nullptr);
    SysInfoManager::Reset();
}

TEST_F(SwitchTest, RotaterTurnsByVelocityTimesFrameTime) {
    Ref<GameObject> fan = GameObject::Create("fan");
    GameObjectRotater* rotater = fan->AddComponent<GameObjectRotater>();
    rotater->velocity = {0, 90, 0};
    runtime.RunFrames(10);
    // 90 degrees a second for 10 frames of 1/30 s makes 30 degrees. One frame is worth 3, so the
    // tolerance of 0.5 still catches a missed or doubled frame.
    EXPECT_NEAR(fan->GetTransform()->GetEulerAngles().y, 90 * kFrame * 10, 0.5f);
}

TEST_F(SwitchTest, RandomEnableTogglesItsComponentEveryThreeToFiveSeconds) {
    Ref<GameObject> sign = GameObject::Create("sign");
    GameObjectRotater* blinking = sign->AddComponent<GameObjectRotater>();
    sign->AddComponent<RandomEnable>()->toggledComponent = Ref<Component>(blinking);
    // Starts switched off, so that finding it on after the first frame proves RandomEnable did it.
    blinking->SetEnabled(false);
    // Record how long each phase lasts, on and off, over half a minute.
    std::vector<float> phases;
    bool was = true;
    float since = 0;
    // 900 frames are 30 s. Even if each phase lasted the full 5 s, five would be complete by then,
    // which is the least the test accepts.
    for (int frame = 0; frame < 900; ++frame) {
        runtime.RunFrame();
        if (frame == 0) {
            EXPECT_TRUE(blinking->IsEnabled()) << "switched on when it starts";
            continue;
        }
        since += kFrame;
        if (blinking->IsEnabled() != was) {
            phases.push_back(since);
            was = blinking->IsEnabled();
            since = 0;
        }
    }
    ASSERT_GE(phases.size(), 5u);
    for (const float phase : phases) {
        // A change is seen only at the end of a frame, so a phase may measure a little short or
        // long; two frames are allowed either way.
        EXPECT_GE(phase, 3 - 2 * kFrame);
        EXPECT_LE(phase, 5 + 2 * kFrame);
    }
}

TEST_F(SwitchTest, PanoramaTextureFollowsTheHeading) {
    Ref<GameObject> camera = GameObject::Create("camera");
    camera->GetTransform()->SetRotation(Euler({0, 180, 0}));
    Ref<GameObject> backdrop = GameObject::Create("backdrop");
    auto material = std::make_shared<Material>();
    backdrop->AddComponent<MeshRenderer>()->materials = {material};
    PanoramicUv* uv = backdrop->AddComponent<PanoramicUv>();
    uv->followCamera = Ref<Transform>(camera->GetTransform());
    uv->Init();
    runtime.RunFrame();
    // The heading becomes a fraction of a full turn: 180 / 360 = 0.5. It is read from the shared
    // material itself, unlike the banner's offset below.
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").x, 0.5f, 1e-4f);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, 0, 1e-6f);
}

TEST_F(SwitchTest, BannerStaysThenScrollsAQuarterInTwoAndAHalfSeconds) {
    Ref<GameObject> banner = GameObject::Create("banner");
    auto material = std::make_shared<Material>();
    MeshRenderer* renderer = banner->AddComponent<MeshRenderer>();
    renderer->materials = {material};
    BannerControl* control = banner->AddComponent<BannerControl>();
    control->stayTime = 3;
    // Advances the clock by the given seconds before it reads, so the calls add up and their order
    // matters: the checks fall at about 1.9, 3.25 and 4.65 s.
    const auto offsetAt = [&](float seconds) {
        runtime.RunFrames(int(std::lround(seconds / kFrame)));
        return renderer->GetMaterial()->GetTextureOffset("_MainTex").y;
    };
    EXPECT_NEAR(offsetAt(1.9f), 0, 1e-6f) << "still on the first picture";
    // A quarter in 2.5 s is 0.1 a second, so 0.125 means 1.25 s of scrolling, begun about 2 s in.
    // The tolerance of 0.01 is worth three frames and covers the rounding to whole frames.
    EXPECT_NEAR(offsetAt(1.35f), 0.125f, 0.01f) << "half way to the second";
    EXPECT_NEAR(offsetAt(1.4f), 0.25f, 1e-5f) << "on the second, staying";
    EXPECT_EQ(control->currentPart, 2);
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, 0, 1e-6f) << "the shared material is left alone";

    Ref<GameObject> other = GameObject::Create("other");
    // This object has no renderer, so the component must also get through a frame without one.
    BannerControl* defaults = other->AddComponent<BannerControl>();
    runtime.RunFrame();
    EXPECT_EQ(defaults->stayTime, 10);
}
