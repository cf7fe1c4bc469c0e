/*
 * Builds scene objects and checks what their components do to cameras, renderers, transforms and
 * active flags. Several tests keep the same order: get an inactive object from Held, add
 * components and fill in their fields, then activate it, because the components act on those
 * fields when they start. Screen size and device facts are inputs from outside the object, so they
 * are put in place before the activation that depends on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/CoreFixture.h"
#include "core/components/SceneComponents.h"
#include "core/device/SysInfoManager.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

using engine::GameObject;

namespace {

class SceneComponents : public CoreTest {
protected:
    // The device facts and the tier decided from them are static and would outlast the test, so
    // both are put back here.
    ~SceneComponents() override {
        SysInfoManager::SetDeviceFacts({});
        SysInfoManager::Reset();
    }

    /// An inactive object, so that fields can be set before its scripts are created.
    GameObject* Held(const std::string& name) {
        GameObject* object = GameObject::Create(name).Get();
        object->SetActive(false);
        return object;
    }
};

/// A script that names a camera, as the view-camera script of the scenes does.
class NamesCamera : public engine::Script {
public:
    engine::Ref<engine::Camera> viewCamera;
    // Publishes the camera field by name. The resizer below receives this script only as a plain
    // Component, without knowing its class.
    static void Reflect(engine::TypeBuilder<NamesCamera>& type) {
        type.Base<engine::Script>().Field("viewCamera", &NamesCamera::viewCamera);
    }
};

}  // namespace

TEST_F(SceneComponents, TheRenderTextureShrinksOnLargeScreens) {
    struct Case {
        int width, height, textureWidth, textureHeight;
    };
    // The factor drops as the screen grows: 1920 x 0.8 is 1536, while 1280 x 0.9 is 1152 and 800 x
    // 0.9 is 720. At 799x480 the size is kept. The last case is 480 wide and still shrinks, so a
    // height of 800 counts as much as a width of 800.
    for (const Case& c : {Case{1920, 1080, 1536, 864}, Case{1280, 720, 1152, 648}, Case{800, 480, 720, 432},
                          Case{799, 480, 799, 480}, Case{480, 800, 432, 720}}) {
        // Posted before the object is activated, since the texture gets its size from the screen
        // as it is at that moment.
        engine::Input::Post(engine::ScreenEvent{c.width, c.height});
        GameObject* object = Held("RenderCamera");
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(std::make_shared<engine::Material>());
        object->AddComponent<engine::Camera>();
        auto* render = object->AddComponent<RenderCamera>();
        render->renderer = engine::Ref<engine::MeshRenderer>(renderer);
        object->SetActive(true);

        ASSERT_TRUE(render->renderTexture) << c.width << "x" << c.height;
        EXPECT_EQ(render->renderTexture->Width(), c.textureWidth) << c.width << "x" << c.height;
        EXPECT_EQ(render->renderTexture->Height(), c.textureHeight) << c.width << "x" << c.height;
        EXPECT_TRUE(render->renderTexture->HasDepth());
        EXPECT_EQ(object->GetComponent<engine::Camera>()->targetTexture, render->renderTexture);
        // One texture links both ends: the camera draws into it and the renderer's material shows
        // it.
        EXPECT_EQ(renderer->GetMaterial()->GetTexture("_MainTex"), render->renderTexture);
        runtime.DestroyImmediate(object);
        EXPECT_FALSE(render->renderTexture);
    }
}

TEST_F(SceneComponents, SwitchingShowsTheNamedCameraAndLeavesIgnoredOnes) {
    GameObject* main = GameObject::Create("Main").Get();
    GameObject* scope = GameObject::Create("Scope").Get();
    GameObject* debug = GameObject::Create("Debug").Get();
    for (GameObject* camera : {main, scope, debug}) camera->AddComponent<engine::Camera>();
    // Main starts switched off, so the check after Switch proves that it was turned on and not
    // merely left alone. Scope and Debug start active and differ only in that Debug's camera is on
    // the ignore list.
    main->SetActive(false);
    auto* switcher = GameObject::Create("Switcher")->AddComponent<CameraSwitcher>();
    switcher->cameras = {engine::Ref<GameObject>(main), engine::Ref<GameObject>(scope), engine::Ref<GameObject>(debug)};
    switcher->ignoreCameras = {engine::Ref<engine::Camera>(debug->GetComponent<engine::Camera>())};

    switcher->Switch("Main");
    EXPECT_TRUE(main->IsActiveSelf());
    EXPECT_FALSE(scope->IsActiveSelf());
    EXPECT_TRUE(debug->IsActiveSelf());
    switcher->Active("Debug", false);  // By name, ignored cameras too.
    EXPECT_FALSE(debug->IsActiveSelf());
    // This overload takes the camera component and switches the object that carries it.
    switcher->Active(*scope->GetComponent<engine::Camera>(), true);
    EXPECT_TRUE(scope->IsActiveSelf());
}

TEST_F(SceneComponents, BelowTheHighTierRenderersGoDarkAndScriptsStayAsSet) {
    for (const bool high : {false, true}) {
        // Version 11 on an 800x480 screen falls into the low tier, version 20 on the same screen
        // into the high one. The Reset that follows is needed because the tier is decided once and
        // then kept.
        SysInfoManager::SetDeviceFacts([high] { return DeviceFacts{high ? 20 : 11, 800, 480}; });
        SysInfoManager::Reset();
        GameObject* object = Held("Prop");
        auto* renderer = object->AddComponent<engine::MeshRenderer>();
        auto* script = object->AddComponent<AutoSeparate>();
        // The script begins disabled, so on the high pass it is the activator that must have
        // enabled it. On the low pass it simply stays off.
        script->SetEnabled(false);
        object->AddComponent<RendererActivator>();
        object->AddComponent<ScriptActivator>()->script = engine::Ref<engine::Script>(script);
        object->SetActive(true);
        EXPECT_EQ(renderer->IsEnabled(), high);
        EXPECT_EQ(script->IsEnabled(), high);
    }
}

TEST_F(SceneComponents, ObjectsSetThemselvesUpWhenCreated) {
    GameObject* parent = GameObject::Create("Parent").Get();
    GameObject* hidden = Held("Hidden");
    hidden->GetTransform()->SetParent(parent->GetTransform());
    GameObject* child = GameObject::Create("Child").Get();
    child->GetTransform()->SetParent(hidden->GetTransform());
    hidden->AddComponent<AutoSeparate>();
    hidden->AddComponent<AutoActive>();
    // Activation starts both scripts. Afterwards the object has switched itself off again, its
    // child is off by its own flag and not just through the parent, and the link to "Parent" is
    // gone.
    hidden->SetActive(true);
    EXPECT_FALSE(hidden->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveSelf());
    EXPECT_EQ(hidden->GetTransform()->GetParent(), nullptr);

    ComponentBinder::ComponentBindInfo bind{"a/b", "Camera", "c", "MeshRenderer", "enabled"};
    EXPECT_EQ(bind.ToString(),
              "fromGoPath:a/b, fromCompTypeName:Camera, toGoPath:c, toCompTypeName:MeshRenderer, toFieldName:enabled");
}

TEST_F(SceneComponents, AFollowCameraSitsBehindItsTargetAndABackdropFillsTheView) {
    GameObject* target = GameObject::Create("Target").Get();
    // A yaw of 90 degrees makes the target face along +x, so "behind" is towards smaller x and z
    // stays 5. No pitch is set here; the 20 degrees below are the component's own. With distance 4
    // the camera ends up near x = 10 - 3.76 = 6.24 and y = 1.37.
    target->GetTransform()->SetPositionAndRotation({10, 0, 5}, engine::Euler({0, 90, 0}));
    GameObject* follower = Held("Follower");
    auto* follow = follower->AddComponent<CameraFollow>();
    follow->target = engine::Ref<GameObject>(target);
    follow->distance = 4;
    follower->SetActive(true);
    // The camera takes its place when a frame runs, so its position can't be checked straight
    // after activation.
    runtime.RunFrames(1);
    const engine::Vec3 position = follower->GetTransform()->GetPosition();
    EXPECT_NEAR(position.x, 10 - 4 * std::cos(20 * engine::kDegToRad), 1e-3);
    EXPECT_NEAR(position.y, 4 * std::sin(20 * engine::kDegToRad), 1e-3);
    EXPECT_NEAR(position.z, 5, 1e-3);
    EXPECT_NEAR(follower->GetTransform()->GetEulerAngles().y, 90, 1e-2);

    engine::RegisterType<NamesCamera>("NamesCamera");
    engine::Input::Post(engine::ScreenEvent{1600, 800});
    GameObject* eye = GameObject::Create("Eye").Get();
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->fieldOfView = 45;
    auto* names = eye->AddComponent<NamesCamera>();
    names->viewCamera = engine::Ref<engine::Camera>(camera);
    GameObject* backdrop = Held("Backdrop");
    backdrop->GetTransform()->SetPosition({0, 0, 3});
    // The odd height of 7 is a marker: the resizer writes x and z and has to leave y as it was.
    backdrop->GetTransform()->SetLocalScale({1, 7, 1});
    auto* resizer = backdrop->AddComponent<RendererResizer>();
    resizer->viewCamera = engine::Ref<engine::Component>(names);
    resizer->scale = {0.5f, 2};
    backdrop->SetActive(true);
    const engine::Vec3 scale = backdrop->GetTransform()->GetLocalScale();
    EXPECT_NEAR(scale.x, 0.5f * 3 * 2, 1e-4);  // tan 45 is 1, and the screen is twice as wide as high.
    EXPECT_EQ(scale.y, 7);
    // The factor 2 here is the second part of the resizer's scale, whereas the 2 in the x line is
    // the aspect ratio of 1600 to 800. The 3 in both is the backdrop's distance from the camera at
    // the origin, giving 3 for x and 6 for z.
    EXPECT_NEAR(scale.z, 3 * 2, 1e-4);
}

TEST_F(SceneComponents, AnInterfaceWrapperHandsItsComponentOutOnlyAsWhatItIs) {
    GameObject* object = GameObject::Create("Wrapped").Get();
    auto* wrapper = object->AddComponent<InterfaceWrapper>();
    EXPECT_EQ(wrapper->AsInterface<engine::Camera>(), nullptr);  // Not set.
    auto* camera = object->AddComponent<engine::Camera>();
    wrapper->interfaceComponent = camera;
    EXPECT_EQ(wrapper->AsInterface<engine::Camera>(), camera);
    // A component of another type gives null instead of a wrongly typed pointer, so callers can
    // use the result as a type test.
    EXPECT_EQ(wrapper->AsInterface<engine::Script>(), nullptr);
    EXPECT_EQ(InterfaceWrapper::AsInterface<engine::Component>(camera), camera);
}
