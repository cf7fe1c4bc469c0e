/*
 * Aims a prepared set of timeline steps at one shot and starts them together. The parts of the
 * bullet camera are looked up first, by helpers that throw when one is missing, and a single catch
 * turns that into a logged false before a step has started. The shot itself travels only through
 * the fields of the steps, which they read while they run. The steps are then put in order, the
 * bullet's own before the rest, and handed to the shared handler one by one.
 */
#include "missions/timelines/TimelineManager.h"

#include "core/Logger.h"
#include "core/handler/Handler.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "missions/timelines/Timelines.h"

#include <stdexcept>
#include <string>

// The order of the list is the order in which the runs reach the handler, and PlayBulletCamera
// relies on it.
void TimelineManager::Play(const std::vector<AbsTimeline*>& timelines) {
    Handler& handler = Handler::Instance();
    for (AbsTimeline* timeline : timelines) handler.StartCoroutineCustom(timeline->PlayC());
}

namespace {

// Finds a child by its slash-separated path. An inactive child, or one under an inactive parent,
// counts as missing.
engine::GameObject& Part(engine::GameObject& root, const char* path) {
    engine::GameObject* found = root.FindChild(path);
    if (!found || !found->IsActiveInHierarchy()) {
        throw std::runtime_error(std::string("The bullet camera has no active \"") + path + "\"");
    }
    return *found;
}

template <class T>
T& First(engine::GameObject& root) {
    T* found = root.GetComponentInChildren<T>();
    if (!found) throw std::runtime_error("The bullet camera has no " + SimpleTypeName<T>());
    return *found;
}

}  // namespace

bool TimelineManager::PlayBulletCamera(engine::Vec3 from, engine::Quat rotation, engine::Vec3 to, engine::Vec3 hitPoint,
                                       engine::Camera* camera, std::function<void()> onHit) {
    engine::GameObject& root = *GetGameObject();
    const engine::Transform* flight = nullptr;
    try {
        if (!camera) throw std::runtime_error("The bullet camera has no camera to drive");
        engine::GameObject& bulletRoot = Part(root, "Bullet");
        // Set inside the try but used after it to sort the steps; it cannot be null there, because
        // a failed lookup has already returned false.
        flight = bulletRoot.GetTransform();
        engine::GameObject& cameraRoot = Part(root, "Camera");
        engine::Transform* bullet = Part(root, "Bullet/bullet_03").GetTransform();
        EffectTimeline& effect = First<EffectTimeline>(root);
        CallbackTimeline& callback = First<CallbackTimeline>(root);

        engine::Transform* view = camera->GetGameObject()->GetTransform();
        // The required parts have all been found by now, so a missing one leaves the bullet and
        // the steps as they were.
        bullet->SetPositionAndRotation(from, rotation);
        for (MoveToTimeline* move : bulletRoot.GetComponents<MoveToTimeline>()) {
            move->targetTransform = engine::Ref<engine::Transform>(bullet);
            move->fromPosition = from;
            move->toPosition = to;
        }
        // Only the base and the target are filled in. The end points of the ride stay as the scene
        // set them, since they are given in the bullet's frame and suit any shot.
        for (MoveToLocalTimeline* move : cameraRoot.GetComponentsInChildren<MoveToLocalTimeline>()) {
            move->baseTransform = engine::Ref<engine::Transform>(bullet);
            move->targetTransform = engine::Ref<engine::Transform>(view);
        }
        for (LookAtTimeline* look : cameraRoot.GetComponentsInChildren<LookAtTimeline>()) {
            look->targetPosition = hitPoint;
            look->targetTransform = engine::Ref<engine::Transform>(view);
        }
        for (FovTimeline* fov : cameraRoot.GetComponentsInChildren<FovTimeline>()) {
            fov->targetCamera = engine::Ref<engine::Camera>(camera);
        }
        effect.position = hitPoint;
        callback.callback = std::move(onHit);
    } catch (const std::exception& error) {
        Logger::E(error);
        return false;
    }
    // The bullet's steps go first, so that at the end of each frame the bullet has moved before the camera that
    // rides with it takes its place.
    std::vector<AbsTimeline*> steps, others;
    for (AbsTimeline* step : root.GetComponentsInChildren<AbsTimeline>()) {
        (step->GetGameObject()->GetTransform()->IsChildOf(flight) ? steps : others).push_back(step);
    }
    // Each group keeps its own order: camera A, bullet A, effect, bullet B becomes bullet A,
    // bullet B, camera A, effect.
    steps.insert(steps.end(), others.begin(), others.end());
    Play(steps);
    return true;
}

void TimelineManager::Reflect(engine::TypeBuilder<TimelineManager>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}
