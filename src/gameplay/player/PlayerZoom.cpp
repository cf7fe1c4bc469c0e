/*
 * Runs the aiming layer of the HUD. Each frame the zoom slider's value goes to the player, and the
 * camera's field of view and the aim distance come back as label text. Weapon code calls in to
 * open or close the scope, play the shot motion and start the reload ring. Timed work runs through
 * Handler, so whatever happens after a wait uses copied references and looks its objects up again.
 */
#include "gameplay/player/PlayerZoom.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/handler/Handler.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/UiInput.h"
#include "gameplay/player/InputPlayerController.h"
#include "gameplay/player/PlayerServices.h"
#include "ui/tweens/UITweens.h"

namespace {

// A reference with no live object is skipped, so callers need not check which widgets the HUD has.
void SetOn(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* live = object.TryGet()) live->SetActive(on);
}

// Switches the collider together with its object, so the two agree after each call; an object
// without a collider is just shown or hidden.
void SetColliderOn(const engine::Ref<engine::GameObject>& object, bool on) {
    engine::GameObject* live = object.TryGet();
    if (!live) return;
    live->SetActive(on);
    if (auto* collider = live->GetComponent<engine::WidgetCollider>()) collider->SetEnabled(on);
}

void SetLabelOn(const engine::Ref<engine::Label>& label, bool on) {
    if (engine::Label* live = label.TryGet()) live->GetGameObject()->SetActive(on);
}

// Replays a tween from its start over a new length. A null tween is ignored, which lets callers
// pass the result of GetComponent unchecked.
void Restart(engine::Tweener* tween, float duration) {
    if (!tween) return;
    tween->duration = duration;
    tween->ResetToBeginning();
    tween->SetEnabled(true);
    tween->PlayForward();
}

}  // namespace

// Keeps the progress within 0 to 1 and applies the scale at once, so the cross-hair matches the
// factor without waiting for the next frame.
void FireTween::SetFactor(float value) {
    factor = std::clamp(value, 0.0f, 1.0f);
    Apply();
}

void FireTween::ResetToBeginning() {
    SetFactor(0);
    SetEnabled(true);
}

// Adds this frame's share of the run: 0.03 s of a 0.3 s duration moves the factor by 0.1. Unscaled
// time keeps the settling speed the same in slow motion, and the test on `duration` also guards
// the division.
void FireTween::OnFrame() {
    if (factor >= 1 || duration <= 0) return;
    SetFactor(factor + engine::Time::UnscaledDeltaTime() / duration);
}

void FireTween::Apply() {
    GetTransform()->SetLocalScale(engine::Lerp(from, to, factor));
}

void FireTween::Reflect(engine::TypeBuilder<FireTween>& type) {
    type.Base<engine::Script>()
        .Field("from", &FireTween::from)
        .Field("to", &FireTween::to)
        .Field("duration", &FireTween::duration);
}

void PlayerZoom::OnCreate() {
    SingletonScript<PlayerZoom>::OnCreate();
    // The controller may not exist yet at this point; OnFrame looks again for as long as the
    // reference is empty.
    inputPlayerController = engine::Ref<InputPlayerController>(InputPlayerController::Current());
}

int PlayerZoom::Magnification(float fov) {
    const float t = std::clamp((40 / std::max(fov, 0.01f) - 2) / 3, 0.0f, 1.0f);
    return static_cast<int>(2 + (40 - 2) * t);
}

void PlayerZoom::OnFrame() {
    if (!inputPlayerController)
        inputPlayerController = engine::Ref<InputPlayerController>(InputPlayerController::Current());
    InputPlayerController* player = inputPlayerController.TryGet();
    if (!player) return;
    // The zoom goes in before the field of view is read, so the magnification label reflects any
    // change this call makes in the same frame.
    player->Zoom(SliderValue());
    if (player->realCamera) UpdateMultiple(Magnification(player->realCamera->fieldOfView));
    UpdateDistance(static_cast<int>(player->GetAimDistance()));
}

float PlayerZoom::SliderValue() const {
    const engine::Slider* live = slider.TryGet();
    return live ? live->GetValue() : 0;
}

void PlayerZoom::SetSlider(float value) {
    if (engine::Slider* live = slider.TryGet()) live->SetValue(value);
}

void PlayerZoom::UpdateMultiple(int m) {
    if (engine::Label* live = multiple.TryGet()) live->SetText("x" + std::to_string(m));
}

void PlayerZoom::UpdateDistance(int d) {
    if (engine::Label* live = distance.TryGet()) live->SetText(std::to_string(d) + "m");
}

// The scope and the rifle's cross-hair are opposites: one call shows the first and hides the
// second, so they can't drift apart. Both labels and both slow-motion objects follow the scope.
void PlayerZoom::SetScope(bool on) {
    SetOn(scope, on);
    SetLabelOn(distance, on);
    SetLabelOn(multiple, on);
    SetOn(corssFireRoduza, !on);
    SetColliderOn(slowmotion, on);
    SetColliderOn(slowmotionP, on);
}

void PlayerZoom::ShowRoduzaScope() {
    SetScope(true);
}

void PlayerZoom::HideRoduzaScope() {
    SetScope(false);
}

// Turns the distance and magnification labels off as well. HideAssault does not bring them back;
// opening the scope does.
void PlayerZoom::ShowAssault() {
    SetOn(crossFireAssualt, true);
    SetLabelOn(distance, false);
    SetLabelOn(multiple, false);
}

void PlayerZoom::HideAssault() {
    SetOn(crossFireAssualt, false);
}

// An unlimited magazine shows "--" in both labels, otherwise the count and "/max", such as "3" and
// "/5".
void PlayerZoom::UpdateCart(int current, int max, bool isUnlimit) {
    try {
        engine::Label* now = currentCart.TryGet();
        engine::Label* full = maxCart.TryGet();
        if (now) now->SetText(isUnlimit ? "--" : std::to_string(current));
        if (full) full->SetText(isUnlimit ? "--" : "/" + std::to_string(max));
    } catch (const std::exception&) {
        // The labels keep what they showed.
    }
}

// Pushes the cross-hair back towards its open end by the shot's share of the tween. With `time`
// 0.1 and a duration of 0.3, d is 0.33: a factor of 0.5 drops to 0.17, while a settled factor of 1
// passes the 0.9 limit and restarts at 0.
void PlayerZoom::FireAssault(float time) {
    FireTween* tween = fireTween.TryGet();
    if (!tween || tween->duration <= 0) return;
    const float d = time / tween->duration;
    // A burst spreads the cross-hair; near the end of the spread it starts again from the top.
    if (d + tween->GetFactor() > 0.9f) tween->ResetToBeginning();
    // Straight after a reset this asks for a negative factor, which SetFactor clamps to 0, fully
    // open.
    tween->SetFactor(tween->GetFactor() - d);
}

void PlayerZoom::FireRoduza(float time) {
    Handler::Instance().StartCoroutineCustom(FireRoduzaC(aimView, time));
}

// Static, with the view passed by value, so the running coroutine doesn't depend on this HUD
// object staying alive. Without a live view it ends before the sound.
engine::Routine PlayerZoom::FireRoduzaC(engine::Ref<engine::GameObject> aimView, float time) {
    engine::GameObject* view = aimView.TryGet();
    if (!view) co_return;
    if (engine::Transform* child = view->GetTransform()->Find("playing_aim_view")) {
        Restart(child->GetGameObject()->GetComponent<engine::TweenScale>(), time);
    }
    Restart(view->GetComponent<engine::TweenRotation>(), time);
    // The loading sound comes a third of the way into the motion, at 0.5 s for a `time` of 1.5.
    co_yield engine::WaitSeconds{time / 3};
    PlayerServices::Get().PlaySound("load", false);
}

void PlayerZoom::Reload(float time) {
    if (!IsEnabled()) return;
    Handler::Instance().StartCoroutineCustom(ReloadC(time));
}

engine::Routine PlayerZoom::ReloadC(float time) {
    // The cross-hairs give way to the ring while the magazine fills.
    for (const engine::Ref<engine::GameObject>& cross : {corssFireRoduza, crossFireAssualt}) {
        engine::GameObject* live = cross.TryGet();
        // A cross-hair that is already off is left alone and gets no delayed call, so the end of
        // the reload shows just those it hid.
        if (!live || !live->IsActiveSelf()) continue;
        live->SetActive(false);
        Handler::Instance().HandleDelay(
            [cross] {
                if (engine::GameObject* back = cross.TryGet()) back->SetActive(true);
            },
            time);
    }
    SetOn(reloading, true);
    SetOn(reloadingbg, true);
    if (engine::GameObject* ring = reloading.TryGet()) Restart(ring->GetComponent<TweenProgress>(), time);
    // Local copies carry the two references across the wait, so the lines after it don't touch the
    // HUD object, which may be gone by then.
    const engine::Ref<engine::GameObject> ring = reloading, ringBack = reloadingbg;
    co_yield engine::WaitSeconds{time};
    SetOn(ring, false);
    SetOn(ringBack, false);
}

void PlayerZoom::SetCrossHairsHidden(bool hidden) {
    if (hidden) {
        for (const engine::Ref<engine::GameObject>& cross : {corssFireRoduza, crossFireAssualt}) {
            engine::GameObject* live = cross.TryGet();
            // Inactive cross-hairs are not recorded. A second call with `hidden` true therefore
            // finds nothing showing and adds no duplicates.
            if (!live || !live->IsActiveSelf()) continue;
            live->SetActive(false);
            hiddenCrossHairs.push_back(cross);
        }
        return;
    }
    for (const engine::Ref<engine::GameObject>& cross : hiddenCrossHairs) SetOn(cross, true);
    // Emptying the list makes a repeated call with `hidden` false do nothing.
    hiddenCrossHairs.clear();
}

// `inputPlayerController` is not listed because it is found at run time, in OnCreate or OnFrame.
void PlayerZoom::Reflect(engine::TypeBuilder<PlayerZoom>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
    type.Field("slider", &PlayerZoom::slider)
        .Field("scope", &PlayerZoom::scope)
        .Field("corssFireRoduza", &PlayerZoom::corssFireRoduza)
        .Field("crossFireAssualt", &PlayerZoom::crossFireAssualt)
        .Field("fireTween", &PlayerZoom::fireTween)
        .Field("maxCart", &PlayerZoom::maxCart)
        .Field("currentCart", &PlayerZoom::currentCart)
        .Field("distance", &PlayerZoom::distance)
        .Field("multiple", &PlayerZoom::multiple)
        .Field("aimView", &PlayerZoom::aimView)
        .Field("slowmotion", &PlayerZoom::slowmotion)
        .Field("slowmotionP", &PlayerZoom::slowmotionP)
        .Field("deadglass", &PlayerZoom::deadglass)
        .Field("reloading", &PlayerZoom::reloading)
        .Field("reloadingbg", &PlayerZoom::reloadingbg);
}
