#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/PathTween.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

// Paths laid out in templates, and scene objects moved along them.
namespace engine {

class GameObject;

/// A path of nodes in world space, laid out on a template: a helicopter's circuit, a van's street.
class TweenPath final : public Component {
public:
    std::string pathName;
    std::vector<Vec3> nodes;

    /// Keeps the nodes under a name, in lower case, for `Find`. A name already kept stays as it was; false then.
    static bool Register(std::string_view name, std::vector<Vec3> nodes);
    /// The nodes kept under a name, in any case; none when no path has it.
    static const std::vector<Vec3>* Find(std::string_view name);
    static void ForgetAll();

    static void Reflect(TypeBuilder<TweenPath>& type);
};

/// Moves its object along a smooth curve through nodes at an even pace in game time, facing the way it goes,
/// and when it arrives calls a method by name on the object it was told to, once. It then stays where it ended.
class PathFollower final : public Script {
public:
    /// Starts moving `target` along the nodes, replacing any walk it was on. `onComplete` names a method of a
    /// script on `notify` to call at the end; empty for none.
    static PathFollower* Start(GameObject& target, std::vector<Vec3> nodes, PathTweenSettings settings,
                               GameObject* notify = nullptr, std::string onComplete = {});

    bool IsDone() const { return !tween || tween->IsDone(); }
    const PathTween* Tween() const { return tween ? &*tween : nullptr; }

    void OnFrame() override;

    static void Reflect(TypeBuilder<PathFollower>& type);

private:
    void Place();

    std::optional<PathTween> tween;
    Ref<GameObject> notify;
    std::string onComplete;
    bool completed = false;
};

}  // namespace engine
