/*
 * Translates the input state of the moment into pointer events, appended in a fixed order:
 * touches, mouse movement, wheel, then keys. Mouse, wheel and key events use pointer 0 and carry
 * the mouse position.
 */
#include "engine/widgets/GamePointerSource.h"

#include "engine/input/Input.h"

namespace engine {

void GamePointerSource::Poll(std::vector<PointerEvent>& into) {
    for (const Touch& touch : Input::Touches()) {
        PointerEvent event;
        event.pointer = touch.fingerId;
        event.position = touch.position;
        switch (touch.phase) {
            case TouchPhase::Began: event.kind = PointerEvent::Kind::Down; break;
            case TouchPhase::Moved: event.kind = PointerEvent::Kind::Move; break;
            // Continues the loop over the touches, so a resting finger adds no event.
            case TouchPhase::Stationary: continue;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: event.kind = PointerEvent::Kind::Up; break;
        }
        into.push_back(event);
    }
    // A mouse that moves with no button held only hovers.
    const Vec2 mouse = Input::MousePosition();
    if (mouse != lastMouse && Input::TouchCount() == 0) into.push_back({PointerEvent::Kind::Move, 0, mouse});
    // Updated during touches as well, so movement made meanwhile is not reported as a hover once
    // they end.
    lastMouse = mouse;
    if (const float wheel = Input::MouseWheel(); wheel != 0) {
        into.push_back({PointerEvent::Kind::Wheel, 0, mouse, wheel});
    }
    for (int k = int(Key::None) + 1; k < int(Key::Count); ++k) {
        const Key key = Key(k);
        // Down is tested before up, so a key that reports both in one poll gives them in that
        // order.
        if (Input::GetKeyDown(key))
            into.push_back({PointerEvent::Kind::KeyDown, 0, mouse, 0, std::string(KeyName(key))});
        if (Input::GetKeyUp(key)) into.push_back({PointerEvent::Kind::KeyUp, 0, mouse, 0, std::string(KeyName(key))});
    }
}

}  // namespace engine
