#pragma once

#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"
#include "engine/scene/Script.h"

namespace engine {
class GameObject;
class Label;
class Slider;
class Sprite;
class Tweener;
class Widget;
}  // namespace engine
class InputPlayerController;
class TweenProgress;

/// The cross-hair's spread on firing: each shot throws it open, and it settles back over `duration` seconds
/// of real time. Its progress runs from 0 (open, at `from`) to 1 (settled, at `to`) and a shot sets it directly.
class FireTween : public engine::Script {
public:
    engine::Vec3 from{1.6f, 1.6f, 1};
    engine::Vec3 to{1, 1, 1};
    float duration = 0.3f;

    float GetFactor() const { return factor; }
    void SetFactor(float value);
    /// Back to the open end, running.
    void ResetToBeginning();
    void OnFrame() override;

    static void Reflect(engine::TypeBuilder<FireTween>& type);

private:
    void Apply();
    float factor = 1;
};

/// The scope and cross-hair layer of the HUD: it feeds the zoom slider to the player every frame, writes the
/// magnification and distance, switches between the rifle's scope and the cross-hairs, counts the magazine,
/// kicks the cross-hair on each shot and shows the reload ring. One lives on the mission's HUD.
class PlayerZoom : public SingletonScript<PlayerZoom> {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::GameObject> scope;
    engine::Ref<engine::GameObject> corssFireRoduza;
    engine::Ref<engine::GameObject> crossFireAssualt;
    engine::Ref<FireTween> fireTween;
    engine::Ref<engine::Label> maxCart;
    engine::Ref<engine::Label> currentCart;
    engine::Ref<engine::Label> distance;
    engine::Ref<engine::Label> multiple;
    engine::Ref<engine::GameObject> aimView;
    engine::Ref<engine::GameObject> slowmotion;
    engine::Ref<engine::GameObject> slowmotionP;
    engine::Ref<engine::GameObject> deadglass;
    engine::Ref<engine::GameObject> reloading;
    engine::Ref<engine::GameObject> reloadingbg;
    engine::Ref<InputPlayerController> inputPlayerController;

    void OnCreate() override;
    void OnFrame() override;

    void UpdateMultiple(int m);
    void UpdateDistance(int d);
    void ShowRoduzaScope();
    void HideRoduzaScope();
    void ShowAssault();
    void HideAssault();
    void UpdateCart(int current, int max, bool isUnlimit);
    void FireAssault(float time);
    void FireRoduza(float time);
    void Reload(float time);
    /// Takes the cross-hairs off while something is held up before the view (the wanted photo), and gives
    /// back those that were showing.
    void SetCrossHairsHidden(bool hidden);

    float SliderValue() const;
    void SetSlider(float value);
    /// The magnification shown for a field of view.
    static int Magnification(float fov);

    static void Reflect(engine::TypeBuilder<PlayerZoom>& type);

private:
    static engine::Routine FireRoduzaC(engine::Ref<engine::GameObject> aimView, float time);
    engine::Routine ReloadC(float time);
    void SetScope(bool on);

    /// The cross-hairs that `SetCrossHairsHidden` took off.
    std::vector<engine::Ref<engine::GameObject>> hiddenCrossHairs;
};
