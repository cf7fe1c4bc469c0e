#pragma once

#include "core/singletons/SingletonScript.h"
#include "engine/scene/TypeBuilder.h"

#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/UiInput.h"

/// The overlay above every screen: a black fade that swallows touches while it runs (screens swap under it
/// at half its length), the letterbox bars of a won mission's ending, and a fake loading bar that mirrors
/// the loading screen's outside it.
class BlackUIMask : public SingletonScript<BlackUIMask> {
public:
    static void Reflect(engine::TypeBuilder<BlackUIMask>& type);

    engine::Ref<engine::Sprite> us;
    engine::Ref<engine::TweenAlpha> ta;
    engine::Ref<engine::WidgetCollider> bc;
    engine::Ref<engine::Sprite> blackTop;
    engine::Ref<engine::Sprite> blackBottom;
    engine::Ref<engine::TweenAlpha> blackTopTween;
    engine::Ref<engine::TweenAlpha> blackBottomTween;
    engine::Ref<engine::GameObject> fakeLoadingGo;
    engine::Ref<engine::Sprite> loadingUs;
    engine::Ref<engine::Anchor> loadingAnchor;

    void OnCreate() override;

    /// One fade over the screen and away again; returns at once.
    void Play();
    /// Half the fade: when the screens should swap.
    float GetBlackInTime() const;
    void ShowBlackTopBottom();
    void HideBlackTopBottom();
    void ShowFakeLoading();
    void HideFakeLoading();
    void UpdateFakeLoading(float progress, bool max);

private:
    engine::Routine FadeC();
};
