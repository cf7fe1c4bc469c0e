/*
 * Keeps a table of named paths and moves objects along paths frame by frame. `Start` gives the
 * target a follower with a new tween; `OnFrame` then advances it, places the object and, at the
 * end, sends one message to the listener.
 */
#include "engine/navigation/PathFollower.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace engine {
namespace {

std::map<std::string, std::vector<Vec3>, std::less<>>& Paths() {
    static std::map<std::string, std::vector<Vec3>, std::less<>> paths;
    return paths;
}

}  // namespace

// Names are stored in lower case, so lookups ignore case. A name already taken keeps its old
// nodes, and the result is false.
bool TweenPath::Register(std::string_view name, std::vector<Vec3> nodes) {
    return Paths().emplace(ToLower(name), std::move(nodes)).second;
}

// The pointer stays good while other paths are added, but not after `ForgetAll`.
const std::vector<Vec3>* TweenPath::Find(std::string_view name) {
    const auto found = Paths().find(ToLower(name));
    return found == Paths().end() ? nullptr : &found->second;
}

void TweenPath::ForgetAll() {
    Paths().clear();
}

void TweenPath::Reflect(TypeBuilder<TweenPath>& type) {
    type.Base<Component>().Field("pathName", &TweenPath::pathName).Field("nodes", &TweenPath::nodes);
}

PathFollower* PathFollower::Start(GameObject& target, std::vector<Vec3> nodes, PathTweenSettings settings,
                                  GameObject* notify, std::string onComplete) {
    // An existing follower is reused, so a new path replaces the one under way.
    PathFollower* follower = target.GetComponent<PathFollower>();
    if (!follower) follower = target.AddComponent<PathFollower>();
    follower->tween.emplace(nodes, std::move(settings));
    follower->notify = Ref<GameObject>(notify);
    follower->onComplete = std::move(onComplete);
    follower->completed = false;
    follower->Place();
    return follower;
}

void PathFollower::OnFrame() {
    if (!tween || completed) return;
    tween->Advance(Time::DeltaTime());
    Place();
    if (!tween->IsDone()) return;
    // Set before the message goes out, so that a listener calling `Start` again does not have its
    // new walk marked as finished.
    completed = true;
    if (GameObject* listener = notify.TryGet(); listener && !onComplete.empty()) {
        if (!listener->SendMessage(onComplete)) {
            LogWarning("\"" + listener->GetName() + "\" has no method " + onComplete + " for the end of a path");
        }
    }
}

void PathFollower::Place() {
    Transform* transform = GetTransform();
    if (transform && tween) transform->SetPositionAndRotation(tween->Position(), tween->Rotation());
}

void PathFollower::Reflect(TypeBuilder<PathFollower>& type) {
    type.Base<Script>();
}

}  // namespace engine
