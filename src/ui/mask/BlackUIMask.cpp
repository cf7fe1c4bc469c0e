/*
 * Drives the black fade, the letterbox bars and the fake loading bar by switching their widgets on
 * and off. The fade runs as a coroutine on the shared handler, so Play returns while FadeC is
 * still waiting, and callers time their work with GetBlackInTime. The bars and the loading display
 * are plain show and hide pairs that hold until the opposite call. Widget references are tested
 * before use, so a missing one only skips its own part.
 */
#include "ui/mask/BlackUIMask.h"

#include "core/handler/AbsCustomCoroutine.h"
#include "core/handler/Handler.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/UiInput.h"
#include "ui/manager/WidgetManager.h"

void BlackUIMask::Reflect(engine::TypeBuilder<BlackUIMask>& type) {
    type.Base<engine::Script>()
        .Field("us", &BlackUIMask::us)
        .Field("ta", &BlackUIMask::ta)
        .Field("bc", &BlackUIMask::bc)
        .Field("blackTop", &BlackUIMask::blackTop)
        .Field("blackBottom", &BlackUIMask::blackBottom)
        .Field("blackTopTween", &BlackUIMask::blackTopTween)
        .Field("blackBottomTween", &BlackUIMask::blackBottomTween)
        .Field("fakeLoadingGo", &BlackUIMask::fakeLoadingGo)
        .Field("loadingUs", &BlackUIMask::loadingUs)
        .Field("loadingAnchor", &BlackUIMask::loadingAnchor);
    ReflectSingleton(type);
}

void BlackUIMask::OnCreate() {
    SingletonScript::OnCreate();
    HideFakeLoading();
}

void BlackUIMask::Play() {
    Handler::Instance().StartCoroutineCustom(FadeC());
}

// Without a tween the wait length stays 0, so the mask and its collider go off again after the
// shortest wait the handler gives.
engine::Routine BlackUIMask::FadeC() {
    if (us) us->SetEnabled(true);
    if (bc) bc->SetEnabled(true);
    float length = 0;
    if (ta) {
        ta->ResetToBeginning();
        ta->SetEnabled(true);
        length = ta->duration;
    }
    // The wait counts real seconds. The references are tested again after it, because other code
    // runs in the meantime.
    co_yield std::shared_ptr<AbsCustomCoroutine>(std::make_shared<WaitForRealSeconds>(length));
    if (us) us->SetEnabled(false);
    if (bc) bc->SetEnabled(false);
    if (ta) ta->SetEnabled(false);
}

float BlackUIMask::GetBlackInTime() const {
    // A tween of 0.8 seconds gives 0.4; without a tween the answer is 0, so the swap need not
    // wait.
    return ta ? ta->duration * 0.5f : 0.0f;
}

void BlackUIMask::ShowBlackTopBottom() {
    for (const auto* tween : {&blackTopTween, &blackBottomTween}) {
        if (engine::TweenAlpha* t = tween->TryGet()) {
            // Rewinding comes first, so a second showing plays from the start and not from where
            // the last one stopped.
            t->ResetToBeginning();
            t->SetEnabled(true);
        }
    }
    if (blackTop) blackTop->SetEnabled(true);
    if (blackBottom) blackBottom->SetEnabled(true);
}

void BlackUIMask::HideBlackTopBottom() {
    if (blackTop) blackTop->SetEnabled(false);
    if (blackBottom) blackBottom->SetEnabled(false);
}

void BlackUIMask::ShowFakeLoading() {
    // Passing false for max overwrites what an earlier showing left in the bar. Outside the
    // "Playing" target the bar is simply full.
    UpdateFakeLoading(WidgetManager::Host().SceneGetTarget() == "Playing" ? WidgetManager::sPlayingProgress : 1.0f,
                      false);
    if (fakeLoadingGo) fakeLoadingGo->SetActiveRecursively(true);
}

void BlackUIMask::HideFakeLoading() {
    if (fakeLoadingGo) fakeLoadingGo->SetActiveRecursively(false);
}

void BlackUIMask::UpdateFakeLoading(float progress, bool max) {
    // With max set the bar never moves back: at 0.6, a progress of 0.4 leaves 0.6, while without
    // max it drops to 0.4.
    if (engine::Sprite* bar = loadingUs.TryGet())
        bar->fillAmount = max ? std::max(bar->fillAmount, progress) : progress;
    if (engine::Anchor* marker = loadingAnchor.TryGet()) {
        marker->relativeOffset.x = max ? std::max(marker->relativeOffset.x, progress) : progress;
    }
}
