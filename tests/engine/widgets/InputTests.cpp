/*
 * Feeds pointer, key and wheel events to the interface and checks which widget hears them. Target
 * builds a clickable sprite whose listeners write to log and drags, and Send queues an event that
 * is handled when the next frame runs. A test therefore runs one frame to settle its widgets,
 * queues input, runs another and compares the logs. Positions of widgets count from the root's
 * centre, those of events from the screen's corner.
 */
#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Sprite.h"
#include "engine/widgets/UiInput.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/WidgetFixture.h"

using namespace engine;

class InputTest : public WidgetTest {
protected:
    /// A clickable sprite of 100 x 100 centred at a point of the root, logging what it hears.
    Sprite* Target(const std::string& name, Vec2 at, int depth = 0) {
        auto* sprite = Add<Sprite>(name);
        sprite->depth = depth;
        sprite->GetTransform()->SetLocalPosition({at.x, at.y, 0});
        // The collider is what the pointer can hit. The test below switches it off, and clicks
        // then fall through to the sprite behind.
        sprite->GetGameObject()->AddComponent<WidgetCollider>();
        EventListener& events = EventListener::Get(*sprite->GetGameObject());
        events.onClick.Add([this](GameObject* o) { log.push_back(o->GetName() + " click"); });
        events.onPress.Add(
            [this](GameObject* o, bool down) { log.push_back(o->GetName() + (down ? " down" : " up")); });
        // Drags go to a list of their own, so log holds just the order of presses, releases and
        // clicks.
        events.onDrag.Add([this](GameObject* o, Vec2 d) {
            drags.push_back(d);
            (void)o;
        });
        return sprite;
    }
    // The root's centre is the screen's centre, (400, 240) on the 800 x 480 screen.
    void Send(PointerEvent::Kind kind, Vec2 at, std::string key = {}, float wheel = 0) {
        UiSystem::Get().Input().Queue({kind, 0, at, wheel, std::move(key)});
    }

    std::vector<std::string> log;
    std::vector<Vec2> drags;
};

TEST_F(InputTest, TheTopmostColliderTakesTheClickUnlessItCannot) {
    Target("back", {0, 0}, 0);
    Sprite* front = Target("front", {30, 0}, 5);
    runtime.RunFrame();
    // On screen "back" spans x from 350 to 450 and "front" from 380 to 480. So 430 lies in both
    // and the greater depth wins, 360 lies in "back" alone, and 700 misses both.
    const struct {
        const char* setUp;
        Vec2 at;
        std::vector<std::string> expected;
    } cases[] = {
        {"both", {430, 240}, {"front down", "front up", "front click"}},
        {"both", {360, 240}, {"back down", "back up", "back click"}},
        {"front collider off", {430, 240}, {"back down", "back up", "back click"}},
        {"front inactive", {430, 240}, {"back down", "back up", "back click"}},
        {"both", {700, 240}, {}},
    };
    for (const auto& c : cases) {
        // A std::string, because comparing the bare pointer with a literal would compare addresses
        // and not text.
        const std::string setUp = c.setUp;
        // Both switches are set anew in each case, so nothing is left over from the case before.
        front->GetGameObject()->GetComponent<WidgetCollider>()->SetEnabled(setUp != "front collider off");
        front->GetGameObject()->SetActive(setUp != "front inactive");
        runtime.RunFrame();
        log.clear();
        Click(c.at);
        runtime.RunFrame();
        EXPECT_EQ(log, c.expected) << setUp;
    }
}

TEST_F(InputTest, ADragGoesToThePressedObjectAndIsNoClick) {
    Target("map", {0, 0});
    runtime.RunFrame();
    Send(PointerEvent::Kind::Down, {400, 240});
    Send(PointerEvent::Kind::Move, {403, 240});  // Under the threshold: no drag yet.
    Send(PointerEvent::Kind::Move, {420, 250});
    Send(PointerEvent::Kind::Move, {600, 250});  // Far outside: still the pressed object's drag.
    Send(PointerEvent::Kind::Up, {600, 250});
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"map down", "map up"}));
    ASSERT_EQ(drags.size(), 2u);
    // Measured from the press at (400, 240), so the 3 pixels held back under the threshold are not
    // lost.
    EXPECT_EQ(drags[0], Vec2(20, 10));
    // Later drags count from the previous position: 600 - 420 = 180.
    EXPECT_EQ(drags[1], Vec2(180, 0));
}

TEST_F(InputTest, ClicksWorkWithTheGamePaused) {
    Target("resume", {0, 0});
    Time::SetTimeScale(0);
    runtime.RunFrame();
    Click({400, 240});
    runtime.RunFrame();
    // Put back before the check, since the scale is static and would stay at zero for later tests.
    Time::SetTimeScale(1);
    EXPECT_EQ(log.back(), "resume click");
}

TEST_F(InputTest, ABoundKeyPressesItsWidgetOnlyWhereAPointerCould) {
    Sprite* fire = Target("fire", {200, -100});
    fire->GetGameObject()->AddComponent<KeyBinding>()->key = "Space";
    runtime.RunFrame();
    // Lower case on purpose: the binding says "Space", and the two must still match.
    Send(PointerEvent::Kind::KeyDown, {}, "space");
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"fire down"}));
    Send(PointerEvent::Kind::KeyUp, {}, "space");
    runtime.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"fire down", "fire up", "fire click"}));

    // A cover over the screen (as a fade has) blocks the key as it blocks a finger.
    Sprite* cover = Target("cover", {0, 0}, 50);
    // Far larger than the 800 x 480 screen, and at depth 50 it lies above the button, which has
    // depth 0.
    cover->SetSize({2000, 2000});
    log.clear();
    runtime.RunFrame();
    Send(PointerEvent::Kind::KeyDown, {}, "Space");
    Send(PointerEvent::Kind::KeyUp, {}, "Space");
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());

    UiSystem::Get().Input().enabled = false;  // The global lock.
    // With the cover gone, the lock alone can be what keeps the key from the button.
    cover->GetGameObject()->SetActive(false);
    runtime.RunFrame();
    Send(PointerEvent::Kind::KeyDown, {}, "Space");
    runtime.RunFrame();
    EXPECT_TRUE(log.empty());
    // The input object is reached through a global accessor, so the lock is lifted again before
    // the test ends.
    UiSystem::Get().Input().enabled = true;
}

TEST_F(InputTest, TheWheelBoundToASliderDragsIt) {
    auto* track = Add<Sprite>("zoom");
    track->SetSize({40, 200});
    track->GetGameObject()->AddComponent<WidgetCollider>();
    auto* slider = track->GetGameObject()->AddComponent<Slider>();
    slider->direction = BarDirection::BottomToTop;
    slider->SetValue(0.5f);
    auto* binding = track->GetGameObject()->AddComponent<KeyBinding>();
    binding->wheel = true;
    binding->wheelStep = 20;
    runtime.RunFrame();
    Send(PointerEvent::Kind::Move, {10, 10});  // The pointer is elsewhere.
    Send(PointerEvent::Kind::Wheel, {}, {}, 2);
    runtime.RunFrame();
    // Two notches of 20 move the bar by 40 units. On a track 200 high that is 0.2, added to the
    // 0.5 set above.
    EXPECT_NEAR(slider->GetValue(), 0.7f, 1e-4f);

    // Pressing on the track sets the value where it was pressed.
    Click({400, 240 - 50});
    runtime.RunFrame();
    // The track is centred at y 240 and so starts at 140. The press at 190 is 50 units up, and 50
    // / 200 = 0.25.
    EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-3f);
}

TEST_F(InputTest, ButtonsShowTheirLooksAndADisabledOneTakesNoClick) {
    Sprite* sprite = Target("buy", {0, 0});
    auto* button = sprite->GetGameObject()->AddComponent<ImageButton>();
    button->normalSprite = "button_amber";
    button->hoverSprite = "button_amber_hover";
    button->pressedSprite = "button_amber_pressed";
    button->disabledSprite = "button_disabled";
    int clicks = 0;
    button->onClick.Add([&](GameObject*) { ++clicks; });
    runtime.RunFrame();
    EXPECT_EQ(sprite->spriteName, "button_amber");
    Send(PointerEvent::Kind::Move, {400, 240});
    runtime.RunFrame();
    EXPECT_EQ(sprite->spriteName, "button_amber_hover");
    Send(PointerEvent::Kind::Down, {400, 240});
    runtime.RunFrame();
    EXPECT_EQ(sprite->spriteName, "button_amber_pressed");
    Send(PointerEvent::Kind::Up, {400, 240});
    runtime.RunFrame();
    // The pointer has not left the button, so releasing returns it to the hover look and not to
    // the normal one.
    EXPECT_EQ(sprite->spriteName, "button_amber_hover");
    EXPECT_EQ(clicks, 1);

    button->SetButtonEnabled(false);
    // No frame runs in between: disabling has to change the sprite at once.
    EXPECT_EQ(sprite->spriteName, "button_disabled");
    Click({400, 240});
    runtime.RunFrame();
    // Still the one click from before, although the pointer hit the same spot.
    EXPECT_EQ(clicks, 1);
}
