/*
 * Checks the small helpers that give the interface its look and motion: sprite paths, the style
 * table, value mappers, switchers, tweens, stretchers, toggles and the flash. Where it can, a test
 * calls a helper directly and reads the widget it changed. Frames run where a component has to
 * start or time has to pass. Time scale and screen size are shared by all tests in the process, so
 * the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Time.h"
#include "engine/widgets/Atlas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Layout.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiSystem.h"
#include "ui/UiFixture.h"
#include "ui/helpers/UIHelpers.h"
#include "ui/mappers/WidgetMapper.h"
#include "ui/styles/UIStyle.h"
#include "ui/styles/WidgetRes.h"
#include "ui/tweens/UITweens.h"

using namespace engine;

TEST_F(UiTest, SpritePathsNameAnAtlasAndASpriteAndAtlasesLoadOnce) {
    // The part before the dot names the atlas and the part after it the sprite. Two paths with the
    // same first part have to give the same atlas object, not a second copy.
    auto atlas = WidgetRes::GetAtlas("ui/icons.gold");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(WidgetRes::GetAtlas("ui/icons.cash"), atlas);
    EXPECT_EQ(WidgetRes::GetSpriteName("ui/icons.gold"), "gold");
    EXPECT_EQ(WidgetRes::GetSpriteName("UI/2_all_01.ic_vip"), "ic_vip");
    // Without a dot there is no sprite part, so the name is empty.
    EXPECT_EQ(WidgetRes::GetSpriteName("nodot"), "");
    EXPECT_FALSE(WidgetRes::GetAtlas("ui/missing.gold"));

    auto* sprite = GameObject::Create("icon")->AddComponent<Sprite>();
    WidgetRes::SetSprite(sprite, "ui/icons.energy");
    EXPECT_EQ(sprite->atlas, atlas);
    EXPECT_EQ(sprite->spriteName, "energy");
    // An empty path clears both the atlas and the name, so nothing of the old picture is left
    // behind.
    WidgetRes::SetSprite(sprite, "");
    EXPECT_FALSE(sprite->atlas);
    EXPECT_EQ(sprite->spriteName, "");

    auto* button = sprite->GetGameObject()->AddComponent<ImageButton>();
    WidgetRes::SetImageButton(button, "n", "p");
    // Inverting twice has to end where it began: normal and disabled show n, pressed and hover
    // show p.
    WidgetRes::SetImageButtonInv(button);
    WidgetRes::SetImageButtonInv(button);
    EXPECT_EQ(button->normalSprite, "n");
    EXPECT_EQ(button->pressedSprite, "p");
    EXPECT_EQ(button->hoverSprite, "p");
    EXPECT_EQ(button->disabledSprite, "n");
}

TEST_F(UiTest, TheStyleTableAnswersTheScreensKeys) {
    UIStyleManager& style = UIStyleManager::Instance();
    for (const char* key : {"Color_Red_01", "Color_Yellow_02", "Color_Text_01", "Color_Text_02", "Color_Green_01"}) {
        EXPECT_TRUE(UIStyleManager::GetUIKV(key, style.uiColors)) << key;
    }
    EXPECT_EQ(style.GetColor("Color_Red_01").r > 0.5f, true);
    // A key that is not in the table is answered with itself, so a caller can also pass a plain
    // sprite name.
    EXPECT_EQ(style.GetSpriteName("unknown"), "unknown");
    EXPECT_EQ(&UIStyleManager::Instance(), &style);
}

TEST_F(UiTest, MappersSetAndReadValuesByElementAndKind) {
    auto* mapper = GameObject::Create("mapper")->AddComponent<WidgetMapper>();
    auto* label = GameObject::Create("label")->AddComponent<Label>();
    auto* sprite = GameObject::Create("sprite")->AddComponent<Sprite>();
    // The number given to SetValue and GetValue is a position in this list: 0 is the label, 1 the
    // sprite.
    mapper->gameObjects = {Ref<GameObject>(label->GetGameObject()), Ref<GameObject>(sprite->GetGameObject())};
    mapper->SetValue<Label, std::string>("AAA 0", 0);
    EXPECT_EQ(label->text, "AAA 0");
    // Written as a full path but read back as the bare sprite name, so the two calls do not mirror
    // each other.
    mapper->SetValue<Sprite, std::string>("ui/icons.gold", 1);
    EXPECT_EQ((mapper->GetValue<Sprite, std::string>(1)), "gold");
    mapper->SetValue<Widget, bool>(false, 1);
    EXPECT_FALSE(sprite->IsEnabled());
    EXPECT_EQ((mapper->GetValue<Label, int>(0)), 0) << "no operator: the default";

    ModelProperty<int> property;
    int calls = 0;
    property.onValueChange = [&](const int&) { ++calls; };
    property.SetValue(3);
    // Setting the same value again still notifies, so listeners cannot take a call as proof of a
    // change.
    property.SetValue(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(UiTest, SwitchersTurnOneItemOnAndTheRestOff) {
    auto* switcher = GameObject::Create("tabs")->AddComponent<UISwitcher>();
    std::vector<GameObject*> pages;
    // Every page gets two changes, one that switches it on and one that switches it off. The
    // switcher runs the first list of the chosen item and the second list of the others.
    for (int i = 0; i < 3; ++i) {
        auto* on = GameObject::Create("on")->AddComponent<UIGoChange>();
        auto* off = GameObject::Create("off")->AddComponent<UIGoChange>();
        GameObject* page = GameObject::Create("page" + std::to_string(i)).Get();
        on->go = Ref<GameObject>(page);
        on->activeGo = true;
        off->go = Ref<GameObject>(page);
        off->activeGo = false;
        switcher->switcherItems.push_back({{Ref<AbsUIChange>(on)}, {Ref<AbsUIChange>(off)}});
        pages.push_back(page);
    }
    switcher->Switch(2);
    EXPECT_EQ((std::vector<bool>{pages[0]->IsActiveSelf(), pages[1]->IsActiveSelf(), pages[2]->IsActiveSelf()}),
              (std::vector<bool>{false, false, true}));
    // No item has index -1, so every item runs its off list and no page is left on.
    switcher->Switch(-1);
    EXPECT_FALSE(pages[2]->IsActiveSelf());
}

TEST_F(UiTest, TheGamesTweensDriveTheirValues) {
    auto* host = GameObject::Create("host").Get();
    auto* a = GameObject::Create("a")->AddComponent<Sprite>();
    auto* b = GameObject::Create("b")->AddComponent<Sprite>();
    auto* alphas = host->AddComponent<TweenAlphas>();
    alphas->alpha1 = {Ref<Sprite>(a)};
    alphas->alpha2 = {Ref<Sprite>(b)};
    // Called by hand with a factor of 0.25, so no clock is involved. The first group fades out
    // while the second fades in: 1 - 0.25 = 0.75 against 0.25.
    alphas->OnUpdate(0.25f, false);
    EXPECT_FLOAT_EQ(a->Alpha(), 0.75f);
    EXPECT_FLOAT_EQ(b->Alpha(), 0.25f);
    // The test sets neither value, so style and duration are the tween's own defaults.
    EXPECT_EQ(alphas->style, TweenStyle::PingPong);
    EXPECT_FLOAT_EQ(alphas->duration, 0.9f);

    auto* swap = host->AddComponent<TweenSprite>();
    swap->target = Ref<Sprite>(a);
    swap->from = "A";
    swap->to = "B";
    // The picture changes at exactly half way, not after it. A finished call shows the end picture
    // whatever the factor says, as the last case does with 0.
    const struct {
        float factor;
        bool finished;
        const char* shown;
    } cases[] = {{0.49f, false, "A"}, {0.5f, false, "B"}, {0, true, "B"}};
    for (const auto& c : cases) {
        swap->OnUpdate(c.factor, c.finished);
        EXPECT_EQ(a->spriteName, c.shown) << c.factor;
    }

    Ref<GameObject> panel = GameObject::Create("panel");
    auto* stretch = panel->AddComponent<Stretch>();
    stretch->relativeSize = {0.5f, 0.25f};
    auto* grow = panel->AddComponent<TweenStretchRelative>();
    grow->to = {1.2f, 1.2f};
    grow->duration = 0.2f;
    // 12 frames are 0.4 s, twice the tween's length, so it has come to rest. Its end value
    // multiplies the size the stretch began with: 0.5 * 1.2 = 0.6 and 0.25 * 1.2 = 0.3.
    runtime.RunFrames(12);
    EXPECT_NEAR(stretch->relativeSize.x, 0.6f, 1e-5f);
    EXPECT_NEAR(stretch->relativeSize.y, 0.3f, 1e-5f);
}

TEST_F(UiTest, StretchersScaleTheDesignSizeForTheScreen) {
    // The expected sizes follow from a design of 800 by 480. At 1280 by 720 the height sets the
    // scale, 720 / 480 = 1.5, so 200 becomes 300 and 300 / 1280 = 0.234375. At 1024 by 768, which
    // is narrower than the design, the width sets it: 1024 / 800 = 1.28, so 100 becomes 128 and
    // 128 / 768 = 0.166667.
    const struct {
        Vec2 screen;
        UIStretcher::ScaleType chosen;
        Vec2 size;
    } cases[] = {
        {{1280, 720}, UIStretcher::ScaleType::Height, {0.234375f, 0.208333f}},
        {{800, 480}, UIStretcher::ScaleType::Height, {0.25f, 0.208333f}},
        {{1024, 768}, UIStretcher::ScaleType::Width, {0.25f, 0.166667f}},
    };
    for (const auto& c : cases) {
        UiSystem::SetScreenSize(c.screen);
        auto* stretcher = GameObject::Create("stretched")->AddComponent<UIStretcher>();
        stretcher->width = 200;
        stretcher->height = 100;
        const Vec2 size = stretcher->GetRelativeSize();
        EXPECT_EQ(stretcher->scaleType, c.chosen) << c.screen.x;
        EXPECT_NEAR(size.x, c.size.x, 1e-4f) << c.screen.x;
        EXPECT_NEAR(size.y, c.size.y, 1e-4f) << c.screen.x;
    }
    // Back to the size the fixture uses, since the setting is static and outlives this test.
    UiSystem::SetScreenSize({800, 480});
}

TEST_F(UiTest, TogglesChooseOneInAGroupAndAChosenOneCanBeSwitchedOff) {
    auto* groupObject = GameObject::Create("tabs").Get();
    std::vector<WidgetToggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Ref<GameObject> tab = GameObject::Create("tab" + std::to_string(i));
        tab->GetTransform()->SetParent(groupObject->GetTransform(), false);
        // The test never assigns on and off; the toggle has to find these two children by itself.
        for (const char* name : {"btn_on", "btn_off"}) {
            Ref<GameObject> button = GameObject::Create(name);
            button->GetTransform()->SetParent(tab->GetTransform(), false);
            button->AddComponent<Sprite>();
            button->AddComponent<WidgetCollider>();
        }
        toggles.push_back(tab->AddComponent<WidgetToggle>());
    }
    groupObject->AddComponent<WidgetToggleGroup>();
    // The first tab is chosen when the components start, which takes a frame.
    runtime.RunFrame();
    auto chosen = [&] {
        std::vector<bool> out;
        for (auto* t : toggles) out.push_back(t->on->IsActiveSelf());
        return out;
    };
    EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false}));
    toggles[2]->ButtonClick(toggles[2]->off.TryGet());
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, true}));
    // Clicking the on button of the chosen tab switches it off and chooses no other, so a group
    // can be left with none.
    toggles[2]->ButtonClick(toggles[2]->on.TryGet());
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, false}));
    // With isShow set, a click on the off button no longer chooses the tab.
    toggles[1]->isShow = true;
    toggles[1]->ButtonClick(toggles[1]->off.TryGet());
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, false}));
}

TEST_F(UiTest, AFlashSweepsInRealTimeAndRestsWhileItsSpriteIsOff) {
    auto* sprite = GameObject::Create("shiny")->AddComponent<Sprite>();
    auto* flash = sprite->GetGameObject()->AddComponent<FlashSprite>();
    // The flash has to provide the material as soon as it is added, as the offset is read from it
    // below.
    ASSERT_TRUE(sprite->material);
    Time::SetTimeScale(0);
    runtime.RunFrames(30);
    // 30 frames are 1 s, so the offset is near 0.5. One frame moves it by about 0.017, and the
    // tolerance leaves room for one frame more or less.
    EXPECT_NEAR(sprite->material->GetFloat("_FlashOffset"), 0.5f, 0.03f) << "half a unit a second, paused or not";
    sprite->SetEnabled(false);
    runtime.RunFrames(30);
    // Another second has passed with the sprite off and the offset has not moved on.
    EXPECT_NEAR(flash->mUvAdd, 0.5f, 0.03f);
    Time::SetTimeScale(1);
    flash->PlayOnceAgain();
    EXPECT_FLOAT_EQ(flash->mUvAdd, 0);
}
