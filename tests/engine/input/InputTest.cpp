/*
 * Pushes hand-made SDL events through SDL's own queue and checks the state that Input then shows.
 * SdlInput::Pump translates the waiting events and posts them, but keys, buttons and touches
 * change when the next frame runs, so a test needs both steps in that order. Positions are flipped
 * on the way, from SDL's top-left origin to one at the bottom left of an 800 by 600 screen. The
 * last test needs no events and checks the key names and the mapping from SDL's key codes.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/input/SdlInput.h"

using namespace engine;

namespace {

class SdlEvents : public InputTest {
protected:
    SdlEvents() {
        // Gtest's ASSERT macros cannot be used in a constructor, so a failure is added by hand.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) ADD_FAILURE() << SDL_GetError();
    }
    ~SdlEvents() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // SDL_PushEvent copies the event into the queue, so the address of the parameter is enough. It
    // returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // error.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        Push(e);
    }
    // `which` names the mouse; SDL_TOUCH_MOUSEID there marks a click that SDL made out of a touch.
    static void PushButton(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        Push(e);
    }
    static void PushMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        Push(e);
    }
    // Expects Pump to return true, so a test that pushes SDL_QUIT has to call Pump itself.
    void PumpAndFrame() {
        EXPECT_TRUE(sdl.Pump());
        Frame();
    }

    // There is no window to ask, so the size is handed in; it turns positions round and scales
    // finger coordinates.
    SdlInput sdl{nullptr, {800, 600}};
};

}  // namespace

TEST_F(SdlEvents, KeysAndAxesChangeAtTheNextFrameAndLastOneFrame) {
    PushKey(SDLK_w, true);
    PushKey(SDLK_d, true);
    EXPECT_TRUE(sdl.Pump());
    EXPECT_FALSE(Input::GetKey(Key::W)) << "nothing changes between frames";
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_EQ(Input::GetAxis("MoveFB"), 1);
    EXPECT_EQ(Input::GetAxis("StrafeRL"), 1);
    EXPECT_EQ(Input::GetAxis("MoveUD"), 0);

    // D is still held, so StrafeRL adds up to 1 - 1 = 0.
    PushKey(SDLK_a, true);
    PushKey(SDLK_w, false);
    PumpAndFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::D));
    EXPECT_TRUE(Input::GetKeyUp(Key::W));
    EXPECT_EQ(Input::GetAxis("MoveFB"), 0);
    EXPECT_EQ(Input::GetAxis("StrafeRL"), 0) << "both ways at once cancel";

    // Pressed and released between two frames: held for one frame, released in the next.
    PushKey(SDLK_f, true);
    PushKey(SDLK_f, false);
    PushKey(SDLK_f, true);
    // The three changes are spread over three frames, one each: down, up, down. The later two come
    // out of what is already posted, so plain frames without another Pump are enough.
    PumpAndFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::F));
    EXPECT_TRUE(Input::GetKey(Key::F));
    EXPECT_FALSE(Input::GetKeyUp(Key::F));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(Key::F));
    EXPECT_FALSE(Input::GetKey(Key::F));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::F)) << "and pressed again in the one after";
    EXPECT_FALSE(Input::GetKeyUp(Key::F));
    // An unknown axis name throws instead of reading as 0, so a misspelt name shows up.
    EXPECT_THROW(Input::GetAxis("Fire3"), std::invalid_argument);
}

TEST_F(SdlEvents, TheLeftButtonIsAFingerAndPositionsStartAtTheBottomLeft) {
    EXPECT_EQ(Screen::Width(), 800) << "the screen is known before the first frame";
    EXPECT_EQ(Screen::Height(), 600);
    // SDL's y of 100 from the top becomes 600 - 100 = 500 from the bottom.
    PushMotion(100, 100);
    PushButton(SDL_BUTTON_LEFT, true, 100, 100);
    PumpAndFrame();
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 500));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(MouseButton::Left));

    PushMotion(130, 60);
    PumpAndFrame();
    // The mouse went from y = 500 to 600 - 60 = 540, so moving up is positive. The axis is a tenth
    // of the pixels: 40 gives 4.
    EXPECT_EQ(Input::MouseDelta(), Vec2(30, 40));
    EXPECT_NEAR(Input::GetAxis("MouseY"), 4, 1e-5f);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(30, 40));
    EXPECT_EQ(Input::GetTouch(0).startPosition, Vec2(100, 500));

    // No event came in, yet the finger stays listed, now Stationary.
    PumpAndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::MouseDelta(), Vec2(0));

    PushButton(SDL_BUTTON_LEFT, false, 130, 60);
    PumpAndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);

    // A click quicker than a frame still touches down for one frame before it lifts.
    PushButton(SDL_BUTTON_LEFT, true, 10, 10);
    PushButton(SDL_BUTTON_LEFT, false, 10, 10);
    PumpAndFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlEvents, FingersCountOnceAndTheMouseTheSystemMakesOfThemIsDropped) {
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 77;
    // SDL gives finger positions as shares of the window: 0.5 × 800 = 400 across, and 0.25 × 600 =
    // 150 from the top, which is 450 from the bottom.
    down.tfinger.x = 0.5f;
    down.tfinger.y = 0.25f;
    Push(down);
    // The click lies where the first finger does. Were it taken, there would be a third touch and
    // a pressed left button.
    PushButton(SDL_BUTTON_LEFT, true, 400, 150, SDL_TOUCH_MOUSEID);
    SDL_Event second = down;
    second.tfinger.fingerId = 78;
    second.tfinger.x = 0.1f;
    Push(second);
    PumpAndFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(400, 450));
    // SDL's ids 77 and 78 are replaced by small numbers, counted from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_FALSE(Input::GetMouseButton(MouseButton::Left));

    SDL_Event up = down;
    up.type = SDL_FINGERUP;
    Push(up);
    PumpAndFrame();
    // The ended finger is listed for one more frame, and its number is free after that.
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Push(down);
    PumpAndFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // The finger that came back stands last in the list but has number 0, so an index into the
    // list is not a fingerId.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0) << "the lowest free number is used again";
}

TEST_F(SdlEvents, TheRightButtonGatesMouseLookAndLosingFocusLetsGoOfEverything) {
    PushMotion(0, 0);
    PushButton(SDL_BUTTON_RIGHT, true, 0, 0);
    PushKey(SDLK_s, true);
    PumpAndFrame();
    EXPECT_EQ(Input::GetAxis("MouseLook"), 1);
    EXPECT_EQ(Input::GetAxis("MoveFB"), -1);
    EXPECT_EQ(Input::TouchCount(), 0) << "only the left button is a finger";

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up or button-up event follows when the focus goes, so held keys and buttons have to
    // be let go here. The key is reported as released in the usual way.
    Push(focus);
    PumpAndFrame();
    EXPECT_EQ(Input::GetAxis("MouseLook"), 0);
    EXPECT_EQ(Input::GetAxis("MoveFB"), 0);
    EXPECT_TRUE(Input::GetKeyUp(Key::S));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(sdl.Pump());
}

TEST(Keys, NamesGoBothWays) {
    // Covers the values from 1 up to Key::Count, so a new key whose name does not parse back to it
    // fails here.
    for (int i = 1; i < int(Key::Count); ++i) EXPECT_EQ(ParseKey(KeyName(Key(i))), Key(i)) << KeyName(Key(i));
    EXPECT_EQ(KeyName(Key::F), "F");
    EXPECT_EQ(ParseKey("space"), Key::Space);
    EXPECT_EQ(ParseKey("F13"), Key::None);
    EXPECT_EQ(ParseKey(""), Key::None);
    EXPECT_EQ(SdlInput::KeyOf(SDLK_q), Key::Q);
    EXPECT_EQ(SdlInput::KeyOf(SDLK_7), Key::Digit7);
    EXPECT_EQ(SdlInput::KeyOf(SDLK_F12), Key::F12);
    // A key without a counterpart gives None, not some neighbouring key.
    EXPECT_EQ(SdlInput::KeyOf(SDLK_CAPSLOCK), Key::None);
}
