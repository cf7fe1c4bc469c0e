/*
 * Keeps one clip's time, weight, fade and mask. Advance lets the time run on unfolded, and
 * SampleTime folds or clamps it only when read. Each edit of the mask empties maskCache, whose
 * answers would otherwise be stale.
 */
#include "engine/animation/AnimationState.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

namespace engine {

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : name(std::move(name)), clip(std::move(clip)) {
    // This is a copy, so a later change of the clip's wrap mode does not reach this state.
    if (this->clip) wrapMode = this->clip->GetWrapMode();
}

float AnimationState::GetLength() const {
    return clip ? clip->GetLength() : 0;
}

float AnimationState::GetNormalizedTime() const {
    const float length = GetLength();
    return length > 0 ? time / length : 0;
}

void AnimationState::SetNormalizedTime(float fraction) {
    time = fraction * GetLength();
}

// Without ending the fade, the next Advance would overwrite the weight. A stop due at the fade's
// end is dropped too.
void AnimationState::SetWeight(float value) {
    weight = value;
    fading = false;
}

void AnimationState::AddMixingTransform(Transform* bone, bool recursive) {
    if (!bone) return;
    for (auto& m : mixing) {
        if (m.bone.TryGet() == bone) {
            m.recursive = recursive;
            maskCache.clear();
            return;
        }
    }
    mixing.push_back({Ref<Transform>(bone), recursive});
    maskCache.clear();
}

void AnimationState::RemoveMixingTransform(Transform* bone) {
    std::erase_if(mixing, [&](const Mixing& m) { return m.bone.Raw() == bone; });
    maskCache.clear();
}

// Entries whose bone is gone are skipped but still count as a mask, so a state left with only such
// entries drives nothing.
bool AnimationState::Drives(const Transform* target) const {
    if (mixing.empty()) return true;
    if (!target) return false;
    for (const auto& m : mixing) {
        const Transform* bone = m.bone.TryGet();
        if (!bone) continue;
        if (m.recursive ? target->IsChildOf(bone) : target == bone) return true;
    }
    return false;
}

float AnimationState::SampleTime() const {
    const float length = GetLength();
    if (length <= 0) return 0;
    switch (wrapMode) {
        case WrapMode::Loop: return Repeat(time, length);
        case WrapMode::PingPong: return PingPong(time, length);
        case WrapMode::Once:
        case WrapMode::ClampForever: break;
    }
    return std::clamp(time, 0.0f, length);
}

void AnimationState::Rewind() {
    time = speed < 0 ? GetLength() : 0;
}

// Starts from the current weight, so interrupting another fade causes no jump.
void AnimationState::BeginFade(float to, float duration, bool stopWhenDone) {
    fade = {weight, to, 0, duration, stopWhenDone};
    fading = true;
}

bool AnimationState::Advance(float seconds) {
    time += seconds * speed;
    if (fading) {
        fade.elapsed += seconds;
        // Fades ignore the speed: from 0.2 to 1 over 0.4 seconds, 0.1 seconds in, progress is 0.25
        // and the weight 0.4. A zero duration finishes at once.
        const float progress = fade.duration > 0 ? std::min(1.0f, fade.elapsed / fade.duration) : 1;
        weight = fade.from + (fade.to - fade.from) * progress;
        if (progress >= 1) {
            fading = false;
            if (fade.stopWhenDone) StopAndRewind();
        }
    }
    // Comes after the fade, so a state that the fade has just stopped returns false.
    if (!enabled || wrapMode != WrapMode::Once) return false;
    return speed < 0 ? time < 0 : time > GetLength();
}

void AnimationState::StopAndRewind() {
    enabled = false;
    fading = false;
    time = 0;
}

}  // namespace engine
