/*
 * Translates SDL events into engine events and posts them to Input. Pump drains SDL's queue
 * through Feed, and apart from the screen size the game sees nothing of it until the next
 * Input::Update. SDL gives mouse positions in window units and fingers as fractions, both from the
 * top left; they are converted to drawable pixels from the bottom left, using the sizes
 * RefreshSize keeps.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace engine {

// Without a window the given size serves as both window and drawable size. RefreshSize posts it
// either way, so Screen is right before the first frame.
SdlInput::SdlInput(SDL_Window* window, glm::ivec2 size) : window(window), windowSize(size), drawableSize(size) {
    RefreshSize();
    InputSystem::EnsureInstalled();
}

void SdlInput::RefreshSize() {
    float dpi = 0;
    if (window) {
        SDL_GetWindowSize(window, &windowSize.x, &windowSize.y);
        SDL_GL_GetDrawableSize(window, &drawableSize.x, &drawableSize.y);
        if (drawableSize.x <= 0 || drawableSize.y <= 0) drawableSize = windowSize;
        float diagonal = 0;
        // SDL returns 0 on success; on failure dpi stays 0, which stands for unknown.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &diagonal, nullptr, nullptr) == 0) dpi = diagonal;
    }
    Input::Post(ScreenEvent{drawableSize.x, drawableSize.y, dpi});
}

// The two sizes differ on high-density displays. With a window of 800 by 600 and a drawable of
// 1600 by 1200, the point (100, 50) becomes (200, 1100). A window size of zero falls back to a
// scale of 1.
Vec2 SdlInput::FromWindow(float x, float y) const {
    const float sx = windowSize.x > 0 ? float(drawableSize.x) / float(windowSize.x) : 1;
    const float sy = windowSize.y > 0 ? float(drawableSize.y) / float(windowSize.y) : 1;
    return {x * sx, float(drawableSize.y) - y * sy};
}

void SdlInput::Feed(const SDL_Event& event) {
    const auto button = [](Uint8 b) {
        switch (b) {
            case SDL_BUTTON_RIGHT: return MouseButton::Right;
            case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
            default: return MouseButton::Left;
        }
    };
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, as a held key is already known to be down.
            if (event.key.repeat) return;
            const Key key = KeyOf(event.key.keysym.sym);
            if (key != Key::None) Input::Post(KeyEvent{key, event.type == SDL_KEYDOWN});
            return;
        }
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger events below already report
            // those, so without this check each touch would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Input::Post(MouseMoveEvent{FromWindow(float(event.motion.x), float(event.motion.y))});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID) return;
            // SDL numbers left, middle and right 1 to 3. Higher ones are dropped here because the
            // lambda's default would turn them into the left button.
            if (event.button.button > SDL_BUTTON_RIGHT) return;
            Input::Post(MouseButtonEvent{button(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                                         FromWindow(float(event.button.x), float(event.button.y))});
            return;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With flipped scrolling SDL reports the opposite sign; negating it keeps positive as
            // away from the player. preciseY keeps fractions of a step.
            Input::Post(MouseWheelEvent{event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                        : event.wheel.preciseY});
            return;
        // The y fraction is flipped as well: (0.25, 0.25) on a 1600 by 1200 drawable lands at
        // (400, 900).
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // Fingers come as fractions of the window.
            const Vec2 at{event.tfinger.x * float(drawableSize.x), (1 - event.tfinger.y) * float(drawableSize.y)};
            Input::Post(TouchEvent{(long long)(event.tfinger.fingerId), phase, at});
            return;
        }
        case SDL_WINDOWEVENT:
            if (window && event.window.windowID != SDL_GetWindowID(window)) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Another display can have another density, so a move between displays refreshes
                // the values too.
                case SDL_WINDOWEVENT_DISPLAY_CHANGED: RefreshSize(); return;
                case SDL_WINDOWEVENT_FOCUS_LOST: Input::Post(FocusLostEvent{}); return;
                default: return;
            }
        default: return;
    }
}

bool SdlInput::Pump(const std::function<void(const SDL_Event&)>& also) {
    // The runtime may have been made, or made again, since this was.
    InputSystem::EnsureInstalled();
    bool keepGoing = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // A quit request does not stop the loop; the remaining events are still fed and passed on.
        // `also` gets every event, even those Feed ignores.
        if (event.type == SDL_QUIT) keepGoing = false;
        Feed(event);
        if (also) also(event);
    }
    return keepGoing;
}

// The letter, digit and function key ranges are mapped by offset, which relies on Key listing them
// in unbroken order: SDLK_c is 2 past SDLK_a and so gives Key::C. Reordering those enumerators
// would break this.
Key SdlInput::KeyOf(int sdlKeycode) {
    if (sdlKeycode >= SDLK_a && sdlKeycode <= SDLK_z) return Key(int(Key::A) + (sdlKeycode - SDLK_a));
    if (sdlKeycode >= SDLK_0 && sdlKeycode <= SDLK_9) return Key(int(Key::Digit0) + (sdlKeycode - SDLK_0));
    if (sdlKeycode >= SDLK_F1 && sdlKeycode <= SDLK_F12) return Key(int(Key::F1) + (sdlKeycode - SDLK_F1));
    switch (sdlKeycode) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE:
        // The back button of Android devices acts as Escape.
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

}  // namespace engine
