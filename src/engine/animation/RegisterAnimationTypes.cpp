/*
 * Describes keyframes, curves and the animation component to the type registry, keyframes by their
 * fields and curves through a getter and setter.
 */
#include "engine/animation/RegisterAnimationTypes.h"

#include "engine/animation/Animation.h"
#include "engine/base/Curve.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

void RegisterAnimationTypes() {
    // Curves are fields of many components, written in templates as {"keys": [{"time": 0, "value": 1}, ...]}.
    if (!TypeRegistry::Get().Of<Keyframe>()) {
        // The check on Keyframe stands for AnimationCurve too, so a repeated call skips both;
        // Animation, outside it, is registered on every call.
        TypeBuilder<Keyframe>(RegisterType<Keyframe>("Keyframe"))
            .Field("time", &Keyframe::time)
            .Field("value", &Keyframe::value)
            .Field("inTangent", &Keyframe::inTangent)
            .Field("outTangent", &Keyframe::outTangent);
        TypeBuilder<AnimationCurve>(RegisterType<AnimationCurve>("AnimationCurve"))
            .Property("keys", &AnimationCurve::GetKeys, &AnimationCurve::SetKeys);
    }
    RegisterType<Animation>("Animation");
}

}  // namespace engine
