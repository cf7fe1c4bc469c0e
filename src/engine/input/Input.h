#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Keys.h"

// What the player does with keys, mouse and fingers, gathered once a frame. Positions are screen pixels from
// the bottom left corner, as the cameras use them.
namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame. On the desktop the left mouse button is a finger too.
struct Touch {
    /// Small and stable while the finger is down; freed when it lifts.
    int fingerId = 0;
    Vec2 position{};
    Vec2 startPosition{};
    /// How far it moved since the last frame.
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
    /// Real seconds since it touched down.
    float duration = 0;
};

// The events the host turns the system's events into, and that tests post the same way.
struct KeyEvent {
    Key key = Key::None;
    bool down = true;
};
struct MouseMoveEvent {
    Vec2 position{};
};
struct MouseButtonEvent {
    MouseButton button = MouseButton::Left;
    bool down = true;
    Vec2 position{};
};
struct MouseWheelEvent {
    float delta = 0;
};
/// A finger of a touch screen; `finger` is the system's own number for it.
struct TouchEvent {
    long long finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
};
/// The screen's size and density; unlike the others it takes effect at once.
struct ScreenEvent {
    int width = 0;
    int height = 0;
    /// 0 when the system does not know.
    float dpi = 0;
};
/// The mouse left the window or the window lost focus: everything held is let go.
struct FocusLostEvent {};
using InputEvent =
    std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, MouseWheelEvent, TouchEvent, ScreenEvent, FocusLostEvent>;

/// A named axis: keys that push it to +1 and -1, or a mouse movement, or a button that reads 1 while held.
struct InputAxis {
    enum class Source { Keys, MouseX, MouseY, MouseWheel, Button };
    std::string name;
    Source source = Source::Keys;
    Key positive = Key::None;
    Key negative = Key::None;
    Key altPositive = Key::None;
    Key altNegative = Key::None;
    MouseButton button = MouseButton::Left;
    /// Multiplies the mouse's movement in pixels (or wheel steps) for mouse axes.
    float sensitivity = 1;
};

/// The player's input. The host posts events as they arrive; the frame takes them in at its input phase,
/// so that everything in one frame sees the same state. A key, button or finger that goes down and up
/// between two frames is seen down in one frame and up in the next (and the other way round), so that no
/// quick tap is lost and no press is seen without its release.
class Input {
public:
    /// Queues an event for the next frame (a screen event applies at once). Safe from any thread.
    static void Post(InputEvent event);
    /// Takes in the queued events; the input phase of the frame calls it.
    static void Update();
    /// Forgets all state, queued events and axes, and sets the default axes again.
    static void Reset();

    // Keys.
    static bool GetKey(Key key);
    /// Pressed since the last frame.
    static bool GetKeyDown(Key key);
    /// Released since the last frame.
    static bool GetKeyUp(Key key);
    static bool AnyKey();
    static bool AnyKeyDown();

    // Mouse.
    static Vec2 MousePosition();
    /// Pixels moved since the last frame.
    static Vec2 MouseDelta();
    static float MouseWheel();
    static bool GetMouseButton(MouseButton button);
    static bool GetMouseButtonDown(MouseButton button);
    static bool GetMouseButtonUp(MouseButton button);
    /// Whether the left mouse button stands in for a finger (on by default).
    static bool MouseActsAsTouch();
    static void SetMouseActsAsTouch(bool on);

    // Touches.
    static int TouchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Named axes.
    /// The axis's value now: -1 to 1 for keys and buttons, scaled movement for the mouse. Throws
    /// `std::invalid_argument` for a name that is not set up.
    static float GetAxis(std::string_view name);
    static bool HasAxis(std::string_view name);
    /// Sets up an axis, replacing one of the same name.
    static void SetAxis(InputAxis axis);
    /// The axes set up from the start: "MouseX", "MouseY", "MouseLook" (right button), "MoveFB" (W/S or up and
    /// down), "StrafeRL" (D/A or right and left) and "MoveUD" (E/Q).
    static std::vector<InputAxis> DefaultAxes();
};

/// The size of the game's screen in pixels and its density.
class Screen {
public:
    static int Width();
    static int Height();
    /// Dots per inch; 0 when the system does not report it.
    static float Dpi();
};

}  // namespace engine
