/*
 * Turns a queue of posted events into one snapshot per frame of keys, buttons, mouse, wheel and
 * touches, which the getters then read. Post may be called from another thread, but only the queue
 * has a lock and only the screen values are atomic; the other state belongs to the thread that
 * calls Update. Update clears the last frame's edges, applies events in order and carries over
 * those that would hide an earlier change of the same key, button or finger. Named axes are worked
 * out on demand from that snapshot.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/scene/Time.h"

namespace engine {
namespace {

// Finger number of the touch that the left mouse button makes. Apply ignores a posted TouchEvent
// with this number, so only mouse events drive that touch.
constexpr long long kMouseFinger = LLONG_MIN;
constexpr std::size_t kKeys = std::size_t(Key::Count);
constexpr std::size_t kButtons = std::size_t(MouseButton::Count);

// A finger from its Began until the Update after it finished. Two entries can share one
// systemFinger for a frame, when a canceled touch is followed at once by a new one.
struct TrackedTouch {
    long long systemFinger = 0;
    float downAt = 0;
    // Where the finger was when the frame began. The delta is measured from here, so moves within
    // a frame add up: from x 10 to 12 and then 15 gives 5, not 3.
    Vec2 frameStart{};
    Touch touch;
};

struct State {
    // Guards `queue` only. `carried` needs no lock because Post never touches it.
    std::mutex queueMutex;
    std::vector<InputEvent> queue;
    // Events held back for the next frame, so that a finger that touches and lifts at once is still seen.
    std::vector<InputEvent> carried;

    std::array<bool, kKeys> keys{};
    // The Down and Up arrays hold edges that last one frame. Apply also reads them to decide
    // whether the opposite event has to wait.
    std::array<bool, kKeys> keysDown{};
    std::array<bool, kKeys> keysUp{};
    std::array<bool, kButtons> buttons{};
    std::array<bool, kButtons> buttonsDown{};
    std::array<bool, kButtons> buttonsUp{};
    Vec2 mouse{};
    Vec2 mouseAtFrameStart{};
    // False until the first event with a mouse position. That position also becomes the frame's
    // start, so the mouse does not seem to jump there from the origin.
    bool mouseKnown = false;
    float wheel = 0;
    bool mouseAsTouch = true;

    // `tracked` is the working list; `touches` is the copy callers see, rebuilt at the end of
    // Update.
    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;

    // The screen changes at once, from any thread, so that what is made before the first frame fits it.
    std::atomic<int> width = 1280;
    std::atomic<int> height = 720;
    std::atomic<float> dpi = 0;

    std::vector<InputAxis> axes = Input::DefaultAxes();
};

// Built on first use, which C++ makes thread-safe, so Post works however early it is called.
State& S() {
    static State state;
    return state;
}

// A negative value wraps to a huge unsigned one, so the single comparison rejects it along with
// Count and anything above.
std::size_t Index(Key key) {
    const auto i = std::size_t(key);
    if (i >= kKeys) throw std::invalid_argument("no such key");
    return i;
}

std::size_t Index(MouseButton button) {
    const auto i = std::size_t(button);
    if (i >= kButtons) throw std::invalid_argument("no such mouse button");
    return i;
}

// Gives the lowest id not in use. Finished touches keep theirs until Update erases them; with 0
// and 1 down, once 0 is gone the next finger gets 0 and the other stays 1.
int FreeFingerId(const State& s) {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(s.tracked.begin(), s.tracked.end(),
                                      [&](const TrackedTouch& t) { return t.touch.fingerId == id; });
        if (!used) return id;
    }
}

// Finished entries are skipped, so a late event cannot revive a touch that has already ended or
// been canceled.
TrackedTouch* FindTouch(State& s, long long finger) {
    for (auto& t : s.tracked) {
        if (t.systemFinger == finger && t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled) {
            return &t;
        }
    }
    return nullptr;
}

// The key, button or finger an event belongs to, for holding back the rest of its events; none for events
// that never wait.
constexpr long long kKeyChannels = LLONG_MIN + 1;
// Starts 65536 past the key channels, far beyond the number of keys, so a key and a button never
// share a channel.
constexpr long long kButtonChannels = kKeyChannels + (1 << 16);

std::optional<long long> ChannelOf(const State& s, const InputEvent& event) {
    if (const auto* touch = std::get_if<TouchEvent>(&event)) return touch->finger;
    if (const auto* key = std::get_if<KeyEvent>(&event)) return kKeyChannels + (long long)(key->key);
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        // While the left button acts as a finger, it shares a channel with mouse moves. A later
        // move then cannot overtake a press or release that is waiting.
        if (s.mouseAsTouch && button->button == MouseButton::Left) return kMouseFinger;
        return kButtonChannels + (long long)(button->button);
    }
    if (std::holds_alternative<MouseMoveEvent>(event) && s.mouseAsTouch) return kMouseFinger;
    return std::nullopt;
}

// Applies one finger's event; returns false when it must wait for the next frame.
bool ApplyTouch(State& s, long long finger, TouchPhase phase, Vec2 position) {
    TrackedTouch* t = FindTouch(s, finger);
    const float now = Time::RealTime();
    if (phase == TouchPhase::Began) {
        // If the old touch began in this same frame, the new one waits so that the first is seen.
        // Otherwise the frame shows both: the old one canceled and the new one begun, under
        // different ids.
        if (t) {
            // A finger that the system reports down twice was lost on the way: end the old one first.
            if (t->touch.phase == TouchPhase::Began) return false;
            t->touch.phase = TouchPhase::Canceled;
        }
        TrackedTouch added;
        added.systemFinger = finger;
        added.downAt = now;
        added.frameStart = position;
        added.touch = {
            .fingerId = FreeFingerId(s), .position = position, .startPosition = position, .phase = TouchPhase::Began};
        s.tracked.push_back(added);
        return true;
    }
    if (!t) return true;  // Movement of a finger that is not down.
    // Ending now would overwrite Began before anyone had seen it, so the end waits and shows up
    // one frame later.
    if (phase != TouchPhase::Moved && t->touch.phase == TouchPhase::Began) return false;
    t->touch.position = position;
    t->touch.deltaPosition = position - t->frameStart;
    if (phase == TouchPhase::Moved) {
        // A move in the frame of the touchdown updates position and delta but leaves the phase at
        // Began.
        if (t->touch.phase != TouchPhase::Began) t->touch.phase = TouchPhase::Moved;
    } else {
        t->touch.phase = phase;
    }
    return true;
}

// Only what was held gets an up edge. Fingers become Canceled rather than Ended, so that losing
// focus does not look like a finished tap; those that already ended keep that phase.
void LetGoOfEverything(State& s) {
    for (std::size_t i = 0; i < kKeys; ++i) {
        if (s.keys[i]) s.keysUp[i] = true;
        s.keys[i] = false;
    }
    for (std::size_t i = 0; i < kButtons; ++i) {
        if (s.buttons[i]) s.buttonsUp[i] = true;
        s.buttons[i] = false;
    }
    for (auto& t : s.tracked) {
        if (t.touch.phase != TouchPhase::Ended) t.touch.phase = TouchPhase::Canceled;
    }
}

// Applies one event; returns false when it must wait for the next frame.
bool Apply(State& s, const InputEvent& event) {
    if (const auto* e = std::get_if<KeyEvent>(&event)) {
        const std::size_t i = Index(e->key);
        if (e->key == Key::None) return true;
        // A key pressed and released between two frames is seen held for one of them, and one released and
        // pressed again is seen up for one.
        if (e->down ? s.keysUp[i] : s.keysDown[i]) return false;
        // A second down for a key already held makes no new edge, and neither does an up for a key
        // that is not held.
        if (e->down && !s.keys[i]) s.keysDown[i] = true;
        if (!e->down && s.keys[i]) s.keysUp[i] = true;
        s.keys[i] = e->down;
    } else if (const auto* e = std::get_if<MouseMoveEvent>(&event)) {
        if (s.mouseAsTouch && s.buttons[Index(MouseButton::Left)] &&
            !ApplyTouch(s, kMouseFinger, TouchPhase::Moved, e->position)) {
            return false;
        }
        s.mouse = e->position;
        if (!s.mouseKnown) s.mouseAtFrameStart = e->position;
        s.mouseKnown = true;
    } else if (const auto* e = std::get_if<MouseButtonEvent>(&event)) {
        const std::size_t i = Index(e->button);
        if (e->down ? s.buttonsUp[i] : s.buttonsDown[i]) return false;
        // The touch is tried before any button state changes, so a refused event can be replayed
        // whole next frame. Comparing with the current state keeps a repeated press from starting
        // a second touch.
        if (s.mouseAsTouch && e->button == MouseButton::Left && e->down != s.buttons[i] &&
            !ApplyTouch(s, kMouseFinger, e->down ? TouchPhase::Began : TouchPhase::Ended, e->position)) {
            return false;
        }
        if (e->down && !s.buttons[i]) s.buttonsDown[i] = true;
        if (!e->down && s.buttons[i]) s.buttonsUp[i] = true;
        s.buttons[i] = e->down;
        s.mouse = e->position;
        if (!s.mouseKnown) s.mouseAtFrameStart = e->position;
        s.mouseKnown = true;
    } else if (const auto* e = std::get_if<MouseWheelEvent>(&event)) {
        // Turns within a frame add up: 1, 1 and -1 read as 1.
        s.wheel += e->delta;
    } else if (const auto* e = std::get_if<TouchEvent>(&event)) {
        if (e->finger == kMouseFinger) return true;
        return ApplyTouch(s, e->finger, e->phase, e->position);
    } else if (std::holds_alternative<FocusLostEvent>(event)) {
        LetGoOfEverything(s);
    }
    return true;
}

}  // namespace

void Input::Post(InputEvent event) {
    State& s = S();
    if (const auto* e = std::get_if<ScreenEvent>(&event)) {
        // A size that is not positive in both directions is ignored and the last good one stays;
        // the density is still updated.
        if (e->width > 0 && e->height > 0) {
            s.width = e->width;
            s.height = e->height;
        }
        s.dpi = std::max(0.0f, e->dpi);
        return;
    }
    const std::lock_guard lock(s.queueMutex);
    s.queue.push_back(event);
}

void Input::Update() {
    State& s = S();
    // Carried events are older than anything in the queue, so they go first.
    std::vector<InputEvent> events = std::move(s.carried);
    s.carried.clear();
    {
        // The lock covers only the handover, so a posting thread does not wait while events are
        // applied.
        const std::lock_guard lock(s.queueMutex);
        events.insert(events.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
        s.queue.clear();
    }

    // The edges must be cleared before any event is applied, or last frame's edges would make
    // events wait again.
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.wheel = 0;
    s.mouseAtFrameStart = s.mouse;
    // Finished touches have been visible for one whole frame by now, and their ids become free.
    std::erase_if(s.tracked, [](const TrackedTouch& t) {
        return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
    });
    // Survivors count as still until a move arrives. Clearing Began here is also what lets a
    // held-back end through.
    for (auto& t : s.tracked) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {};
        t.frameStart = t.touch.position;
    }

    // Once one event of a key, button or finger waits, its later ones wait behind it.
    std::set<long long> waiting;
    // Key down, up, down in one batch takes three frames: the first applies the down and carries
    // the rest, the second applies the up and carries the last down, the third applies that.
    for (const auto& event : events) {
        const auto channel = ChannelOf(s, event);
        if (channel && waiting.contains(*channel)) {
            s.carried.push_back(event);
            continue;
        }
        if (!Apply(s, event)) {
            if (channel) waiting.insert(*channel);
            s.carried.push_back(event);
        }
    }

    const float now = Time::RealTime();
    // Rebuilding the list invalidates references that GetTouch and Touches handed out earlier.
    s.touches.clear();
    for (auto& t : s.tracked) {
        t.touch.duration = now - t.downAt;
        s.touches.push_back(t.touch);
    }
}

// Only the queue is cleared under the lock; the rest must not run alongside Update or the getters.
// Held keys are dropped without an up edge.
void Input::Reset() {
    State& s = S();
    {
        const std::lock_guard lock(s.queueMutex);
        s.queue.clear();
    }
    s.carried.clear();
    s.keys.fill(false);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    s.buttons.fill(false);
    s.buttonsDown.fill(false);
    s.buttonsUp.fill(false);
    s.mouse = s.mouseAtFrameStart = {};
    s.mouseKnown = false;
    s.wheel = 0;
    s.mouseAsTouch = true;
    s.tracked.clear();
    s.touches.clear();
    s.width = 1280;
    s.height = 720;
    s.dpi = 0;
    s.axes = DefaultAxes();
}

bool Input::GetKey(Key key) {
    return S().keys[Index(key)];
}

bool Input::GetKeyDown(Key key) {
    return S().keysDown[Index(key)];
}

bool Input::GetKeyUp(Key key) {
    return S().keysUp[Index(key)];
}

// Mouse buttons count as keys here, and in AnyKeyDown too.
bool Input::AnyKey() {
    const State& s = S();
    return std::find(s.keys.begin(), s.keys.end(), true) != s.keys.end() ||
           std::find(s.buttons.begin(), s.buttons.end(), true) != s.buttons.end();
}

bool Input::AnyKeyDown() {
    const State& s = S();
    return std::find(s.keysDown.begin(), s.keysDown.end(), true) != s.keysDown.end() ||
           std::find(s.buttonsDown.begin(), s.buttonsDown.end(), true) != s.buttonsDown.end();
}

Vec2 Input::MousePosition() {
    return S().mouse;
}

Vec2 Input::MouseDelta() {
    return S().mouse - S().mouseAtFrameStart;
}

float Input::MouseWheel() {
    return S().wheel;
}

bool Input::GetMouseButton(MouseButton button) {
    return S().buttons[Index(button)];
}

bool Input::GetMouseButtonDown(MouseButton button) {
    return S().buttonsDown[Index(button)];
}

bool Input::GetMouseButtonUp(MouseButton button) {
    return S().buttonsUp[Index(button)];
}

bool Input::MouseActsAsTouch() {
    return S().mouseAsTouch;
}

// With the flag off, neither moves nor the release reach the mouse's touch, so it has to be
// finished here or it would stay down.
void Input::SetMouseActsAsTouch(bool on) {
    State& s = S();
    if (!on) {
        if (TrackedTouch* t = FindTouch(s, kMouseFinger)) t->touch.phase = TouchPhase::Canceled;
    }
    s.mouseAsTouch = on;
}

int Input::TouchCount() {
    return int(S().touches.size());
}

// The reference holds until the next Update or Reset. Valid indices run from 0 to TouchCount() -
// 1.
const Touch& Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= int(touches.size())) {
        throw std::out_of_range("there is no touch " + std::to_string(index));
    }
    return touches[std::size_t(index)];
}

const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

float Input::GetAxis(std::string_view name) {
    for (const auto& axis : S().axes) {
        if (axis.name != name) continue;
        switch (axis.source) {
            case InputAxis::Source::Keys: {
                // Key::None marks an unused slot and never counts as held.
                const auto held = [](Key key) { return key != Key::None && GetKey(key); };
                const float plus = held(axis.positive) || held(axis.altPositive) ? 1.0f : 0.0f;
                const float minus = held(axis.negative) || held(axis.altNegative) ? 1.0f : 0.0f;
                // Opposite keys cancel out, and two keys for the same side do not add up: W with S
                // gives 0, W with Up gives 1.
                return plus - minus;
            }
            // Mouse axes are not clamped: 20 pixels at a sensitivity of 0.1 read as 2.
            case InputAxis::Source::MouseX: return MouseDelta().x * axis.sensitivity;
            case InputAxis::Source::MouseY: return MouseDelta().y * axis.sensitivity;
            case InputAxis::Source::MouseWheel: return MouseWheel() * axis.sensitivity;
            case InputAxis::Source::Button: return GetMouseButton(axis.button) ? 1.0f : 0.0f;
        }
    }
    throw std::invalid_argument("there is no input axis \"" + std::string(name) + "\"");
}

bool Input::HasAxis(std::string_view name) {
    const auto& axes = S().axes;
    return std::any_of(axes.begin(), axes.end(), [&](const InputAxis& a) { return a.name == name; });
}

// A replaced axis is overwritten whole, so fields left unset in the new one return to their
// defaults rather than keeping the old values.
void Input::SetAxis(InputAxis axis) {
    auto& axes = S().axes;
    for (auto& existing : axes) {
        if (existing.name == axis.name) {
            existing = std::move(axis);
            return;
        }
    }
    axes.push_back(std::move(axis));
}

std::vector<InputAxis> Input::DefaultAxes() {
    using Source = InputAxis::Source;
    // Entries without a source use Keys, the default of InputAxis.
    return {
        {.name = "MouseX", .source = Source::MouseX, .sensitivity = 0.1f},
        {.name = "MouseY", .source = Source::MouseY, .sensitivity = 0.1f},
        {.name = "MouseLook", .source = Source::Button, .button = MouseButton::Right},
        {.name = "MoveFB", .positive = Key::W, .negative = Key::S, .altPositive = Key::Up, .altNegative = Key::Down},
        {.name = "StrafeRL",
         .positive = Key::D,
         .negative = Key::A,
         .altPositive = Key::Right,
         .altNegative = Key::Left},
        {.name = "MoveUD", .positive = Key::E, .negative = Key::Q},
    };
}

// Reads the atomic directly, so unlike the keys and touches the size can change in the middle of a
// frame.
int Screen::Width() {
    return S().width;
}

int Screen::Height() {
    return S().height;
}

float Screen::Dpi() {
    return S().dpi;
}

}  // namespace engine
