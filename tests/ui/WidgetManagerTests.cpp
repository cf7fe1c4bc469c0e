/*
 * Checks the widget manager with real scene objects: screens made by type name, panels and
 * dialogs, clicks, clearing, the back key, and calls that come in through the facade and its
 * router. The fixture registers small screens and templates first, because the manager builds its
 * loading screen as soon as it is made. Screens write resets and clicks to the shared journal, and
 * Shown tells whether their objects are visible. A screen leaves when its fade has played, so many
 * tests run frames before they look again or ask for the next move.
 */
#include <gtest/gtest.h>

#include "data/db/FenraSqliteHelper.h"
#include "engine/scene/Reflection.h"
#include "support/TempDir.h"

#include "engine/scene/Resources.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/Tweener.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiSystem.h"
#include "framework/PellamVantor.h"
#include "framework/scenes/SceneParams.h"
#include "ui/UiFixture.h"
#include "ui/click/WidgetClick.h"
#include "ui/manager/UIProvider.h"
#include "ui/manager/WidgetManager.h"

using namespace engine;

namespace {

// A part of a screen: a sprite with a click component and a play-once fade of `seconds`.
void MakeTemplate(const std::string& name, float seconds) {
    auto part = GameObject::CreateDetached(name);
    part->AddComponent<Sprite>();
    part->AddComponent<WidgetCollider>();
    // The clickable child goes by the name "button", which the fixture's Button helper looks up.
    auto button = GameObject::CreateDetached("button");
    button->AddComponent<Sprite>();
    button->AddComponent<WidgetCollider>();
    button->AddComponent<WidgetClick>();
    auto* fade = button->AddComponent<TweenAlpha>();
    fade->from = 0;
    fade->to = 1;
    // This length decides how long a leaving screen stays visible, and the frame counts in the
    // tests depend on it.
    fade->duration = seconds;
    // Off at first, so the fade does not play until something switches it on.
    fade->SetEnabled(false);
    button->GetTransform()->SetParent(part->GetTransform(), false);
    Resources::Add(typeid(GameObject), "UIPrefab/" + name, part);
}

// The base class decides whether a screen behaves as a panel or as a dialog. A concrete screen
// adds just the name of its template.
template <class Base>
class Screen : public Base {
public:
    // Reads the virtual part(), so it must not run from a constructor, where the override is not
    // yet in force. The base depends on a template parameter, so its members are reached through
    // this.
    void Init() override { this->AddCompHolder(WidgetCompHolder::Make(part(), {0.5f, 0.5f}, {1, 1})); }
    void Reset(const UIMessages& messages) override {
        // Notes the number of messages and not their content, so "reset 1" means that one message
        // arrived.
        journal.push_back(this->Key() + " reset " + std::to_string(messages.size()));
    }
    void OnClick(GameObject* go) override { journal.push_back(this->Key() + " click " + go->GetName()); }
    void OnDrag(GameObject*, Vec2) override {}
    void OnPress(GameObject*, bool) override {}
    void OnHover(GameObject*, bool) override {}
    virtual std::string part() const = 0;
};

class MenuPanel : public Screen<AbsWidgetPanelState> {
    std::string part() const override { return "menu_part"; }
};
class ShopPanel : public Screen<AbsWidgetPanelState> {
    std::string part() const override { return "shop_part"; }
};
class QuitDialog : public Screen<AbsWidgetDialogState> {
    std::string part() const override { return "quit_part"; }
};
class LoadingState : public Screen<AbsWidgetPanelState> {
    std::string part() const override { return "loading_part"; }
};

class ManagerTest : public UiTest {
protected:
    static bool Prepare() {
        // The manager finds a screen's type by this name, so it has to match the key the tests ask
        // for.
        TypeBuilder<MenuPanel>(RegisterType<MenuPanel>("MenuPanel")).Base<AbsWidgetPanelState>();
        TypeBuilder<ShopPanel>(RegisterType<ShopPanel>("ShopPanel")).Base<AbsWidgetPanelState>();
        TypeBuilder<QuitDialog>(RegisterType<QuitDialog>("QuitDialog")).Base<AbsWidgetDialogState>();
        // The game's own loading screen stands in once the game registers one.
        if (!TypeRegistry::Get().Find("LoadingState"))
            TypeBuilder<LoadingState>(RegisterType<LoadingState>("LoadingState")).Base<AbsWidgetPanelState>();
        // At 30 frames a second the menu fades for 15 frames and the shop for 9, so a wait of 20
        // outlasts both.
        MakeTemplate("menu_part", 0.5f);
        MakeTemplate("shop_part", 0.3f);
        MakeTemplate("quit_part", 0.2f);
        MakeTemplate("loading_part", 0);
        return true;
    }

    bool Shown(const std::string& key) {
        auto state = std::dynamic_pointer_cast<AbsWidgetState>(manager.GetState(key));
        // Looks at the whole hierarchy, as a screen can be hidden through a parent while its own
        // part is still switched on. The screen must already have its first holder, or front() has
        // nothing to give.
        return state->widgetCompHolders.front()->go->IsActiveInHierarchy();
    }
    GameObject& Button(const std::string& key) {
        auto state = std::dynamic_pointer_cast<AbsWidgetState>(manager.GetState(key));
        return state->widgetCompHolders.front()->GetChild("button");
    }

    // Members are built in the order they are declared, so this line has to stay above the
    // manager.
    bool prepared = Prepare();  // Before the manager, which makes the loading screen.
    WidgetManager& manager = WidgetManager::Instance();
};

}  // namespace

TEST_F(ManagerTest, ScreensAreMadeByNameParkedHiddenAndShownWithTheirMessages) {
    ASSERT_TRUE(manager.uiCamera);
    // Nothing but the loading screen exists at first; the others are made when they are first
    // asked for.
    EXPECT_EQ(manager.States().size(), 1u) << "the loading screen";
    manager.SetLocked(true);
    manager.Next("MenuPanel");
    EXPECT_TRUE(manager.States().contains("MenuPanel")) << "made while locked";
    EXPECT_FALSE(Shown("MenuPanel")) << "but not shown";
    EXPECT_FALSE(WidgetClick::sIsEnable);
    manager.SetLocked(false);
    EXPECT_TRUE(WidgetClick::sIsEnable);

    // The single journal line also shows that making the screen under the lock did not reset it.
    manager.Next("MenuPanel", {Value(3)});
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_EQ(journal, (std::vector<std::string>{"MenuPanel reset 1"}));
    auto state = std::dynamic_pointer_cast<AbsWidgetState>(manager.GetState("MenuPanel"));
    // Screens hang under the manager's root holder, not loose in the scene.
    EXPECT_EQ(state->go->GetTransform()->GetParent(), manager.widgetRootHolder->GetRootTransform());
    EXPECT_EQ(state->widgetCompHolders.front()->go->GetName(), "menu_part") << "named like its template";
    // A name without a registered type throws, so a misspelt screen is noticed at the call.
    EXPECT_THROW(manager.Next("NoSuchScreen"), std::invalid_argument);
}

TEST_F(ManagerTest, APanelStaysUntouchedUnderADialogAndLeavesAfterItsLongestTween) {
    manager.Next("MenuPanel");
    manager.Next("QuitDialog");
    EXPECT_TRUE(Shown("MenuPanel")) << "a dialog opens over the panel";
    EXPECT_TRUE(Shown("QuitDialog"));
    journal.clear();
    manager.Last("");
    EXPECT_TRUE(journal.empty()) << "closing the dialog does not reset the panel";
    EXPECT_EQ(manager.CurrentStateKey(), "MenuPanel");
    // 10 frames are 0.33 s, longer than the dialog's fade of 0.2 s.
    runtime.RunFrames(10);
    EXPECT_FALSE(Shown("QuitDialog"));

    // Panel to panel: the menu fades out over 0.5 s of real time, slow motion or not.
    Time::SetTimeScale(0.1f);
    manager.Next("ShopPanel");
    EXPECT_TRUE(Shown("MenuPanel"));
    EXPECT_FALSE(manager.GetState("MenuPanel")->IsAvailable());
    // After 10 frames 0.33 s of the 0.5 s have passed, after 20 about 0.67 s. On game time at
    // scale 0.1 that would be less than 0.07 s and the menu would still be up.
    runtime.RunFrames(10);
    EXPECT_TRUE(Shown("MenuPanel"));
    runtime.RunFrames(10);
    EXPECT_FALSE(Shown("MenuPanel"));
    // A leaving screen can be asked for again once its fade is over and it is hidden.
    EXPECT_TRUE(manager.GetState("MenuPanel")->IsAvailable());
    Time::SetTimeScale(1);
}

TEST_F(ManagerTest, ClicksReachTheScreenThroughTheHubDebouncedAndLockable) {
    manager.Next("MenuPanel");
    std::vector<std::string> heard;
    UIActionHandler::Instance().onHandleAction.Add(
        [&](UIAction, const std::string&, UIEvent*) { heard.emplace_back("hub"); });
    auto* click = Button("MenuPanel").GetComponent<WidgetClick>();
    click->onClick.Add([&](GameObject*, const Value&) { heard.emplace_back("onClick"); });
    click->onOriginClick.Add([&](GameObject*) { heard.emplace_back("origin"); });

    click->OnButtonClick(click->GetGameObject());
    // The order is fixed: the shared hub first, then the listeners of the click, then those of the
    // origin event.
    EXPECT_EQ(heard, (std::vector<std::string>{"hub", "onClick", "origin"}));
    EXPECT_EQ(journal.back(), "MenuPanel click button");
    EXPECT_EQ(WidgetClick::sLastClick, "button");

    // Taps 2, 4 and 6 frames apart at 30 a second: the one within 0.1 s of the last accepted is dropped.
    heard.clear();
    // The first tap comes 0.13 s after the click above and counts. The second is 0.07 s later and
    // is dropped. The third is again 0.07 s later but 0.13 s after the last accepted one, so it
    // counts: two in all.
    for (int frames : {4, 2, 2}) {
        runtime.RunFrames(frames);
        click->OnButtonClick(click->GetGameObject());
    }
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "hub"), 2);

    heard.clear();
    // 5 frames are 0.17 s, past the 0.1 s limit, so it is the lock and not the timing that drops
    // the next click.
    runtime.RunFrames(5);
    manager.SetLocked(true);
    click->OnButtonClick(click->GetGameObject());
    click->OnButtonPressed(click->GetGameObject(), true);
    EXPECT_TRUE(heard.empty()) << "no click sound while locked";
    manager.SetLocked(false);
    // This takes away the onClick and origin listeners too, but not those on the hub, which the
    // last check here relies on.
    click->ClearListener();
    journal.clear();
    runtime.RunFrames(5);
    click->OnButtonClick(click->GetGameObject());
    EXPECT_TRUE(journal.empty()) << "clearing a row's listeners unhooks the screen too";

    // The last click of an earlier game in this process was stamped on a clock that has since started again.
    heard.clear();
    // The stamp lies 60 s ahead of the clock, so the time since it is negative. A plain test for
    // less than 0.1 s would hold back every click for a minute.
    WidgetClick::sLastTime = Time::RealTime() + 60;
    click->OnButtonClick(click->GetGameObject());
    EXPECT_EQ(heard, std::vector<std::string>{"hub"}) << "a new game's first click is not held back";
}

TEST_F(ManagerTest, ClearingScreensKeepsTheLoadingScreenAndAGoneScreenComesBackFresh) {
    manager.Next("MenuPanel");
    manager.Next("ShopPanel");
    // Lets the menu finish leaving before the screens are cleared.
    runtime.RunFrames(20);
    auto oldShop = manager.GetState("ShopPanel");
    // A scene load from the loading scene clears the screens, the current one included.
    manager.ClearState();
    EXPECT_EQ(manager.States().size(), 1u);
    EXPECT_TRUE(manager.States().contains("LoadingState"));
    runtime.RunFrames(2);
    EXPECT_EQ(manager.CurrentState(), oldShop) << "still held, though its objects are gone";
    // The state object lives on through the shared pointer, but its reference to the scene object
    // reads as empty once that object is destroyed.
    EXPECT_FALSE(std::dynamic_pointer_cast<AbsWidgetState>(oldShop)->go);

    manager.Last("");  // Back to a menu that the clearing removed: built again.
    EXPECT_EQ(manager.CurrentStateKey(), "MenuPanel");
    EXPECT_TRUE(Shown("MenuPanel"));
    manager.Next("ShopPanel");
    // oldShop is still held here, so its address cannot have been reused and different pointers do
    // mean different screens.
    EXPECT_NE(manager.GetState("ShopPanel"), oldShop);
    runtime.RunFrames(20);
}

TEST_F(ManagerTest, TheBackKeyGoesBackUnlessLockedOrAnAdvertShows) {
    struct Adverts : WidgetManagerHost {
        // The test switches showing by hand, and hidden counts how often the manager asked for the
        // advert to go.
        bool showing = false;
        int hidden = 0;
        bool IsFullScreenShowing() override { return showing; }
        void HideAds() override { ++hidden; }
    };
    auto adverts = std::make_shared<Adverts>();
    WidgetManager::SetHost(adverts);
    manager.Next("MenuPanel");
    manager.Next("ShopPanel");
    runtime.RunFrames(20);
    UiInput& input = UiSystem::Get().Input();
    manager.SetLocked(true);
    adverts->showing = true;
    // Queued input is handled during the next frame, so each key release is followed by one.
    input.Queue({PointerEvent::Kind::KeyUp, 0, {}, 0, "Escape"});
    runtime.RunFrame();
    EXPECT_EQ(adverts->hidden, 1) << "an advert is hidden even while locked";
    EXPECT_EQ(manager.CurrentStateKey(), "ShopPanel");
    // Without an advert the lock decides alone, and the key does nothing.
    adverts->showing = false;
    input.Queue({PointerEvent::Kind::KeyUp, 0, {}, 0, "Escape"});
    runtime.RunFrame();
    EXPECT_EQ(manager.CurrentStateKey(), "ShopPanel");
    manager.SetLocked(false);
    input.Queue({PointerEvent::Kind::KeyUp, 0, {}, 0, "Escape"});
    runtime.RunFrame();
    EXPECT_EQ(manager.CurrentStateKey(), "MenuPanel");
    // The host is set on the class and not on this manager, so it is taken out again for later
    // tests.
    WidgetManager::SetHost(nullptr);
}

TEST_F(ManagerTest, TheFacadeReachesTheManagerThroughTheUiProvider) {
    UIProvider provider;
    IRouter& router = PellamVantor::Instance().Router();
    router.RegisterProvider(UIProvider::PROVIDER_UI, &provider);
    // The messages are passed on by address and are optional: the dialog below is opened without
    // them.
    const Args messages{Value(7)};
    PellamVantor::Instance().UINext<MenuPanel>(&messages);
    EXPECT_EQ(manager.CurrentStateKey(), "MenuPanel");
    EXPECT_EQ(journal.back(), "MenuPanel reset 1");
    PellamVantor::Instance().UINext<QuitDialog>();
    // The facade answers with a general value, which has to be read as exactly the shared pointer
    // type that was put in.
    EXPECT_EQ(PellamVantor::Instance().UICurrent().As<std::shared_ptr<IUIState>>()->Key(), "QuitDialog");
    PellamVantor::Instance().UILast();
    EXPECT_EQ(manager.CurrentStateKey(), "MenuPanel");
    // The router was given the address of a local variable, so the provider has to be taken out
    // before the test ends.
    router.UnregisterProvider(UIProvider::PROVIDER_UI);
}

// The router keeps the first action it finds for a key; a manager made again (a new game) must still be the one
// that the routes reach.
TEST_F(ManagerTest, TheRoutesReachTheManagerThatIsLiveNotTheOneTheyWereFirstFoundWith) {
    UIProvider provider;
    IRouter& router = PellamVantor::Instance().Router();
    router.RegisterProvider(UIProvider::PROVIDER_UI, &provider);
    PellamVantor::Instance().UINext<MenuPanel>();
    EXPECT_EQ(manager.CurrentStateKey(), "MenuPanel");

    // From here on, manager refers to a destroyed component, and the test uses nothing but its
    // address.
    runtime.DestroyImmediate(manager.GetGameObject());
    EXPECT_TRUE(PellamVantor::Instance().UICurrent().IsEmpty()) << "no manager, no current screen";
    PellamVantor::Instance().UINext<ShopPanel>();  // Goes nowhere, and harms nothing.

    WidgetManager& again = WidgetManager::Instance();
    ASSERT_NE(&again, &manager);
    // The same routes were used with the first manager above, so they have to look up the live
    // manager on each call and not keep the first one.
    PellamVantor::Instance().UINext<QuitDialog>();
    EXPECT_EQ(again.CurrentStateKey(), "QuitDialog");
    EXPECT_EQ(PellamVantor::Instance().UICurrent().As<std::shared_ptr<IUIState>>()->Key(), "QuitDialog");
    router.UnregisterProvider(UIProvider::PROVIDER_UI);
}

namespace {

// These two screens borrow the menu and shop templates, as the test asks which screen opens and
// not what it looks like.
class MainState : public Screen<AbsWidgetPanelState> {
    std::string part() const override { return "menu_part"; }
};
class MissionState : public Screen<AbsWidgetPanelState> {
    std::string part() const override { return "shop_part"; }
};

}  // namespace

TEST_F(ManagerTest, TheMenuOpensOnTheScreenItsParameterNamesOnce) {
    // The game's own screens stand in once the game registers them; they read the game data.
    TempDir data;
    // The path is set before any screen is opened, and the folder is declared first so that it
    // lasts until the test ends.
    FenraSqliteHelper::SetDataPath(data.Path().string());
    // Types stay registered for the whole process, so each is added just once.
    if (!TypeRegistry::Get().Find("MainState"))
        TypeBuilder<MainState>(RegisterType<MainState>("MainState")).Base<AbsWidgetPanelState>();
    if (!TypeRegistry::Get().Find("MissionState"))
        TypeBuilder<MissionState>(RegisterType<MissionState>("MissionState")).Base<AbsWidgetPanelState>();
    auto param = std::make_shared<MainSceneParam>();
    // The test keeps its own pointer to the same parameter, so a new nextState reaches the manager
    // without setting the parameter again.
    PellamVantor::Instance().SceneSetSceneParam("Main", param);

    param->nextState = MainSceneParam::STATE_MISSION;
    manager.OpenFirstMenuScreen();
    EXPECT_EQ(manager.CurrentStateKey(), "MissionState");
    // The wish is used up by opening the screen. Falling back to the main value means that a later
    // visit to the menu opens the main screen.
    EXPECT_EQ(param->nextState, MainSceneParam::STATE_MAIN);
    // Gives the entry time to end, as a move asked for while a screen is busy would be dropped.
    runtime.RunFrames(20);

    param->nextState = MainSceneParam::STATE_FESTIVAL;  // No festival is on.
    manager.OpenFirstMenuScreen();
    EXPECT_EQ(manager.CurrentStateKey(), "MainState");
    // The wish is used up even when it could not be met and the main screen opened in its place.
    EXPECT_EQ(param->nextState, MainSceneParam::STATE_MAIN);
}
