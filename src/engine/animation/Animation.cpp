/*
 * Plays animation clips on an object tree and blends those that run together. Each clip name has a
 * state with its time, weight and layer; the playing methods change states, and Update advances
 * them and then calls Apply. Apply turns clip curves into indices of bound transforms and float
 * fields, sums the samples layer by layer from the highest down, and writes the results at the
 * end. States and bindings are built on first use and cached. Rest values are read when a target
 * is first bound, before Apply writes to it, and fill whatever weight the clips leave free.
 */
#include "engine/animation/Animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {
namespace {

// What the blend has gathered so far for one channel of one bound object.
template <class T>
T Zero() {
    // The sum must start from four zeros; starting from the identity turn would mix in a rotation
    // that no clip asked for.
    if constexpr (std::is_same_v<T, Quat>) {
        return Quat(0, 0, 0, 0);
    } else {
        return T{};
    }
}

// Gathers one channel over all layers. For each layer, every Ask must come before the first Share,
// because Share divides by the layer's total, and CloseLayer must follow the last Add.
template <class T>
struct ChannelSum {
    T value = Zero<T>();
    float given = 0;      // Weight given by the layers blended so far.
    float remaining = 1;  // Weight still free for lower layers.
    float layer = 0;      // Total weight that the layer being blended asks for.

    // Totals above 1 are scaled down and smaller ones are kept: weights 1 and 1 give shares of 0.5
    // each, while 0.3 and 0.2 stay as they are and leave 0.5 for lower layers.
    void Ask(float weight) { layer += weight; }
    /// The share of a state of this weight in the layer being blended.
    float Share(float weight) const { return layer > 0 ? weight / layer * std::min(1.0f, layer) * remaining : 0; }
    void Add(const T& sample, float share) {
        if constexpr (std::is_same_v<T, Quat>) {
            // q and -q are the same turn; keep the sum on one side so that they do not cancel.
            value += glm::dot(value, sample) < 0 ? -sample * share : sample * share;
        } else {
            value += sample * share;
        }
        given += share;
    }
    void CloseLayer() {
        if (layer <= 0) return;
        // A layer asking for 0.25 leaves 0.75, so a lower layer asking for 1 gets a share of 0.75.
        // A layer asking for 1 or more leaves nothing to those below.
        remaining *= 1 - std::min(1.0f, layer);
        layer = 0;
    }
    /// The blended value, with whatever weight is left going to the rest pose.
    T Result(const T& rest) const {
        if constexpr (std::is_same_v<T, Quat>) {
            // A weighted sum of quaternions is generally shorter than unit length, hence the
            // normalising; the rest rotation is flipped to the sum's side for the same reason as
            // in Add.
            Quat sum = value;
            if (remaining > 0) sum += glm::dot(sum, rest) < 0 ? -rest * remaining : rest * remaining;
            return glm::normalize(sum);
        } else {
            // Shares given and weight remaining add up to 1, so no division is needed. A sample of
            // 6 with share 0.25 over a rest value of 2 gives 1.5 + 1.5 = 3.
            return value + rest * remaining;
        }
    }
};

// The channels are summed apart because a clip may have curves for only some of them.
struct PoseSum {
    ChannelSum<Vec3> position;
    ChannelSum<Quat> rotation;
    ChannelSum<Vec3> scale;
};

// The object a clip names: a path of names from the animated root, or else a bare name anywhere below it
// (depth first), as a model's node names are; "" or the root's own name is the root.
GameObject* FindTarget(GameObject& root, const std::string& path) {
    if (path.empty()) return &root;
    if (GameObject* found = root.FindChild(path)) return found;
    // A path with a slash names an exact place, so it gets no search by bare name.
    if (path.find('/') != std::string::npos) return nullptr;
    if (root.GetName() == path) return &root;
    GameObject* found = nullptr;
    root.Visit(true, [&](const GameObject& o) {
        if (&o != &root && o.GetName() == path) found = const_cast<GameObject*>(&o);
        return found == nullptr;
    });
    return found;
}

[[noreturn]] void NoSuchClip(const Animation& animation, std::string_view name) {
    throw std::runtime_error(fmt::format("there is no animation clip \"{}\" on \"{}\"", name, animation.GetName()));
}

}  // namespace

void Animation::Reflect(TypeBuilder<Animation>& type) {
    type.Base<Component>()
        .Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically);
}

void Animation::OnCreate() {
    AnimationSystem::EnsureInstalled();
}

void Animation::OnActivated() {
    AnimationSystem::Track(this);
    // Deactivating only stops the tracking and leaves the states enabled. A component switched
    // back on therefore carries on where it was instead of starting its default clip again.
    if (playAutomatically && clip && !IsPlaying()) Play();
}

void Animation::OnDeactivated() {
    AnimationSystem::Untrack(this);
}

// States.

void Animation::EnsureStates() {
    if (statesBuilt) return;
    // Set before the loops because FindState calls this method again; with the flag still false
    // that would recurse without end.
    statesBuilt = true;
    for (const auto& c : clips) {
        // Empty entries are skipped, and of several clips with the same name the first gets the
        // state.
        if (c && !FindState(c->GetName())) states.push_back(MakeState(c, c->GetName()));
    }
    // The default clip gets a state even when it is not in the list.
    if (clip && !FindState(clip->GetName())) states.push_back(MakeState(clip, clip->GetName()));
}

std::shared_ptr<AnimationState> Animation::MakeState(std::shared_ptr<AnimationClip> added, std::string name) {
    return std::make_shared<AnimationState>(std::move(name), std::move(added));
}

// The reference is to the live list, so AddClip and RemoveClip must not be called while looping
// over it.
const std::vector<std::shared_ptr<AnimationState>>& Animation::GetStates() {
    EnsureStates();
    return states;
}

std::shared_ptr<AnimationState> Animation::FindState(std::string_view name) {
    EnsureStates();
    for (const auto& state : states) {
        if (state->GetName() == name) return state;
    }
    return nullptr;
}

// Throws for an unknown name, where FindState returns null; Play, CrossFade and Stop by name rely
// on this.
std::shared_ptr<AnimationState> Animation::GetState(std::string_view name) {
    auto state = FindState(name);
    if (!state) NoSuchClip(*this, name);
    return state;
}

// Adds a clip under the given name, or its own if that is empty. A state already using the name is
// replaced, and whoever still holds the old state no longer influences this component.
std::shared_ptr<AnimationState> Animation::AddClip(const std::shared_ptr<AnimationClip>& added, std::string name) {
    if (!added) throw std::invalid_argument("no clip to add to \"" + GetName() + "\"");
    // Must run before the clip joins the list; otherwise a clip added under another name would
    // also get a state under its own.
    EnsureStates();
    if (name.empty()) name = added->GetName();
    auto state = MakeState(added, name);
    const auto same = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s->GetName() == name; });
    if (same != states.end()) {
        *same = state;
    } else {
        states.push_back(state);
    }
    if (std::find(clips.begin(), clips.end(), added) == clips.end()) clips.push_back(added);
    return state;
}

void Animation::RemoveClip(std::string_view name) {
    EnsureStates();
    const auto it = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s->GetName() == name; });
    if (it == states.end()) return;
    // Holds the clip past the erase of its state, because the clean-up below still needs its
    // address.
    const auto removed = (*it)->GetClip();
    states.erase(it);
    // One clip can serve several states under different names, so its binding and list entry go
    // only with the last of them.
    const bool stillPlayed =
        std::any_of(states.begin(), states.end(), [&](const auto& s) { return s->GetClip() == removed; });
    if (!stillPlayed) {
        // Bindings are keyed by address, so an entry left behind could be mistaken for that of a
        // later clip allocated at the same place.
        clipBindings.erase(removed.get());
        std::erase(clips, removed);
    }
}

// Playing.

bool Animation::Play() {
    if (!clip) return false;
    Play(clip->GetName());
    return true;
}

void Animation::Play(std::string_view name) {
    const auto state = GetState(name);
    // Only states in the same layer are stopped; other layers play on and are blended with this
    // one.
    for (const auto& other : states) {
        if (other != state && other->GetLayer() == state->GetLayer() && other->IsEnabled()) other->StopAndRewind();
    }
    // A state that is already running keeps its time, so calling Play every frame does not hold it
    // at the start.
    if (!state->IsEnabled()) state->Rewind();
    state->enabled = true;
    state->SetWeight(1);
}

void Animation::CrossFade(std::string_view name, float fadeSeconds) {
    // With no time to fade, this is a hard cut.
    if (fadeSeconds <= 0) return Play(name);
    const auto state = GetState(name);
    // Only a stopped state starts from weight 0. One that is already playing, perhaps still fading
    // out, fades from its present weight and so does not jump.
    if (!state->IsEnabled()) {
        state->Rewind();
        state->weight = 0;
        state->enabled = true;
    }
    state->BeginFade(1, fadeSeconds, false);
    for (const auto& other : states) {
        if (other != state && other->GetLayer() == state->GetLayer() && other->IsEnabled()) {
            other->BeginFade(0, fadeSeconds, true);
        }
    }
}

void Animation::Stop(std::string_view name) {
    GetState(name)->StopAndRewind();
}

void Animation::Stop() {
    for (const auto& state : GetStates()) state->StopAndRewind();
}

// An unknown name counts as not playing and does not throw.
bool Animation::IsPlaying(std::string_view name) {
    const auto state = FindState(name);
    return state && state->IsEnabled();
}

bool Animation::IsPlaying() {
    const auto& all = GetStates();
    return std::any_of(all.begin(), all.end(), [](const auto& s) { return s->IsEnabled(); });
}

void Animation::Update(float seconds) {
    EnsureStates();
    std::vector<AnimationState*> finished;
    for (const auto& state : states) {
        if (state->IsEnabled() && state->Advance(seconds)) finished.push_back(state.get());
    }
    Apply();
    // A clip played once shows its last pose before it stops.
    for (AnimationState* state : finished) state->StopAndRewind();
}

// Writes the pose for the states' present times and weights without advancing them.
void Animation::Sample() {
    Apply();
}

// Binding.

void Animation::Rebind() {
    // These caches must go together: the path, key and clip maps hold indices into the two binding
    // lists. The next Apply binds afresh and takes the values the objects have at that moment as
    // the new rest values.
    transformBindings.clear();
    transformByPath.clear();
    propertyBindings.clear();
    propertyByKey.clear();
    clipBindings.clear();
    // StateDrives notices a stale mask only by its size, so a new list of the same length would
    // otherwise be read with the old answers.
    for (const auto& state : states) state->maskCache.clear();
}

// Returns the clip's binding, whose index lists run parallel to the clip's curves: entry k belongs
// to curve k. The lists are rebuilt when the clip's revision has changed.
const Animation::ClipBinding& Animation::BindingOf(const AnimationClip& played) {
    ClipBinding& binding = clipBindings[&played];
    if (binding.revision == played.GetRevision()) return binding;
    binding.revision = played.GetRevision();
    binding.transforms.clear();
    binding.properties.clear();
    // A target that is not found still adds an entry, -1, which keeps the lists in step with the
    // curves.
    for (const auto& curves : played.GetTransformCurves()) binding.transforms.push_back(BindTransform(curves.path));
    for (const auto& curve : played.GetPropertyCurves()) {
        binding.properties.push_back(BindProperty(curve.path, curve.component, curve.field));
    }
    return binding;
}

// Clips naming the same path share one index, which is what lets their samples meet in one sum. A
// failure is remembered as -1, so the warning appears once per path until Rebind.
int Animation::BindTransform(const std::string& path) {
    if (const auto it = transformByPath.find(path); it != transformByPath.end()) return it->second;
    GameObject* object = FindTarget(*GetGameObject(), path);
    Transform* target = object ? object->GetTransform() : nullptr;
    int index = -1;
    if (target) {
        index = int(transformBindings.size());
        // The pose at this moment becomes the rest pose that partial weights blend towards.
        transformBindings.push_back(
            {Ref<Transform>(target), target->GetLocalPosition(), target->GetLocalRotation(), target->GetLocalScale()});
    } else {
        LogWarning(fmt::format("the animation of \"{}\" finds no object \"{}\"", GetName(), path));
    }
    transformByPath.emplace(path, index);
    return index;
}

int Animation::BindProperty(const std::string& path, const std::string& component, const std::string& field) {
    // The line break keeps the parts apart: without it "a" + "bc" and "ab" + "c" would make the
    // same key.
    const std::string key = path + "\n" + component + "\n" + field;
    if (const auto it = propertyByKey.find(key); it != propertyByKey.end()) return it->second;
    int index = -1;
    GameObject* object = FindTarget(*GetGameObject(), path);
    const TypeInfo* wanted = TypeRegistry::Get().Find(component);
    if (object && wanted) {
        for (const auto& c : object->Components()) {
            const TypeInfo* type = TypeRegistry::Get().OfObject(*c);
            if (!type || !type->IsA(*wanted)) continue;
            const FieldInfo* info = type->FindField(field);
            // The first component of the wanted type decides. If it lacks the field, or the field
            // is not a float, later components are not tried.
            if (!info || info->type != typeid(float)) break;
            // Gives the address of the whole object rather than its Component part, to match the
            // type info, which describes the object's actual type.
            void* self = dynamic_cast<void*>(c.get());
            index = int(propertyBindings.size());
            propertyBindings.push_back({Ref<Component>(c.get()), type, info, type->GetValue(self, *info).As<float>()});
            break;
        }
    }
    if (index < 0) {
        LogWarning(
            fmt::format("the animation of \"{}\" finds no float {}.{} on \"{}\"", GetName(), component, field, path));
    }
    propertyByKey.emplace(key, index);
    return index;
}

// Tells whether the state's mixing mask lets it move this binding; a state without mixing
// transforms drives everything.
bool Animation::StateDrives(AnimationState& state, int transformBinding) {
    if (!state.HasMixingTransforms()) return true;
    auto& cache = state.maskCache;
    // The binding list grows as further clips are bound. If 12 entries become 15, the sizes differ
    // and all 15 answers are worked out again.
    if (cache.size() != transformBindings.size()) {
        cache.resize(transformBindings.size());
        for (std::size_t i = 0; i < cache.size(); ++i) {
            cache[i] = state.Drives(transformBindings[i].target.TryGet()) ? 1 : 0;
        }
    }
    return cache[std::size_t(transformBinding)] != 0;
}

// Blending.

void Animation::Apply() {
    EnsureStates();
    std::vector<AnimationState*> playing;
    for (const auto& state : states) {
        if (state->IsEnabled() && state->GetWeight() > 0 && state->GetClip()) playing.push_back(state.get());
    }
    // With nothing playing nothing is written, so objects keep their last pose and do not return
    // to rest.
    if (playing.empty()) return;
    // Higher layers first; within a layer the order of the states.
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(playing.size());
    // Negating the layer sorts high layers first, and the index settles ties. Layers 0, 2, 0
    // become (0,0), (-2,1), (0,2) and sort to states 1, 0, 2.
    for (std::size_t i = 0; i < playing.size(); ++i) order.emplace_back(-playing[i]->GetLayer(), i);
    std::sort(order.begin(), order.end());
    std::vector<AnimationState*> sorted;
    sorted.reserve(order.size());
    for (const auto& entry : order) sorted.push_back(playing[entry.second]);
    playing = std::move(sorted);
    std::vector<const ClipBinding*> bound;
    bound.reserve(playing.size());
    // All clips are bound before the sums below are sized, because binding can lengthen the
    // binding lists whose indices address those sums.
    for (AnimationState* state : playing) bound.push_back(&BindingOf(*state->GetClip()));

    std::vector<PoseSum> poses(transformBindings.size());
    std::vector<ChannelSum<float>> floats(propertyBindings.size());
    const auto drivesProperty = [&](const AnimationState& state, int b) {
        // A target that no longer exists is skipped here, in both passes alike.
        const Component* target = propertyBindings[std::size_t(b)].target.TryGet();
        return target && state.Drives(target->GetTransform());
    };

    // Each turn handles one run of states in the same layer, from begin up to but not including
    // end.
    for (std::size_t begin = 0; begin < playing.size();) {
        std::size_t end = begin;
        while (end < playing.size() && playing[end]->GetLayer() == playing[begin]->GetLayer()) ++end;

        // First what each object's channels are asked for in this layer, then each state's share of it.
        for (std::size_t i = begin; i < end; ++i) {
            AnimationState& state = *playing[i];
            const float weight = state.GetWeight();
            const auto& curves = state.GetClip()->GetTransformCurves();
            for (std::size_t k = 0; k < curves.size(); ++k) {
                const int b = bound[i]->transforms[k];
                if (b < 0 || !StateDrives(state, b)) continue;
                PoseSum& pose = poses[std::size_t(b)];
                // A channel without keys asks for nothing, so its weight stays free for other
                // states, lower layers or the rest pose.
                if (!curves[k].position.IsEmpty()) pose.position.Ask(weight);
                if (!curves[k].rotation.IsEmpty()) pose.rotation.Ask(weight);
                if (!curves[k].scale.IsEmpty()) pose.scale.Ask(weight);
            }
            const auto& properties = state.GetClip()->GetPropertyCurves();
            for (std::size_t k = 0; k < properties.size(); ++k) {
                const int b = bound[i]->properties[k];
                if (b >= 0 && drivesProperty(state, b)) floats[std::size_t(b)].Ask(weight);
            }
        }
        for (std::size_t i = begin; i < end; ++i) {
            AnimationState& state = *playing[i];
            const float weight = state.GetWeight();
            const float t = state.SampleTime();
            const auto& curves = state.GetClip()->GetTransformCurves();
            for (std::size_t k = 0; k < curves.size(); ++k) {
                const int b = bound[i]->transforms[k];
                // This pass must skip exactly what the first one skipped. Weight asked for but
                // never added would be taken from lower layers and lost from the result.
                if (b < 0 || !StateDrives(state, b)) continue;
                PoseSum& pose = poses[std::size_t(b)];
                const TransformCurves& c = curves[k];
                if (!c.position.IsEmpty()) pose.position.Add(c.position.Evaluate(t), pose.position.Share(weight));
                if (!c.rotation.IsEmpty()) pose.rotation.Add(c.rotation.Evaluate(t), pose.rotation.Share(weight));
                if (!c.scale.IsEmpty()) pose.scale.Add(c.scale.Evaluate(t), pose.scale.Share(weight));
            }
            const auto& properties = state.GetClip()->GetPropertyCurves();
            for (std::size_t k = 0; k < properties.size(); ++k) {
                const int b = bound[i]->properties[k];
                if (b < 0 || !drivesProperty(state, b)) continue;
                auto& sum = floats[std::size_t(b)];
                sum.Add(properties[k].curve.Evaluate(t), sum.Share(weight));
            }
        }
        // Closed only after every state of the layer has added its share, since Share still reads
        // the layer's total and the weight remaining before it.
        for (PoseSum& pose : poses) {
            pose.position.CloseLayer();
            pose.rotation.CloseLayer();
            pose.scale.CloseLayer();
        }
        for (auto& sum : floats) sum.CloseLayer();
        begin = end;
    }

    // The results stay put while the poses are set together.
    std::vector<Vec3> positions(poses.size()), scales(poses.size());
    std::vector<Quat> rotations(poses.size());
    std::vector<Transform::LocalPose> set;
    set.reserve(poses.size());
    for (std::size_t b = 0; b < poses.size(); ++b) {
        const TransformBinding& binding = transformBindings[b];
        Transform* target = binding.target.TryGet();
        if (!target) continue;
        const PoseSum& pose = poses[b];
        Transform::LocalPose& local = set.emplace_back(Transform::LocalPose{.target = target});
        // A channel that was given no weight is not set in the pose, so a clip with only rotation
        // curves does not force position or scale back to rest.
        if (pose.position.given > 0) local.position = &(positions[b] = pose.position.Result(binding.restPosition));
        if (pose.rotation.given > 0) local.rotation = &(rotations[b] = pose.rotation.Result(binding.restRotation));
        if (pose.scale.given > 0) local.scale = &(scales[b] = pose.scale.Result(binding.restScale));
    }
    Transform::SetLocalPoses(set);
    for (std::size_t b = 0; b < floats.size(); ++b) {
        const PropertyBinding& binding = propertyBindings[b];
        Component* target = binding.target.TryGet();
        // Fields that no playing state contributed to keep their present value and are not reset
        // to rest.
        if (!target || floats[b].given <= 0) continue;
        binding.type->SetValue(dynamic_cast<void*>(target), *binding.field, Value(floats[b].Result(binding.rest)));
    }
}

}  // namespace engine
