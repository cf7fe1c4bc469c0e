#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

namespace engine {

class UiRoot;

/// One thing a pointer, key or wheel did, in real screen pixels from the bottom left.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Wheel, KeyDown, KeyUp };
    Kind kind = Kind::Move;
    /// 0 for the mouse or first finger, 1 and up for further fingers.
    int pointer = 0;
    Vec2 position{};
    /// Notches, positive away from the player.
    float wheel = 0;
    /// For keys: the key's name, such as "Space" or "F".
    std::string key;
};

/// Where pointer events come from: the input layer, or a test. Polled once a frame in the input phase.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual void Poll(std::vector<PointerEvent>& into) = 0;
};

/// A component that hears the pointer on its object. `drag` is in real screen pixels.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerPress(bool /*pressed*/) {}
    virtual void OnPointerClick() {}
    virtual void OnPointerDrag(Vec2 /*drag*/) {}
    virtual void OnPointerHover(bool /*over*/) {}
    virtual void OnPointerScroll(float /*notches*/) {}
    /// Also hears presses, drags and the wheel aimed at objects below it (a scroll view does).
    virtual bool HearsDescendants() const { return false; }
};

/// The events of one object, for code that wants to listen without a component of its own.
class EventListener : public Script, public PointerHandler {
public:
    static void Reflect(TypeBuilder<EventListener>& type) { type.Base<Script>(); }
    /// The listener of an object, added when it has none.
    static EventListener& Get(GameObject& object);

    Event<GameObject*> onClick;
    Event<GameObject*, bool> onPress;
    Event<GameObject*, Vec2> onDrag;
    Event<GameObject*, bool> onHover;
    Event<GameObject*, float> onScroll;

    void OnPointerPress(bool pressed) override { onPress(GetGameObject(), pressed); }
    void OnPointerClick() override { onClick(GetGameObject()); }
    void OnPointerDrag(Vec2 drag) override { onDrag(GetGameObject(), drag); }
    void OnPointerHover(bool over) override { onHover(GetGameObject(), over); }
    void OnPointerScroll(float notches) override { onScroll(GetGameObject(), notches); }
};

/// What makes an object take pointers: a rectangle in its own space (the widget's on the same object when
/// `size` is zero). A disabled collider, or one on an inactive object, takes nothing; among those under a
/// pointer the one whose widget draws last is hit.
class WidgetCollider : public Script {
public:
    static void Reflect(TypeBuilder<WidgetCollider>& type);

    Vec2 center{};
    Vec2 size{};

    /// The rectangle in its own space.
    Rect LocalRect() const;
    /// Whether a point of the root's space falls on it, inside the regions its panels show.
    bool Contains(Vec2 rootPoint) const;
    /// Its place in the drawing order: that of the last widget drawn on its object or below it.
    int DrawOrder() const;
};

/// Lets a key, or the wheel, work a widget as a pointer would: the key presses and releases it at its
/// centre (a click when released), the wheel drags it by `wheelStep` pixels a notch. What would stop a
/// pointer there (a lock, a cover, a disabled collider) stops it too. A desktop gets the HUD's second
/// finger this way.
class KeyBinding : public Script {
public:
    static void Reflect(TypeBuilder<KeyBinding>& type);

    std::string key;
    bool wheel = false;
    /// Pixels of drag for one notch, along y (positive up).
    float wheelStep = 24;
};

/// Routes pointer events to the objects under them: press, click (released on the object it pressed),
/// drag (once the pointer has moved past a few pixels, to the object pressed), hover and the wheel. It
/// works the same at any time scale.
class UiInput {
public:
    /// Screen pixels a press must move before it drags.
    float dragThreshold = 6;
    /// The whole interface ignores pointers while this is false (a global lock).
    bool enabled = true;
    /// Every key, pressed (true) or released, before any binding takes it: the back key listens here.
    Event<std::string, bool> onKey;

    void Queue(PointerEvent event) { queued.push_back(std::move(event)); }
    void SetSource(PointerSource* source) { this->source = source; }
    /// Serves what was queued and what the source has; called in the input phase.
    void Process();
    void Handle(const PointerEvent& event);

    /// The topmost collider's object under a screen point across every root, or none.
    static GameObject* HitTest(Vec2 screenPoint);
    GameObject* Hovered() const { return hovered.TryGet(); }
    GameObject* Pressed(int pointer) const;
    /// The screen point of the event being handled.
    Vec2 CurrentPosition() const { return current; }
    /// Whether the event being handled comes from a key or wheel binding rather than a pointer.
    bool FromBinding() const { return fromBinding; }

private:
    struct Touch {
        Ref<GameObject> pressed;
        Vec2 start{};
        Vec2 last{};
        bool dragging = false;
    };
    void Press(int pointer, Vec2 position);
    void Move(int pointer, Vec2 position);
    void Release(int pointer, Vec2 position);
    void Wheel(const PointerEvent& event);
    void Key(const PointerEvent& event, bool down);
    void SetHovered(GameObject* object);

    std::vector<PointerEvent> queued;
    PointerSource* source = nullptr;
    std::map<int, Touch> touches;
    Ref<GameObject> hovered;
    Vec2 mouse{};
    Vec2 current{};
    bool fromBinding = false;
};

/// Calls `call` on every enabled pointer handler of the object, and with `bubble` also on those of its
/// ancestors that hear their descendants.
void SendToHandlers(GameObject& object, bool bubble, const std::function<void(PointerHandler&)>& call);

}  // namespace engine
