/*
 * Turns queued and polled pointer, wheel and key events into calls on the PointerHandler
 * components of the object hit. Process feeds each event to Handle, which passes it to a method
 * for its kind; these find a target with HitTest and deliver through SendToHandlers. The touches
 * map ties the steps of one gesture together: Press adds an entry, Move updates it, and Release
 * removes it and decides whether it was a click. Bound keys and the wheel take the same path under
 * pointer numbers of their own, aimed at the middle of the bound widget. Hit testing relies on the
 * drawing order, so it follows what is drawn on top.
 */
#include "engine/widgets/UiInput.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiSystem.h"
#include "engine/widgets/Widget.h"

namespace engine {

EventListener& EventListener::Get(GameObject& object) {
    if (auto* listener = object.GetComponent<EventListener>()) return *listener;
    return *object.AddComponent<EventListener>();
}

void WidgetCollider::Reflect(TypeBuilder<WidgetCollider>& type) {
    type.Base<Script>().Field("center", &WidgetCollider::center).Field("size", &WidgetCollider::size);
}

// The collider's own size counts only when both sides are positive: centre (10, 0) and size (40,
// 20) give x from -10 to 30 and y from -10 to 10, while size (40, 0) falls back to the widget. In
// the fallback, center shifts the widget's rectangle instead of placing its middle.
Rect WidgetCollider::LocalRect() const {
    if (size.x > 0 && size.y > 0) return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    if (const Widget* widget = GetGameObject()->GetComponent<Widget>()) {
        Rect r = widget->LocalRect();
        r.x += center.x;
        r.y += center.y;
        return r;
    }
    return {};
}

bool WidgetCollider::Contains(Vec2 rootPoint) const {
    // The point is taken into the collider's space, not the rectangle into the root's, so a
    // rotated or scaled object is still tested against a plain upright rectangle.
    const Vec4 local = glm::inverse(ToRootSpace(*GetGameObject())) * Vec4(rootPoint, 0, 1);
    const Rect r = LocalRect();
    // All four edges count as inside. Testing for inside and negating makes a NaN coordinate a
    // miss.
    if (!(local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height)) return false;
    // What a panel cuts off cannot be touched either.
    for (const GameObject* o = GetGameObject(); o; o = o->GetParent()) {
        // The walk starts at the object itself and stops at the nearest panel that clips, whose
        // region alone gives the answer.
        if (const Panel* panel = o->GetComponent<Panel>(); panel && panel->Clips()) {
            return panel->ClipRectInRoot().Contains(rootPoint);
        }
    }
    return true;
}

int WidgetCollider::DrawOrder() const {
    if (const Widget* own = GetGameObject()->GetComponent<Widget>(); own && own->DrawOrder() >= 0) {
        return own->DrawOrder();
    }
    // With no drawn widget of its own, the object ranks by the highest order found below it, or -1
    // when nothing there is drawn.
    int order = -1;
    for (const Widget* w : GetGameObject()->GetComponentsInChildren<Widget>()) order = std::max(order, w->DrawOrder());
    return order;
}

void KeyBinding::Reflect(TypeBuilder<KeyBinding>& type) {
    type.Base<Script>()
        .Field("key", &KeyBinding::key)
        .Field("wheel", &KeyBinding::wheel)
        .Field("wheelStep", &KeyBinding::wheelStep);
}

// Works in two passes: first it collects the handlers, the object's own before those of its
// ancestors from the nearest up, then it calls them. Calling while walking would let a handler
// change the component lists being iterated.
void SendToHandlers(GameObject& object, bool bubble, const std::function<void(PointerHandler&)>& call) {
    std::vector<Ref<Component>> targets;
    auto gather = [&](GameObject& o, bool descendantsOnly) {
        for (const auto& c : o.Components()) {
            // PointerHandler is not a Component, so it takes a dynamic_cast to find it beside the
            // component base.
            auto* handler = dynamic_cast<PointerHandler*>(c.get());
            if (!handler || c->IsDestroyed() || !c->IsEnabled()) continue;
            if (descendantsOnly && !handler->HearsDescendants()) continue;
            targets.emplace_back(c.get());
        }
    };
    gather(object, false);
    if (bubble) {
        for (GameObject* o = object.GetParent(); o; o = o->GetParent()) gather(*o, true);
    }
    // A handler may destroy objects, its own included, as it runs.
    for (const Ref<Component>& target : targets) {
        // Checked again just before the call, since an earlier handler may have destroyed,
        // disabled or deactivated this one.
        if (Component* c = target.TryGet(); c && c->IsActiveAndEnabled()) {
            SceneRuntime::Guard(*c, "a pointer handler", [&] { call(*dynamic_cast<PointerHandler*>(c)); });
        }
    }
}

namespace {

// An object counts as within itself, and a null object is within nothing, so a hit test that found
// nothing fails this check.
bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    for (; object; object = object->GetParent()) {
        if (object == ancestor) return true;
    }
    return false;
}

bool SameKey(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // from b as a has. The casts matter because std::tolower is undefined for negative char
    // values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::vector<UiRoot*> RootsTopFirst() {
    std::vector<UiRoot*> roots = UiSystem::Get().Roots();
    // The one drawn last is on top; of equal depths, the later activated.
    std::vector<std::pair<UiRoot*, int>> ranked;
    ranked.reserve(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) ranked.emplace_back(roots[i], int(i));
    // The index makes the order complete, which std::sort needs as it does not keep equal elements
    // in place: depths 1, 2, 2 at indices 0, 1, 2 come out as indices 2, 1, 0.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        if (a.first->cameraDepth != b.first->cameraDepth) return a.first->cameraDepth > b.first->cameraDepth;
        return a.second > b.second;
    });
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i] = ranked[i].first;
    return roots;
}

// The screen point at the middle of an object's collider, or of its widget.
std::optional<Vec2> CentreOnScreen(GameObject& object) {
    UiRoot* root = FindRoot(object);
    if (!root) return std::nullopt;
    Rect local{};
    if (const auto* collider = object.GetComponent<WidgetCollider>())
        local = collider->LocalRect();
    else if (const auto* widget = object.GetComponent<Widget>())
        local = widget->LocalRect();
    else
        return std::nullopt;
    const Vec4 centre = ToRootSpace(object) * Vec4(local.x + local.width * 0.5f, local.y + local.height * 0.5f, 0, 1);
    return root->RootToScreen(Vec2(centre));
}

// A key's pointers are numbered apart from fingers.
int KeyPointer(std::string_view key) {
    // Gives numbers from 1000 to 100999, the same for the same name during a run, so a key's
    // release finds the touch its press made.
    return 1000 + int(std::hash<std::string_view>()(key) % 100000);
}

}  // namespace

// Roots are tried from the top down and the first with any collider under the point wins, so
// drawing orders are compared only inside one root's hierarchy.
GameObject* UiInput::HitTest(Vec2 screenPoint) {
    for (UiRoot* root : RootsTopFirst()) {
        const Vec2 point = root->ScreenToRoot(screenPoint);
        WidgetCollider* best = nullptr;
        // Lower than the -1 DrawOrder gives for an undrawn object, so a collider with no drawn
        // widget can still be hit.
        int bestOrder = -2;
        for (WidgetCollider* collider : root->GetGameObject()->GetComponentsInChildren<WidgetCollider>()) {
            if (!collider->IsEnabled() || !collider->Contains(point)) continue;
            // Later in the drawing order is nearer the player; ties go to the later in the hierarchy.
            if (const int order = collider->DrawOrder(); order >= bestOrder) {
                best = collider;
                bestOrder = order;
            }
        }
        if (best) return best->GetGameObject();
    }
    return nullptr;
}

GameObject* UiInput::Pressed(int pointer) const {
    const auto it = touches.find(pointer);
    return it == touches.end() ? nullptr : it->second.pressed.TryGet();
}

void UiInput::Process() {
    std::vector<PointerEvent> events;
    // Swapping leaves the queue empty before any handler runs: an event queued by a handler waits
    // for the next Process and cannot disturb the list being iterated.
    events.swap(queued);
    if (source) source->Poll(events);
    for (const PointerEvent& event : events) Handle(event);
}

void UiInput::Handle(const PointerEvent& event) {
    // Comes before the enabled check, so key listeners still hear keys while the interface is
    // locked.
    if (event.kind == PointerEvent::Kind::KeyDown || event.kind == PointerEvent::Kind::KeyUp) {
        onKey(event.key, event.kind == PointerEvent::Kind::KeyDown);
    }
    if (!enabled) return;
    // A wheel event is placed at the last known mouse position, not at its own.
    current = event.kind == PointerEvent::Kind::Wheel ? mouse : event.position;
    fromBinding = event.kind == PointerEvent::Kind::KeyDown || event.kind == PointerEvent::Kind::KeyUp;
    switch (event.kind) {
        case PointerEvent::Kind::Down: Press(event.pointer, event.position); break;
        case PointerEvent::Kind::Move: Move(event.pointer, event.position); break;
        case PointerEvent::Kind::Up: Release(event.pointer, event.position); break;
        case PointerEvent::Kind::Wheel: Wheel(event); break;
        case PointerEvent::Kind::KeyDown: Key(event, true); break;
        case PointerEvent::Kind::KeyUp: Key(event, false); break;
    }
}

void UiInput::SetHovered(GameObject* object) {
    GameObject* old = hovered.TryGet();
    if (old == object) return;
    // Stored before the handlers run, so Hovered already names the new object when the old one
    // hears that the pointer left.
    hovered = Ref<GameObject>(object);
    if (old) SendToHandlers(*old, false, [](PointerHandler& h) { h.OnPointerHover(false); });
    if (object) SendToHandlers(*object, false, [](PointerHandler& h) { h.OnPointerHover(true); });
}

void UiInput::Press(int pointer, Vec2 position) {
    if (pointer == 0) {
        mouse = position;
        SetHovered(HitTest(position));
    }
    // Tested afresh, since the hover handlers just called may have changed what lies under the
    // pointer.
    GameObject* target = HitTest(position);
    // Recorded even when nothing was hit, so that Move sees the pointer as held and leaves the
    // hover alone.
    touches[pointer] = {Ref<GameObject>(target), position, position, false};
    if (target) SendToHandlers(*target, true, [](PointerHandler& h) { h.OnPointerPress(true); });
}

void UiInput::Move(int pointer, Vec2 position) {
    if (pointer == 0) mouse = position;
    const auto it = touches.find(pointer);
    if (it == touches.end()) {
        if (pointer == 0) SetHovered(HitTest(position));
        return;
    }
    Touch& touch = it->second;
    GameObject* pressed = touch.pressed.TryGet();
    if (!pressed) return;
    if (!touch.dragging) {
        // The last position stays at the start until the threshold is passed, so the first drag
        // carries the whole distance. With a threshold of 6, moving 4 pixels sends nothing, and
        // going on to 8 sends a drag of 8.
        if (glm::length(position - touch.start) < dragThreshold) return;
        touch.dragging = true;
        touch.last = touch.start;
    }
    const Vec2 delta = position - touch.last;
    touch.last = position;
    SendToHandlers(*pressed, true, [delta](PointerHandler& h) { h.OnPointerDrag(delta); });
}

void UiInput::Release(int pointer, Vec2 position) {
    const auto it = touches.find(pointer);
    if (it == touches.end()) return;
    // Copied and erased before any handler runs, so a handler that changes the touches cannot
    // invalidate it, and Pressed no longer reports this pointer.
    const Touch touch = it->second;
    touches.erase(it);
    if (GameObject* pressed = touch.pressed.TryGet()) {
        // This goes out even after a drag or when released elsewhere, so a pressed handler can
        // return to its idle state.
        SendToHandlers(*pressed, true, [](PointerHandler& h) { h.OnPointerPress(false); });
        // A click is a release on the object pressed, without a drag between.
        if (!touch.dragging && touch.pressed && HitTest(position) == touch.pressed.TryGet()) {
            SendToHandlers(*touch.pressed, false, [](PointerHandler& h) { h.OnPointerClick(); });
        }
    }
    if (pointer == 0) SetHovered(HitTest(position));
}

void UiInput::Wheel(const PointerEvent& event) {
    GameObject* over = HitTest(mouse);
    bool scrolls = false;
    // A handler that hears its descendants, on the object under the mouse or above it, takes
    // precedence over wheel bindings.
    for (GameObject* o = over; o && !scrolls; o = o->GetParent()) {
        for (const auto& c : o->Components()) {
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && h->HearsDescendants()) scrolls = true;
        }
    }
    if (!scrolls) {
        // A widget the wheel is bound to takes it as a drag, when a pointer could reach it.
        for (UiRoot* root : RootsTopFirst()) {
            for (KeyBinding* binding : root->GetGameObject()->GetComponentsInChildren<KeyBinding>()) {
                if (!binding->wheel || !binding->IsEnabled()) continue;
                GameObject& target = *binding->GetGameObject();
                const auto centre = CentreOnScreen(target);
                // The hit must be the bound object or something below it; otherwise something
                // covers its middle and the next binding is tried.
                if (!centre || !IsWithin(HitTest(*centre), &target)) continue;
                const int pointer = KeyPointer("wheel");
                fromBinding = true;
                current = *centre;
                Press(pointer, *centre);
                Touch& touch = touches[pointer];
                // Marked as dragging at once, whatever the threshold, so that the Release below
                // cannot count as a click.
                touch.dragging = true;
                // One notch at the default step of 24 gives a drag of (0, 24), and one notch the
                // other way (0, -24).
                const Vec2 delta(0, event.wheel * binding->wheelStep);
                SendToHandlers(target, true, [delta](PointerHandler& h) { h.OnPointerDrag(delta); });
                Release(pointer, *centre + delta);
                return;
            }
        }
    }
    if (over) SendToHandlers(*over, true, [&](PointerHandler& h) { h.OnPointerScroll(event.wheel); });
}

void UiInput::Key(const PointerEvent& event, bool down) {
    const int pointer = KeyPointer(event.key);
    if (!down) {
        // Released where it was pressed, so a key clicks if the same object is still on top at
        // that point.
        if (const auto it = touches.find(pointer); it != touches.end()) Release(pointer, it->second.start);
        return;
    }
    if (touches.contains(pointer)) return;  // Held keys repeat.
    for (UiRoot* root : RootsTopFirst()) {
        for (KeyBinding* binding : root->GetGameObject()->GetComponentsInChildren<KeyBinding>()) {
            // The first binding that matches and can be reached takes the key; a covered one is
            // passed over.
            if (!binding->IsEnabled() || binding->key.empty() || !SameKey(binding->key, event.key)) continue;
            GameObject& target = *binding->GetGameObject();
            const auto centre = CentreOnScreen(target);
            if (!centre || !IsWithin(HitTest(*centre), &target)) continue;
            current = *centre;
            Press(pointer, *centre);
            return;
        }
    }
}

}  // namespace engine
