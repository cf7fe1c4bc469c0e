#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/animation/AnimationState.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationClip;
struct FieldInfo;
class TypeInfo;
template <class T>
class TypeBuilder;

/// Plays clips on the object it stands on and the objects below it: the root of an animated model holds
/// one with all the model's clips. Each clip has an `AnimationState` of this component, named after the
/// clip. Every frame, in the animation phase, the playing states advance by game time and their poses are
/// blended by weight, higher layers first, into the local transforms (and float fields) that the clips
/// name by path. A bone that no playing state drives is left as it is, so scripts may move it.
class Animation final : public Component {
public:
    static constexpr float kDefaultFadeSeconds = 0.3f;

    static void Reflect(TypeBuilder<Animation>& type);

    /// The clips to play, by name; read when a state is first needed, later ones come through `AddClip`.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// The clip that `Play()` and `playAutomatically` play.
    std::shared_ptr<AnimationClip> clip;
    /// Plays `clip` whenever the component becomes active, unless something plays already.
    bool playAutomatically = true;

    /// The state of a clip. Throws `std::runtime_error` naming the clip when there is none of that name.
    std::shared_ptr<AnimationState> GetState(std::string_view name);
    /// The same, or none.
    std::shared_ptr<AnimationState> FindState(std::string_view name);
    const std::vector<std::shared_ptr<AnimationState>>& GetStates();
    int GetClipCount() { return int(GetStates().size()); }

    /// Adds a clip under its own name or the one given, replacing a state of that name.
    std::shared_ptr<AnimationState> AddClip(const std::shared_ptr<AnimationClip>& added, std::string name = {});
    void RemoveClip(std::string_view name);

    /// Plays `clip`; false when there is none.
    bool Play();
    /// Plays the clip at full weight and stops the others of its layer. A clip already playing goes on
    /// from where it is; a stopped one starts from its beginning, or from its end at a negative speed.
    void Play(std::string_view name);
    /// Fades the clip in over the seconds given, from where it is or from its beginning, while the others
    /// of its layer fade out and then stop. The weights of the layer keep adding up to what they were.
    void CrossFade(std::string_view name, float fadeSeconds = kDefaultFadeSeconds);
    /// Stops the clip and rewinds it; the pose stays as it was last sampled.
    void Stop(std::string_view name);
    void Stop();
    /// Whether the clip of this name plays; false for a name it does not have.
    bool IsPlaying(std::string_view name);
    bool IsPlaying();

    /// Poses the objects from the states as they are now, without moving time on, so that a time set by
    /// hand shows at once (also at time scale 0, when the frame would show it anyway).
    void Sample();
    /// Forgets which objects the clips drive, for when the tree below has changed.
    void Rebind();

    void OnCreate() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class AnimationSystem;

    // One object that clips drive, with the pose it had when first bound.
    struct TransformBinding {
        Ref<Transform> target;
        Vec3 restPosition{};
        Quat restRotation = kNoRotation;
        Vec3 restScale{1};
    };
    // One float field that clips drive.
    struct PropertyBinding {
        Ref<Component> target;
        const TypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;
        float rest = 0;
    };
    // Where the curves of one clip go: an index into the bindings for each curve, -1 for none.
    struct ClipBinding {
        std::uint64_t revision = 0;
        std::vector<int> transforms;
        std::vector<int> properties;
    };

    /// Advances the playing states by game time, then poses the objects.
    void Update(float seconds);
    void EnsureStates();
    std::shared_ptr<AnimationState> MakeState(std::shared_ptr<AnimationClip> added, std::string name);
    const ClipBinding& BindingOf(const AnimationClip& played);
    int BindTransform(const std::string& path);
    int BindProperty(const std::string& path, const std::string& component, const std::string& field);
    bool StateDrives(AnimationState& state, int transformBinding);
    void Apply();

    std::vector<std::shared_ptr<AnimationState>> states;
    bool statesBuilt = false;
    std::vector<TransformBinding> transformBindings;
    std::unordered_map<std::string, int> transformByPath;
    std::vector<PropertyBinding> propertyBindings;
    std::unordered_map<std::string, int> propertyByKey;
    std::unordered_map<const AnimationClip*, ClipBinding> clipBindings;
};

}  // namespace engine
