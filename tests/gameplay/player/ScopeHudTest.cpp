/*
 * Builds the scope layer of the HUD out of bare widgets and checks what PlayerZoom writes to them.
 * The fixture wires up the references by hand, since no scene is loaded, and each test then calls
 * the layer directly or runs frames and reads the widgets back. Frames matter for the values the
 * layer follows, such as zoom, magnification, distance and the reload ring, while cartridge
 * counts, shots and scope swaps are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UiInput.h"
#include "gameplay/player/PlayerFixture.h"
#include "gameplay/player/PlayerZoom.h"
#include "ui/tweens/UITweens.h"

namespace {

/// The scope layer of the HUD with every widget it drives, standing beside the player's rig.
class ScopeHud : public PlayerTest {
protected:
    ScopeHud() {
        engine::GameObject* layer = engine::GameObject::Create("zoom").Get();
        hud = layer->AddComponent<PlayerZoom>();
        // Makes a named child of the layer and hands back the raw object, so that the caller can
        // add the one component its field needs.
        const auto part = [layer](const char* name) {
            engine::GameObject* object = engine::GameObject::Create(name).Get();
            object->GetTransform()->SetParent(layer->GetTransform(), false);
            return object;
        };
        const auto label = [&part](const char* name) {
            return engine::Ref<engine::Label>(part(name)->AddComponent<engine::Label>());
        };
        hud->slider = engine::Ref<engine::Slider>(part("slider")->AddComponent<engine::Slider>());
        hud->scope = engine::Ref<engine::GameObject>(part("scope"));
        hud->corssFireRoduza = engine::Ref<engine::GameObject>(part("crossRoduza"));
        hud->crossFireAssualt = engine::Ref<engine::GameObject>(part("crossAssault"));
        hud->fireTween = engine::Ref<FireTween>(part("fireTween")->AddComponent<FireTween>());
        hud->maxCart = label("maxCart");
        hud->currentCart = label("currentCart");
        hud->distance = label("distance");
        hud->multiple = label("multiple");
        // Each control gets an object and a collider of its own, though both share a name. The
        // collider has to be there because ColliderOn uses the result of GetComponent without a
        // null check.
        for (auto* control : {&hud->slowmotion, &hud->slowmotionP}) {
            engine::GameObject* object = part("slowmotion");
            object->AddComponent<engine::WidgetCollider>();
            *control = engine::Ref<engine::GameObject>(object);
        }
        engine::GameObject* ring = part("reloading");
        // The reload test reads this tween's enabled flag and duration from the ring object, so
        // the ring must carry one.
        ring->AddComponent<TweenProgress>();
        hud->reloading = engine::Ref<engine::GameObject>(ring);
        hud->reloadingbg = engine::Ref<engine::GameObject>(part("reloadingbg"));
    }

    static bool On(const engine::Ref<engine::GameObject>& object) { return object->IsActiveSelf(); }
    // Precondition: the object has a WidgetCollider. Among the fixture's parts only the two
    // slow-motion controls do.
    static bool ColliderOn(const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::WidgetCollider>()->IsEnabled();
    }

    PlayerZoom* hud = nullptr;
};

}  // namespace

TEST_F(ScopeHud, TheLabelsReadTheMagnificationTheDistanceAndTheMagazine) {
    struct Case {
        float fov;
        int magnification;
    };
    // The samples pin both flat ends of the scale: 40 and 20 both read 2, and 8 and 5 both read
    // 40. Between them the number grows as the field of view narrows.
    for (const Case& c : {Case{40, 2}, Case{20, 2}, Case{16, 8}, Case{10, 27}, Case{8, 40}, Case{5, 40}})
        EXPECT_EQ(PlayerZoom::Magnification(c.fov), c.magnification) << c.fov;

    // Each frame the slider sets the zoom and the labels follow the camera and the aim.
    hud->slider->SetValue(0.5f);
    player->realCamera->fieldOfView = 10;
    // One frame carries the slider's 0.5 into the player and the camera's field of view of 10 into
    // the label as x27. With nobody in the line of aim the distance reads 1000m.
    runtime.RunFrames(1);
    EXPECT_FLOAT_EQ(player->zoom, 0.5f);
    EXPECT_EQ(hud->multiple->GetText(), "x27");
    EXPECT_EQ(hud->distance->GetText(), "1000m");
    // The fraction must be cut off and not rounded: 123.9 reads 123m, where rounding would give
    // 124m.
    Person("person", {0, 0, 123.9f});
    runtime.RunFrames(2);
    EXPECT_EQ(hud->distance->GetText(), "123m");

    hud->UpdateCart(5, 30, false);
    EXPECT_EQ(hud->currentCart->GetText(), "5");
    EXPECT_EQ(hud->maxCart->GetText(), "/30");
    // The last argument overrides both numbers with dashes, even though valid counts are passed
    // along.
    hud->UpdateCart(5, 30, true);
    EXPECT_EQ(hud->currentCart->GetText(), "--");
    EXPECT_EQ(hud->maxCart->GetText(), "--");
}

TEST_F(ScopeHud, EachShotThrowsTheCrossHairOpenAndOneNearItsEndStartsItAgain) {
    FireTween& tween = *hud->fireTween;
    tween.duration = 0.5f;
    tween.SetFactor(0.5f);
    // The time given is turned into a share of the tween's duration and taken off the factor: 0.5
    // - 0.1 / 0.5 = 0.3.
    hud->FireAssault(0.1f);
    EXPECT_NEAR(tween.GetFactor(), 0.3f, 1e-5f);
    tween.SetFactor(0.75f);
    // The same step back would give 0.75 - 0.2 = 0.55, but this late in the tween the shot
    // restarts it from 0.
    hud->FireAssault(0.1f);
    EXPECT_FLOAT_EQ(tween.GetFactor(), 0);
    EXPECT_TRUE(tween.IsEnabled());
}

TEST_F(ScopeHud, TheScopeSwapsWithTheCrossHairAndTheReloadRingStandsInForTheCrossHairs) {
    hud->ShowRoduzaScope();
    EXPECT_TRUE(On(hud->scope));
    EXPECT_TRUE(hud->distance->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(hud->multiple->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(On(hud->corssFireRoduza));
    EXPECT_TRUE(On(hud->slowmotion) && ColliderOn(hud->slowmotion));
    EXPECT_TRUE(On(hud->slowmotionP) && ColliderOn(hud->slowmotionP));
    // Hiding must undo each part of showing, colliders included, so that an unseen control takes
    // no touches.
    hud->HideRoduzaScope();
    EXPECT_FALSE(On(hud->scope));
    EXPECT_FALSE(hud->distance->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(hud->multiple->GetGameObject()->IsActiveSelf());
    EXPECT_TRUE(On(hud->corssFireRoduza));
    EXPECT_FALSE(On(hud->slowmotion) || ColliderOn(hud->slowmotion));
    EXPECT_FALSE(On(hud->slowmotionP) || ColliderOn(hud->slowmotionP));

    // A reload hides the cross-hairs that show for its time and shows the ring meanwhile.
    hud->ShowAssault();
    // One cross-hair is left on and the other off, so the end of the reload can show that it
    // restores the earlier state and does not simply switch both on.
    hud->corssFireRoduza->SetActive(false);
    hud->reloading->SetActive(false);
    hud->reloadingbg->SetActive(false);
    hud->Reload(2);
    runtime.RunFrames(1);
    EXPECT_FALSE(On(hud->crossFireAssualt));
    EXPECT_TRUE(On(hud->reloading) && On(hud->reloadingbg));
    EXPECT_TRUE(hud->reloading->GetComponent<TweenProgress>()->IsEnabled());
    EXPECT_FLOAT_EQ(hud->reloading->GetComponent<TweenProgress>()->duration, 2);
    RunSeconds(1.8f);
    EXPECT_TRUE(On(hud->reloading));
    // The checks sit on both sides of the two seconds: the ring still shows after about 1.8 and is
    // gone after about 2.1.
    RunSeconds(0.3f);
    EXPECT_TRUE(On(hud->crossFireAssualt));
    EXPECT_FALSE(On(hud->corssFireRoduza));  // It was off, so the reload leaves it off.
    EXPECT_FALSE(On(hud->reloading) || On(hud->reloadingbg));

    // Switched off, the layer shows no reload at all.
    hud->SetEnabled(false);
    // The cross-hair was on before this call and must stay on, as a disabled layer would have no
    // later step to bring it back.
    hud->Reload(2);
    runtime.RunFrames(2);
    EXPECT_TRUE(On(hud->crossFireAssualt));
    EXPECT_FALSE(On(hud->reloading));
}
