/*
 * Animates a value by moving a factor between 0 and 1 each frame and handing its eased form to a
 * subclass. OnFrame waits out the delay, advances the factor, wraps, reflects or ends it according
 * to the style, then calls Sample, which passes it through Ease to the virtual OnUpdate. The
 * subclasses blend from and to by that result and write it to a transform, widget or panel. The
 * factor itself stays linear; easing touches only the value handed on.
 */
#include "engine/widgets/Tweener.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Widget.h"

namespace engine {

namespace {

// Four parabolas that meet at height 1, where each bounce touches. With 2.75 squared being 7.5625,
// the first reaches 1 at f = 1 / 2.75, and the last ends on 0.015625 + 0.984375 = 1.
float BounceOut(float f) {
    if (f < 1 / 2.75f) return 7.5625f * f * f;
    if (f < 2 / 2.75f) {
        f -= 1.5f / 2.75f;
        return 7.5625f * f * f + 0.75f;
    }
    if (f < 2.5f / 2.75f) {
        f -= 2.25f / 2.75f;
        return 7.5625f * f * f + 0.9375f;
    }
    f -= 2.625f / 2.75f;
    return 7.5625f * f * f + 0.984375f;
}

// Straight lines between keys, which must be in rising x order. Outside the keys the nearest end
// value holds. With keys (0, 0), (0.5, 1) and (1, 0), t = 0.75 lies halfway along the second
// stretch and gives 0.5.
float CurveAt(const std::vector<Vec2>& keys, float t) {
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].x) {
            const float span = keys[i].x - keys[i - 1].x;
            const float k = span > 0 ? (t - keys[i - 1].x) / span : 1;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * k;
        }
    }
    return keys.back().y;
}

}  // namespace

// Only settings are registered; the factor, direction and start time are run-time state and are
// left out.
void Tweener::Reflect(TypeBuilder<Tweener>& type) {
    type.Base<Script>()
        .Field("style", &Tweener::style)
        .Field("method", &Tweener::method)
        .Field("animationCurve", &Tweener::animationCurve)
        .Field("ignoreTimeScale", &Tweener::ignoreTimeScale)
        .Field("delay", &Tweener::delay)
        .Field("duration", &Tweener::duration)
        .Field("steeperCurves", &Tweener::steeperCurves)
        .Field("tweenGroup", &Tweener::tweenGroup);
    type.Method("PlayForward", &Tweener::PlayForward)
        .Method("PlayReverse", &Tweener::PlayReverse)
        .Method("ResetToBeginning", &Tweener::ResetToBeginning);
}

// The input is clamped but the curve's output is not, so keys outside 0 to 1 make a tween
// overshoot its ends.
float Tweener::Ease(float value) const {
    float f = Clamp01(value);
    switch (method) {
        case TweenMethod::Linear: break;
        case TweenMethod::EaseIn:
            // A quarter sine with a slow start: 0.5 gives about 0.29, and squaring it for
            // steeperCurves about 0.09.
            f = 1 - std::sin(0.5f * kPi * (1 - f));
            if (steeperCurves) f *= f;
            break;
        case TweenMethod::EaseOut:
            f = std::sin(0.5f * kPi * f);
            if (steeperCurves) f = 1 - (1 - f) * (1 - f);
            break;
        case TweenMethod::EaseInOut:
            f = f - std::sin(f * 2 * kPi) / (2 * kPi);
            if (steeperCurves) {
                // Maps to -1..1, bends the distance from the middle and maps back, which keeps
                // both halves symmetric. An f of 0.25 is 0.091 after the sine and 0.017 after
                // this.
                f = f * 2 - 1;
                const float sign = f < 0 ? -1.0f : 1.0f;
                f = 1 - std::abs(f);
                f = 1 - f * f;
                f = sign * f * 0.5f + 0.5f;
            }
            break;
        // The outward bounce mirrored in both time and value.
        case TweenMethod::BounceIn: f = 1 - BounceOut(1 - f); break;
        case TweenMethod::BounceOut: f = BounceOut(f); break;
    }
    return CurveAt(animationCurve, f);
}

// Leaves the factor and the delay's state alone, so a tween turned round midway goes back from
// there. One that has ended at 1 and is played forward again ends almost at once unless it is
// reset.
void Tweener::Play(bool forward) {
    direction = forward ? 1.0f : -1.0f;
    SetEnabled(true);
}

void Tweener::ResetToBeginning() {
    started = false;
    // Follows the current direction, so choose that first: a reversed tween restarts at 1, the to
    // end. The value is applied at once, but the tween is not enabled.
    factor = direction > 0 ? 0.0f : 1.0f;
    Sample(factor, false);
}

void Tweener::Sample(float value, bool isFinished) {
    OnUpdate(Ease(value), isFinished);
}

void Tweener::OnFrame() {
    const float now = ignoreTimeScale ? Time::RealTime() : Time::Now();
    const float delta = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!started) {
        started = true;
        startTime = now + delay;
    }
    if (now < startTime) return;
    // A duration of 0.5 gives a rate of 2. If the delay ended at 2.00 and now is 2.01, a frame of
    // 0.03 counts as 0.01 and moves the factor by about 0.02.
    const float rate = duration > 0 ? 1 / duration : 1000.0f;
    // The frame that ends the delay moves only by the part of it that lies after the delay.
    factor += direction * rate * std::min(delta, now - startTime + 1e-6f);

    if (style == TweenStyle::Loop) {
        // Keeps the overshoot so that the pace stays even across the seam: 1.3 becomes 0.3, and in
        // reverse -0.2 becomes 0.8.
        if (factor > 1) factor -= std::floor(factor);
        if (factor < 0) factor += std::ceil(-factor);
    } else if (style == TweenStyle::PingPong) {
        if (factor > 1) {
            // Reflects at the end instead of jumping: 1.2 becomes 0.8 and the direction flips.
            factor = 1 - (factor - std::floor(factor));
            direction = -direction;
        } else if (factor < 0) {
            factor = -factor;
            factor -= std::floor(factor);
            direction = -direction;
        }
    }

    // The comparisons are strict because 0 and 1 are also starting points, for playing forward and
    // in reverse.
    if (style == TweenStyle::Once && (factor > 1 || factor < 0 || duration <= 0)) {
        // Snaps to the exact end, so the last value applied carries no overshoot.
        factor = direction > 0 ? 1.0f : 0.0f;
        Sample(factor, true);
        // Switched off before onFinished, so a handler that plays the tween again is not undone
        // afterwards.
        SetEnabled(false);
        onFinished();
        return;
    }
    Sample(factor, false);
}

void TweenPosition::Reflect(TypeBuilder<TweenPosition>& type) {
    type.Base<Tweener>().Field("from", &TweenPosition::from).Field("to", &TweenPosition::to);
}

void TweenPosition::OnUpdate(float f, bool) {
    GetTransform()->SetLocalPosition(from * (1 - f) + to * f);
}

// Overwrites from with where the object stands now, so that the next sample starts there without a
// jump.
void TweenPosition::SetStartToCurrentValue() {
    from = GetTransform()->GetLocalPosition();
}

void TweenPosition::SetEndToCurrentValue() {
    to = GetTransform()->GetLocalPosition();
}

void TweenRotation::Reflect(TypeBuilder<TweenRotation>& type) {
    type.Base<Tweener>().Field("from", &TweenRotation::from).Field("to", &TweenRotation::to);
}

// Blends each angle on its own and does not look for the shorter way round: from 350 to 10 passes
// through 180.
void TweenRotation::OnUpdate(float f, bool) {
    GetTransform()->SetLocalEulerAngles(from * (1 - f) + to * f);
}

void TweenScale::Reflect(TypeBuilder<TweenScale>& type) {
    type.Base<Tweener>().Field("from", &TweenScale::from).Field("to", &TweenScale::to);
}

void TweenScale::OnUpdate(float f, bool) {
    GetTransform()->SetLocalScale(from * (1 - f) + to * f);
}

void TweenAlpha::Reflect(TypeBuilder<TweenAlpha>& type) {
    type.Base<Tweener>().Field("from", &TweenAlpha::from).Field("to", &TweenAlpha::to);
}

// Looks the target up on each call. With neither a widget nor a panel nothing is written, yet the
// tween still runs and finishes.
void TweenAlpha::OnUpdate(float f, bool) {
    const float value = from * (1 - f) + to * f;
    if (Widget* widget = GetGameObject()->GetComponent<Widget>())
        widget->SetAlpha(value);
    else if (Panel* panel = GetGameObject()->GetComponent<Panel>())
        panel->alpha = value;
}

void TweenColor::Reflect(TypeBuilder<TweenColor>& type) {
    type.Base<Tweener>().Field("from", &TweenColor::from).Field("to", &TweenColor::to);
}

// Alpha is blended along with the colour, so from.a and to.a replace whatever alpha the widget's
// colour had.
void TweenColor::OnUpdate(float f, bool) {
    if (Widget* widget = GetGameObject()->GetComponent<Widget>()) {
        widget->color = {from.r + (to.r - from.r) * f, from.g + (to.g - from.g) * f, from.b + (to.b - from.b) * f,
                         from.a + (to.a - from.a) * f};
    }
}

void TweenSize::Reflect(TypeBuilder<TweenSize>& type) {
    type.Base<Tweener>().Field("from", &TweenSize::from).Field("to", &TweenSize::to);
}

void TweenSize::OnUpdate(float f, bool) {
    if (Widget* widget = GetGameObject()->GetComponent<Widget>()) widget->SetSize(from * (1 - f) + to * f);
}

}  // namespace engine
