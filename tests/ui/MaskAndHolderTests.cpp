/*
 * Checks the black screen mask, its imitation loading bar and the holder that builds part of a
 * screen from a template. Each test puts the needed widgets together by hand and links them to the
 * component, so no baked prefab is involved. The fade runs on the fixture's simulated frames,
 * while the bar and holder checks read the result straight after each call.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "ui/UiFixture.h"
#include "ui/mask/BlackUIMask.h"
#include "ui/states/WidgetHolder.h"

using namespace engine;

TEST_F(UiTest, TheFadeCoversTheScreenForItsLengthInRealTime) {
    auto* mask = GameObject::Create("_BlackUIMask")->AddComponent<BlackUIMask>();
    auto* us = GameObject::Create("black")->AddComponent<Sprite>();
    auto* fade = us->GetGameObject()->AddComponent<TweenAlpha>();
    fade->duration = 0.6f;
    fade->style = TweenStyle::PingPong;
    auto* cover = us->GetGameObject()->AddComponent<WidgetCollider>();
    // Sprite and cover start off, so the checks after Play prove that Play switched them on.
    us->SetEnabled(false);
    cover->SetEnabled(false);
    mask->us = Ref<Sprite>(us);
    mask->ta = Ref<TweenAlpha>(fade);
    mask->bc = Ref<WidgetCollider>(cover);
    // Half of the back and forth fade is the way into black: 0.6 / 2 = 0.3.
    EXPECT_FLOAT_EQ(mask->GetBlackInTime(), 0.3f);

    Time::SetTimeScale(0.1f);
    mask->Play();
    EXPECT_TRUE(us->IsEnabled());
    EXPECT_TRUE(cover->IsEnabled());
    // 15 frames are 0.5 s, short of the 0.6 s fade, and 5 more make about 0.67 s. At scale 0.1 a
    // fade on game time would have come only about 0.07 s far by then.
    runtime.RunFrames(15);
    EXPECT_TRUE(cover->IsEnabled()) << "touches are blocked for the whole fade";
    runtime.RunFrames(5);
    EXPECT_FALSE(cover->IsEnabled()) << "and no longer, slow motion or not";
    EXPECT_FALSE(us->IsEnabled());
    EXPECT_FALSE(fade->IsEnabled());
    Time::SetTimeScale(1);
}

TEST_F(UiTest, TheFakeLoadingBarMirrorsTheLoadingBar) {
    auto* mask = GameObject::Create("_BlackUIMask")->AddComponent<BlackUIMask>();
    auto* bar = GameObject::Create("bar")->AddComponent<Sprite>();
    auto* marker = GameObject::Create("marker")->AddComponent<Anchor>();
    mask->loadingUs = Ref<Sprite>(bar);
    mask->loadingAnchor = Ref<Anchor>(marker);
    mask->fakeLoadingGo = bar->gameObject();
    mask->UpdateFakeLoading(0.6f, false);
    // With true the bar can only grow, so 0.4 after 0.6 is ignored. With false the value is taken
    // as it is, which is how 0 empties the bar further down.
    mask->UpdateFakeLoading(0.4f, true);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f) << "it never moves back";
    EXPECT_FLOAT_EQ(marker->relativeOffset.x, 0.6f);
    mask->UpdateFakeLoading(0, false);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    mask->ShowFakeLoading();
    EXPECT_TRUE(bar->GetGameObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 1) << "outside a mission load it shows full";
    mask->HideFakeLoading();
    EXPECT_FALSE(bar->GetGameObject()->IsActiveSelf());
}

TEST_F(UiTest, AHolderPlacesItsTemplateAndReportsWrongPaths) {
    auto part = GameObject::CreateDetached("topbar");
    part->AddComponent<Sprite>();
    // Switched off here so that the test can see Make switch it on.
    part->AddComponent<Anchor>()->SetEnabled(false);
    part->AddComponent<Stretch>();
    auto coin = GameObject::CreateDetached("coin");
    coin->AddComponent<Sprite>();
    coin->GetTransform()->SetParent(part->GetTransform(), false);
    Resources::Add(typeid(GameObject), "UIPrefab/topbar", part);

    auto holder = WidgetCompHolder::Make("topbar", {0.5f, 1}, {1, 0.1f});
    ASSERT_TRUE(holder->go);
    EXPECT_EQ(holder->go->GetName(), "topbar");
    EXPECT_EQ(holder->go->GetComponent<Anchor>()->relativeOffset, Vec2(0.5f, 1));
    EXPECT_TRUE(holder->go->GetComponent<Anchor>()->IsEnabled());
    EXPECT_EQ(holder->go->GetComponent<Stretch>()->relativeSize, Vec2(1, 0.1f));
    EXPECT_TRUE(holder->GetComponent<Sprite>("coin"));

    // Begun after the lookups that succeed, so the one error counted belongs to the wrong path
    // below. A component lookup logs and answers empty, whereas a missing child or template
    // throws.
    LogCapture log;
    EXPECT_FALSE(holder->GetComponent<Sprite>("coin/missing"));
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 1u) << "a template slip is an error";
    EXPECT_THROW(holder->GetChild("missing"), std::runtime_error);
    EXPECT_THROW(WidgetCompHolder::Make("no_such_template"), std::runtime_error);
}
