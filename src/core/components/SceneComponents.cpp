/*
 * Holds small scene components that mostly do their work once, when the object is created or
 * started, and the `Reflect` functions that describe their fields to the engine. The camera
 * classes place a camera, switch between cameras or draw into a reduced texture; the resizer fits
 * an object to a view camera. The activators switch a renderer or script by the device level from
 * `SysInfoManager`. `ComponentBinder`, `SceneData`, `InterfaceWrapper` and `StringList` contribute
 * descriptions of their data here.
 */
#include "core/components/SceneComponents.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/device/SysInfoManager.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

void CameraFollow::OnStart() {
    if (!target) return;
    engine::Transform* followed = target->GetTransform();
    // Only the target's yaw is taken, so a target that pitches or rolls does not tilt the camera.
    const engine::Quat rotation = engine::Euler({viewAngle, followed->GetEulerAngles().y, 0});
    // The offset is turned by the same rotation the camera gets, so the camera looks at the target
    // from `distance` away. With both angles 0, a target at the origin and a distance of 10, the
    // camera lands at (0, 0, -10).
    GetTransform()->SetPositionAndRotation(followed->GetPosition() + rotation * engine::Vec3{0, 0, -distance},
                                           rotation);
}

// The strings are the names by which fields can be found at run time, as `ViewCameraOf` does with
// "viewCamera"; renaming a member does not change them.
void CameraFollow::Reflect(engine::TypeBuilder<CameraFollow>& type) {
    type.Base<engine::Script>()
        .Field("target", &CameraFollow::target)
        .Field("zoomSpeed", &CameraFollow::zoomSpeed)
        .Field("movingSpeed", &CameraFollow::movingSpeed)
        .Field("rotateSpeed", &CameraFollow::rotateSpeed)
        .Field("distance", &CameraFollow::distance)
        .Field("viewAngle", &CameraFollow::viewAngle);
}

// Compares camera identity, not names. An object without a camera component is never ignored, so
// `Switch` still turns it on or off.
bool CameraSwitcher::Ignored(const engine::GameObject& object) const {
    const engine::Camera* camera = object.GetComponent<engine::Camera>();
    return camera && std::any_of(ignoreCameras.begin(), ignoreCameras.end(),
                                 [&](const auto& ignored) { return ignored.TryGet() == camera; });
}

// Every object that is not ignored gets a new state: those with the given name go on, the rest
// off. A name that matches nothing therefore turns them all off.
void CameraSwitcher::Switch(const std::string& cameraName) {
    for (const auto& object : cameras) {
        if (!Ignored(*object)) object->SetActive(object->GetName() == cameraName);
    }
}

void CameraSwitcher::Active(engine::Camera& camera, bool active) {
    camera.GetGameObject()->SetActive(active);
}

// Unlike `Switch`, this leaves objects of other names alone and does not consult `ignoreCameras`.
void CameraSwitcher::Active(const std::string& cameraName, bool active) {
    for (const auto& object : cameras) {
        if (object->GetName() == cameraName) object->SetActive(active);
    }
}

// `Switch` can be passed by plain address because it has one signature; `Active` is overloaded and
// would need a cast to pick one.
void CameraSwitcher::Reflect(engine::TypeBuilder<CameraSwitcher>& type) {
    type.Base<engine::Script>()
        .Field("cameras", &CameraSwitcher::cameras)
        .Field("ignoreCameras", &CameraSwitcher::ignoreCameras)
        .Method("Switch", &CameraSwitcher::Switch);
}

// The longer side decides, so portrait and landscape get the same factor: 1920x1080 gives 0.8,
// 1280x720 gives 0.9 and 799x600 gives 1.
float RenderCamera::ResolutionFactor(int screenWidth, int screenHeight) {
    if (screenWidth > 1919 || screenHeight > 1919) return 0.8f;
    if (screenWidth > 799 || screenHeight > 799) return 0.9f;
    return 1;
}

void RenderCamera::SetResolution(float percentage) {
    // Halves round to the even neighbour.
    const int width = int(std::nearbyint(double(engine::Screen::Width()) * percentage));
    const int height = int(std::nearbyint(double(engine::Screen::Height()) * percentage));
    // At 1280x720 and 0.9 the texture is 1152x648. The lower bound of 1 keeps a side from becoming
    // 0 when the screen reports no size.
    renderTexture = std::make_shared<engine::RenderTexture>(std::max(width, 1), std::max(height, 1), 8);
    // The camera draws into the texture and the renderer's material shows it, so both must be
    // given the same new texture.
    renderCamera->targetTexture = renderTexture;
    renderer->GetMaterial()->SetTexture("_MainTex", renderTexture);
}

void RenderCamera::OnCreate() {
    // A camera set in the field wins; the one on this object is the fallback. This must precede
    // `SetResolution`, which uses the camera without a check.
    if (!renderCamera) renderCamera = engine::Ref<engine::Camera>(GetGameObject()->GetComponent<engine::Camera>());
    SetResolution(ResolutionFactor(engine::Screen::Width(), engine::Screen::Height()));
}

void RenderCamera::OnDestroyed() {
    // The texture is still null if `OnCreate` never ran, and then there is nothing to release.
    if (!renderTexture) return;
    renderTexture->Release();
    renderTexture = nullptr;
}

void RenderCamera::Reflect(engine::TypeBuilder<RenderCamera>& type) {
    type.Base<engine::Script>()
        .Field("renderCamera", &RenderCamera::renderCamera)
        .Field("renderer", &RenderCamera::renderer);
}

namespace {

/// The camera that a view-camera script names in its field "viewCamera"; a camera itself stands for itself.
engine::Camera& ViewCameraOf(engine::Component& holder) {
    if (auto* camera = dynamic_cast<engine::Camera*>(&holder)) return *camera;
    // Looks up the object's actual class, not `Component`, since the field belongs to the derived
    // script. A class with no type information ends in the same error as one without the field.
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(typeid(holder));
    const engine::FieldInfo* field = info ? info->FindField("viewCamera") : nullptr;
    if (!field) throw InvalidOperationError("the view camera script names no camera");
    // The cast to `const void*` yields the address of the complete object, which matches the type
    // information found for its actual class even if the `Component` part lies at another offset.
    const auto camera = info->GetValue(dynamic_cast<const void*>(&holder), *field).As<engine::Ref<engine::Camera>>();
    return *camera;
}

}  // namespace

void RendererResizer::OnCreate() {
    const engine::Camera& camera = ViewCameraOf(*viewCamera);
    const float d = glm::distance(camera.GetTransform()->GetPosition(), GetTransform()->GetPosition());
    const float s = d * std::tan(camera.fieldOfView * engine::kDegToRad);
    // Both sides become `float` before dividing: 1920 by 1080 gives about 1.78, where integer
    // division would give 1. The bound on the height prevents division by zero.
    const float aspect = float(engine::Screen::Width()) / float(std::max(engine::Screen::Height(), 1));
    const engine::Vec3 old = GetTransform()->GetLocalScale();
    // The second component of `scale` sizes the local z axis, and the local y scale stays as it
    // was. Only the width follows the aspect ratio.
    GetTransform()->SetLocalScale({scale.x * s * aspect, old.y, s * scale.y});
}

void RendererResizer::Reflect(engine::TypeBuilder<RendererResizer>& type) {
    type.Base<engine::Script>()
        .Field("viewCamera", &RendererResizer::viewCamera)
        .Field("scale", &RendererResizer::scale);
}

// The shared step for derived activators: it passes the device level to the virtual `Enabled`, so
// a subclass only says what to switch. Below the high level it passes false.
void AbsComponentActivator::OnCreate() {
    Enabled(SysInfoManager::IsSysLevelHigh());
}

void AbsComponentActivator::Reflect(engine::TypeBuilder<AbsComponentActivator>& type) {
    type.Base<engine::Script>();
}

void RendererActivator::Enabled(bool enabled) {
    if (renderer) renderer->SetEnabled(enabled);
}

void RendererActivator::OnCreate() {
    if (!renderer) renderer = engine::Ref<engine::MeshRenderer>(GetGameObject()->GetComponent<engine::MeshRenderer>());
    // Comes after the search for a renderer, because the base calls `Enabled`, which does nothing
    // while `renderer` is empty.
    AbsComponentActivator::OnCreate();
}

void RendererActivator::Reflect(engine::TypeBuilder<RendererActivator>& type) {
    type.Base<AbsComponentActivator>().Field("renderer", &RendererActivator::renderer);
}

void ScriptActivator::OnCreate() {
    // Only ever turns the script on. On a lower level the script keeps the state it had, whereas
    // `RendererActivator` switches its renderer off.
    if (script && SysInfoManager::IsSysLevelHigh()) script->SetEnabled(true);
}

void ScriptActivator::Reflect(engine::TypeBuilder<ScriptActivator>& type) {
    type.Base<engine::Script>().Field("script", &ScriptActivator::script);
}

void ComponentActivator::OnCreate() {
    if (comp) SysInfoManager::GetSysLevel();
}

void ComponentActivator::Reflect(engine::TypeBuilder<ComponentActivator>& type) {
    type.Base<engine::Script>().Field("comp", &ComponentActivator::comp);
}

void AutoActive::OnCreate() {
    GetGameObject()->SetActiveRecursively(active);
}

void AutoActive::Reflect(engine::TypeBuilder<AutoActive>& type) {
    type.Base<engine::Script>().Field("active", &AutoActive::active);
}

void AutoSeparate::OnCreate() {
    // Without a parent the object becomes a root, so later moves of its former parent no longer
    // carry it along.
    GetTransform()->SetParent(nullptr);
}

void AutoSeparate::Reflect(engine::TypeBuilder<AutoSeparate>& type) {
    type.Base<engine::Script>();
}

void AnimationPlayer::Reflect(engine::TypeBuilder<AnimationPlayer>& type) {
    type.Base<engine::Script>();
}

std::string ComponentBinder::ComponentBindInfo::ToString() const {
    return "fromGoPath:" + fromGoPath + ", fromCompTypeName:" + fromCompTypeName + ", toGoPath:" + toGoPath +
           ", toCompTypeName:" + toCompTypeName + ", toFieldName:" + toFieldName;
}

void ComponentBinder::ComponentBindInfo::Reflect(engine::TypeBuilder<ComponentBindInfo>& type) {
    type.Field("fromGoPath", &ComponentBindInfo::fromGoPath)
        .Field("fromCompTypeName", &ComponentBindInfo::fromCompTypeName)
        .Field("toGoPath", &ComponentBindInfo::toGoPath)
        .Field("toCompTypeName", &ComponentBindInfo::toCompTypeName)
        .Field("toFieldName", &ComponentBindInfo::toFieldName);
}

void ComponentBinder::Reflect(engine::TypeBuilder<ComponentBinder>& type) {
    type.Base<engine::Script>()
        .Field("reset", &ComponentBinder::reset)
        .Field("componentBindInfos", &ComponentBinder::componentBindInfos);
}

void SceneData::AbsData::Reflect(engine::TypeBuilder<AbsData>& type) {
    type.Field("gameObjectFullPath", &AbsData::gameObjectFullPath)
        .Field("componentType", &AbsData::componentType)
        .Field("fieldName", &AbsData::fieldName);
}

// Lists just the two fields it adds; the three that locate a component's field are described once,
// in `AbsData`.
void SceneData::ValueData::Reflect(engine::TypeBuilder<ValueData>& type) {
    type.Base<AbsData>().Field("valueType", &ValueData::valueType).Field("valueStr", &ValueData::valueStr);
}

void SceneData::ReferenceData::Reflect(engine::TypeBuilder<ReferenceData>& type) {
    type.Base<AbsData>()
        .Field("refGameObjectFullPath", &ReferenceData::refGameObjectFullPath)
        .Field("refComponentType", &ReferenceData::refComponentType);
}

// Names no script base, so this is plain data rather than a component to put on an object.
void SceneData::Reflect(engine::TypeBuilder<SceneData>& type) {
    type.Field("valueDatas", &SceneData::valueDatas).Field("refDatas", &SceneData::refDatas);
}

void InterfaceWrapper::Reflect(engine::TypeBuilder<InterfaceWrapper>& type) {
    type.Base<engine::Script>().Field("interfaceComponent", &InterfaceWrapper::interfaceComponent);
}

void StringList::Reflect(engine::TypeBuilder<StringList>& type) {
    type.Base<engine::Script>().Field("values", &StringList::values);
}
