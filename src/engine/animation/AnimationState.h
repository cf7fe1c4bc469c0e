#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/WrapMode.h"
#include "engine/scene/Object.h"

namespace engine {

class AnimationClip;
class Transform;

/// How one `Animation` plays one of its clips: where in the clip it is, how fast and in which direction it
/// moves, how much it counts in the blend and on which layer. Each animated object has its own, so that two
/// people can walk the same clip out of step. Its `Animation` owns it; holding the shared pointer longer is
/// safe but pointless.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& GetName() const { return name; }
    const std::shared_ptr<AnimationClip>& GetClip() const { return clip; }
    /// Seconds of the clip.
    float GetLength() const;

    /// Whether it is playing: its time advances and it takes part in the blend.
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    /// Seconds since the start of the clip; it may run beyond the length, which the wrap mode folds back.
    float GetTime() const { return time; }
    void SetTime(float seconds) { time = seconds; }
    /// The time as a fraction of the length: 1 at the end of the first pass.
    float GetNormalizedTime() const;
    void SetNormalizedTime(float fraction);

    /// 1 plays forward at normal pace; a negative speed plays backwards, from the end when it starts.
    float GetSpeed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

    /// Its share in the blend of its layer. Setting it ends a fade in progress.
    float GetWeight() const { return weight; }
    void SetWeight(float value);

    /// Higher layers are blended first and take what weight they need; lower ones share the rest.
    int GetLayer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }

    /// Restricts the state to this object, and by default everything below it, such as one arm's bones. With
    /// several, it drives the objects under any of them; with none, everything its clip names.
    void AddMixingTransform(Transform* bone, bool recursive = true);
    void RemoveMixingTransform(Transform* bone);
    bool HasMixingTransforms() const { return !mixing.empty(); }
    /// Whether the mask lets the state drive this object.
    bool Drives(const Transform* target) const;

    /// The time at which the clip is sampled: the time folded into the clip by the wrap mode.
    float SampleTime() const;

private:
    friend class Animation;

    struct Mixing {
        Ref<Transform> bone;
        bool recursive = true;
    };

    struct Fade {
        float from = 0;
        float to = 0;
        float elapsed = 0;
        float duration = 0;
        bool stopWhenDone = false;
    };

    /// Starts playing from the end that the direction of play starts at.
    void Rewind();
    void BeginFade(float to, float duration, bool stopWhenDone);
    /// Moves time and fade on; returns whether a clip played once has run out.
    bool Advance(float seconds);
    void StopAndRewind();

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    bool enabled = false;
    float time = 0;
    float speed = 1;
    float weight = 1;
    int layer = 0;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<Mixing> mixing;
    bool fading = false;
    Fade fade;
    // Which bound objects the mask lets through, by binding index; rebuilt when the mask changes.
    std::vector<signed char> maskCache;
};

}  // namespace engine
