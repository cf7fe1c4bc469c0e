/*
 * Gives each kind of step its routine, a loop that runs while Progress() is at most 1.
 * AbsTimeline::PlayC advances the clock between two passes, so a loop never counts time itself.
 * Some kinds only wait in the loop and act once after it; others write to their target on each
 * pass. The moves also depend on when in the frame they write, because one target may ride on
 * another that moves at the end of the frame.
 */
#include "missions/timelines/Timelines.h"

#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Random.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"
#include "gameplay/player/PlayerServices.h"

#include <algorithm>

namespace {

// The clamp matters at both ends: a curve may dip below 0, and a late frame may bring a progress
// such as 1.04, which then gives exactly the same point as 1.
engine::Vec3 Lerp(engine::Vec3 from, engine::Vec3 to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float from, float to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// With equal start and end times the progress is 0 / 0, not a number; the test fails at once and
// the callback runs without a frame of waiting.
engine::Routine CallbackTimeline::Coroutine() {
    while (Progress() <= 1) co_yield nullptr;
    if (callback) callback();
}

// The component is left alone until the time is over, then switched once. isActive starts as
// false, so a step that leaves it unset switches its target off.
engine::Routine ComponentActiveTimeline::Coroutine() {
    while (Progress() <= 1) co_yield nullptr;
    targetComp->SetEnabled(isActive);
}

engine::Routine GameObjectActiveTimeline::Coroutine() {
    while (Progress() <= 1) co_yield nullptr;
    targetGo->SetActive(isActive);
}

engine::Routine EffectTimeline::Coroutine() {
    while (Progress() <= 1) co_yield nullptr;
    // Name and position are read only now, so values written while the step was still waiting are
    // the ones used.
    PlayerServices::Get().PlayEffect(effectName, position, engine::Vec3(0), nullptr, 1);
}

engine::Routine SoundTimeline::Coroutine() {
    while (Progress() <= 1) co_yield nullptr;
    PlayerServices::Get().PlaySound(soundName, false);
}

// The step's clock runs on real time, so slowing the game does not stretch the step: from 0 to 2
// at a scale of 0.1 it still takes about 2 real seconds, in which about 0.2 seconds of game time
// pass.
engine::Routine TimeScaleTimeline::Coroutine() {
    // Set once, ahead of the loop. Setting it on each pass would undo a pause made during the
    // step.
    engine::Time::SetTimeScale(startTimeScale);
    while (Progress() <= 1) co_yield nullptr;
    // A screen that has stopped the game meanwhile (the pause) keeps it stopped; it starts the game again itself.
    if (engine::Time::TimeScale() != 0) engine::Time::SetTimeScale(endTimeScale);
}

engine::Routine KeepPositionTimeline::Coroutine() {
    // Read after PlayC has waited for the start, so this is where the target stands when the step
    // begins, not where it stood when the sequence was played.
    const engine::Vec3 kept = targetTransform->GetPosition();
    while (Progress() <= 1) {
        targetTransform->SetPosition(kept);
        co_yield nullptr;
    }
}

engine::Routine LookAtTimeline::Coroutine() {
    while (Progress() <= 1) {
        // Repeated on each pass because the target may itself be moving, as the player's camera
        // does on its ride, and the direction to a fixed point then changes.
        targetTransform->LookAt(targetPosition, engine::kUp);
        co_yield nullptr;
    }
}

engine::Routine FovTimeline::Coroutine() {
    while (Progress() <= 1) {
        targetCamera->fieldOfView = Lerp(fromFov, toFov, Progress());
        co_yield nullptr;
    }
    // The last pass usually falls short of the end: from 60 to 30 at a progress of 0.97 it leaves
    // 30.9. This line closes the gap.
    targetCamera->fieldOfView = toFov;
}

engine::Routine ShakeTimeline::Coroutine() {
    // The centre is fixed once. Taking the current position on each pass instead would let the
    // jitter add up and the target drift away.
    const engine::Vec3 centre = targetTransform->GetPosition();
    while (Progress() <= 1) {
        const engine::Vec3 point = centre + engine::Random::OnUnitSphere() * size;
        const engine::Vec3 at = targetTransform->GetPosition();
        // Covers 30% of the way to the drawn point, which softens the jitter: from the centre,
        // with a size of 0.1, the first move is 0.03 long. Nothing puts the target back on the
        // centre afterwards.
        targetTransform->SetPosition(at + (point - at) * 0.3f);
        co_yield nullptr;
    }
}

engine::Routine MoveToTimeline::Coroutine() {
    while (Progress() <= 1) {
        co_yield engine::WaitEndOfFrame{};
        // This write and the loop test after it read the same clock. The pass that ends the loop
        // has therefore just written a progress above 1, clamped to the end point, and no separate
        // landing is needed.
        targetTransform->SetPosition(Lerp(From(), To(), Progress()));
    }
}

// Worked out anew for each write, so a target that turns on the way swings its starting point
// around the end point.
engine::Vec3 MoveToTofTimeline::From() const {
    return toPosition + targetTransform->GetRotation() * fromOffsetByTo;
}

// Here the end point itself swings with the target's rotation; a zero offset gives the plain move.
engine::Vec3 MoveToTotTimeline::To() const {
    return toPosition + targetTransform->GetRotation() * toOffsetByTo;
}

// The turn comes before the shift. With the base at (10, 0, 0) and turned half round about y, the
// point (0, 0, -2) becomes (0, 0, 2) and then (10, 0, 2).
engine::Vec3 MoveToLocalTimeline::InBase(engine::Vec3 point) const {
    return baseTransform->GetRotation() * point + baseTransform->GetPosition();
}

// A ride lands on its end once it is over, and lands at the end of that frame, after its base has moved: the
// bullet it rides with moves then, and a ride landed earlier in the frame would stop where the bullet was a frame
// ago, which after one long frame (a slow machine) is far back over the street.
engine::Routine MoveToLocalTimeline::Coroutine() {
    while (Progress() <= 1) {
        // Both ends are converted again on each pass, because the base may have moved since the
        // last one.
        targetTransform->SetPosition(Lerp(InBase(fromPosition), InBase(toPosition), Progress()));
        co_yield nullptr;
    }
    co_yield engine::WaitEndOfFrame{};
    targetTransform->SetPosition(InBase(toPosition));
}

// The start is a fixed world point while the end follows the base, so the target leaves its place
// without a jump and is drawn into the ride. fromPosition plays no part.
engine::Routine MoveToLocalTimeline::FromStartC() {
    const engine::Vec3 start = targetTransform->GetPosition();
    while (Progress() <= 1) {
        targetTransform->SetPosition(Lerp(start, InBase(toPosition), Progress()));
        co_yield nullptr;
    }
    co_yield engine::WaitEndOfFrame{};
    targetTransform->SetPosition(InBase(toPosition));
}

engine::Routine RandomMoveToLocalOffsetTimeline::Coroutine() {
    // A first draw picks the side, a second the distance: 0.7 leads to an x between 5 and 10, 0.2
    // to one between -10 and -5. The point is thus at least 5 units to one side. y keeps its
    // configured value.
    toPosition.x =
        engine::Random::Value01() > 0.5f ? engine::Random::Range(5.0f, 10.0f) : engine::Random::Range(-10.0f, -5.0f);
    toPosition.z = engine::Random::Range(-10.0f, -5.0f);
    // The inner routine is stepped by hand and what it yields is passed on, so that its wait for
    // the end of the frame still reaches the handler.
    engine::Routine move = FromStartC();
    while (move.Step()) co_yield move.Current();
}

// The callback is not described as a field, as it is code and not data; PlayBulletCamera sets it
// for each shot.
void CallbackTimeline::Reflect(engine::TypeBuilder<CallbackTimeline>& type) {
    type.Base<AbsTimeline>();
}

void ComponentActiveTimeline::Reflect(engine::TypeBuilder<ComponentActiveTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("targetComp", &ComponentActiveTimeline::targetComp)
        .Field("isActive", &ComponentActiveTimeline::isActive);
}

void GameObjectActiveTimeline::Reflect(engine::TypeBuilder<GameObjectActiveTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("targetGo", &GameObjectActiveTimeline::targetGo)
        .Field("isActive", &GameObjectActiveTimeline::isActive);
}

void EffectTimeline::Reflect(engine::TypeBuilder<EffectTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("effectName", &EffectTimeline::effectName)
        .Field("position", &EffectTimeline::position);
}

void SoundTimeline::Reflect(engine::TypeBuilder<SoundTimeline>& type) {
    type.Base<AbsTimeline>().Field("soundName", &SoundTimeline::soundName);
}

void TimeScaleTimeline::Reflect(engine::TypeBuilder<TimeScaleTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("startTimeScale", &TimeScaleTimeline::startTimeScale)
        .Field("endTimeScale", &TimeScaleTimeline::endTimeScale);
}

void KeepPositionTimeline::Reflect(engine::TypeBuilder<KeepPositionTimeline>& type) {
    type.Base<AbsTimeline>().Field("targetTransform", &KeepPositionTimeline::targetTransform);
}

void LookAtTimeline::Reflect(engine::TypeBuilder<LookAtTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("targetPosition", &LookAtTimeline::targetPosition)
        .Field("targetTransform", &LookAtTimeline::targetTransform);
}

void FovTimeline::Reflect(engine::TypeBuilder<FovTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("fromFov", &FovTimeline::fromFov)
        .Field("toFov", &FovTimeline::toFov)
        .Field("targetCamera", &FovTimeline::targetCamera);
}

void ShakeTimeline::Reflect(engine::TypeBuilder<ShakeTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("size", &ShakeTimeline::size)
        .Field("targetTransform", &ShakeTimeline::targetTransform);
}

void MoveToTimeline::Reflect(engine::TypeBuilder<MoveToTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("fromPosition", &MoveToTimeline::fromPosition)
        .Field("toPosition", &MoveToTimeline::toPosition)
        .Field("targetTransform", &MoveToTimeline::targetTransform);
}

// Names MoveToTimeline as its base, so only the added offset is listed here.
void MoveToTofTimeline::Reflect(engine::TypeBuilder<MoveToTofTimeline>& type) {
    type.Base<MoveToTimeline>().Field("fromOffsetByTo", &MoveToTofTimeline::fromOffsetByTo);
}

void MoveToTotTimeline::Reflect(engine::TypeBuilder<MoveToTotTimeline>& type) {
    type.Base<MoveToTimeline>().Field("toOffsetByTo", &MoveToTotTimeline::toOffsetByTo);
}

void MoveToLocalTimeline::Reflect(engine::TypeBuilder<MoveToLocalTimeline>& type) {
    type.Base<AbsTimeline>()
        .Field("fromPosition", &MoveToLocalTimeline::fromPosition)
        .Field("toPosition", &MoveToLocalTimeline::toPosition)
        .Field("baseTransform", &MoveToLocalTimeline::baseTransform)
        .Field("targetTransform", &MoveToLocalTimeline::targetTransform);
}

void MoveToLocalOffsetTimeline::Reflect(engine::TypeBuilder<MoveToLocalOffsetTimeline>& type) {
    type.Base<MoveToLocalTimeline>();
}

// Adds no field. Of the inherited toPosition only y carries over into a run, since x and z are
// drawn anew.
void RandomMoveToLocalOffsetTimeline::Reflect(engine::TypeBuilder<RandomMoveToLocalOffsetTimeline>& type) {
    type.Base<MoveToLocalTimeline>();
}
