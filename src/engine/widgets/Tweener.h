#pragma once

#include "engine/widgets/EnumNames.h"

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

enum class TweenStyle { Once, Loop, PingPong };
template <>
struct EnumNames<TweenStyle> {
    static constexpr std::pair<const char*, TweenStyle> values[] = {std::pair{"Once", TweenStyle::Once},
                                                                    std::pair{"Loop", TweenStyle::Loop},
                                                                    std::pair{"PingPong", TweenStyle::PingPong}};
};
enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut };
template <>
struct EnumNames<TweenMethod> {
    static constexpr std::pair<const char*, TweenMethod> values[] = {
        std::pair{"Linear", TweenMethod::Linear},     std::pair{"EaseIn", TweenMethod::EaseIn},
        std::pair{"EaseOut", TweenMethod::EaseOut},   std::pair{"EaseInOut", TweenMethod::EaseInOut},
        std::pair{"BounceIn", TweenMethod::BounceIn}, std::pair{"BounceOut", TweenMethod::BounceOut}};
};

/// Moves a value from its start to its end over `duration` seconds, after `delay`, in game time or in real
/// time (`ignoreTimeScale`), once, looping or back and forth. Enabling it plays it from where it stands;
/// a tween played once switches itself off when it ends, so `IsEnabled` reads as "still running". Reset it
/// to its beginning and enable it to play it again. Subclasses apply the eased factor to one value.
class Tweener : public Script {
public:
    static void Reflect(TypeBuilder<Tweener>& type);

    TweenStyle style = TweenStyle::Once;
    TweenMethod method = TweenMethod::Linear;
    /// Keys (time, value) of a curve that reshapes the factor after the easing; none leaves it alone.
    std::vector<Vec2> animationCurve;
    bool ignoreTimeScale = true;
    float delay = 0;
    float duration = 1;
    bool steeperCurves = false;
    int tweenGroup = 0;

    Event<> onFinished;

    float Factor() const { return factor; }
    /// Whether it plays from the start to the end.
    bool IsForward() const { return direction > 0; }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    /// Back to the beginning of the way it plays; the delay counts again.
    void ResetToBeginning();
    /// Plays the other way from where it stands.
    void Toggle() { Play(!IsForward()); }
    /// Applies a factor now, eased, as a frame would.
    void Sample(float value, bool isFinished);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    /// Applies the eased factor to the value this tween drives.
    virtual void OnUpdate(float easedFactor, bool isFinished) = 0;

    void OnFrame() override;

    /// The easing of `factor` by `method` (and `steeperCurves`), then the curve.
    float Ease(float value) const;

private:
    float factor = 0;
    float direction = 1;
    bool started = false;
    float startTime = 0;
};

/// A transform's local position: works on any object, in the interface or the world.
class TweenPosition : public Tweener {
public:
    static void Reflect(TypeBuilder<TweenPosition>& type);
    Vec3 from{}, to{};
    void OnUpdate(float f, bool) override;
    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;
};

/// A transform's local rotation, as Euler angles in degrees.
class TweenRotation : public Tweener {
public:
    static void Reflect(TypeBuilder<TweenRotation>& type);
    Vec3 from{}, to{};
    void OnUpdate(float f, bool) override;
};

class TweenScale : public Tweener {
public:
    static void Reflect(TypeBuilder<TweenScale>& type);
    Vec3 from{1, 1, 1}, to{1, 1, 1};
    void OnUpdate(float f, bool) override;
};

/// The alpha of the widget on its object, else of its panel.
class TweenAlpha : public Tweener {
public:
    static void Reflect(TypeBuilder<TweenAlpha>& type);
    float from = 1, to = 1;
    void OnUpdate(float f, bool) override;
};

class TweenColor : public Tweener {
public:
    static void Reflect(TypeBuilder<TweenColor>& type);
    Color from, to;
    void OnUpdate(float f, bool) override;
};

/// The size of the widget on its object.
class TweenSize : public Tweener {
public:
    static void Reflect(TypeBuilder<TweenSize>& type);
    Vec2 from{100, 100}, to{100, 100};
    void OnUpdate(float f, bool) override;
};

}  // namespace engine
