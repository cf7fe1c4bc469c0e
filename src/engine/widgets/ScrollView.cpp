/*
 * Moves a piece of content behind a clipping panel in answer to drags, the wheel and requested
 * glides. The pointer handlers move the content at once or leave a velocity behind, and the frame
 * step carries that motion on in unscaled time. A requested spring takes precedence over
 * everything else in that step; otherwise a held pointer suspends it, and only then does the
 * content glide and get pulled back into view. Limits are measured from the widgets' current
 * bounds, so they follow content that changes size.
 */
#include "engine/widgets/ScrollView.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"

namespace engine {

Vec2 ScrollPhysics::Dampen(Vec2& velocity, float strength, float seconds) {
    // Exponential decay, integrated exactly, so the glide does not depend on the frame rate.
    const float keep = std::exp(-strength * seconds);
    const Vec2 travelled = velocity * (1 - keep) / strength;
    velocity *= keep;
    return travelled;
}

Vec2 ScrollPhysics::Spring(Vec2 from, Vec2 to, float strength, float seconds) {
    // The remaining distance shrinks by a fixed factor, so with a positive strength it never
    // overshoots. At strength 13, a tenth of a second covers about 73% of the way.
    return to + (from - to) * std::exp(-strength * seconds);
}

void ScrollView::Reflect(TypeBuilder<ScrollView>& type) {
    type.Base<Script>()
        .Field("content", &ScrollView::content)
        .Field("movement", &ScrollView::movement)
        .Field("dragEffect", &ScrollView::dragEffect)
        .Field("momentumAmount", &ScrollView::momentumAmount)
        .Field("scrollWheelFactor", &ScrollView::scrollWheelFactor)
        .Field("restrictWithinPanel", &ScrollView::restrictWithinPanel)
        .Field("springStrength", &ScrollView::springStrength);
}

// Null when nothing is set and there are no children; callers check for it.
Transform* ScrollView::Content() const {
    if (Transform* t = content.TryGet()) return t;
    const auto& children = GetGameObject()->Children();
    return children.empty() ? nullptr : children.front()->GetTransform();
}

// A mask of ones and zeros: multiplying by it removes movement on a locked axis.
Vec2 ScrollView::Axes() const {
    switch (movement) {
        case ScrollMovement::Horizontal: return {1, 0};
        case ScrollMovement::Vertical: return {0, 1};
        case ScrollMovement::Unrestricted: return {1, 1};
    }
    return {1, 1};
}

Rect ScrollView::ViewRect() const {
    const Panel* panel = GetGameObject()->GetComponent<Panel>();
    if (!panel) return {};
    // `clipOffset` is the centre of the clip area, so half the size is taken off to reach its
    // bottom left corner.
    return {panel->clipOffset.x - panel->clipSize.x * 0.5f, panel->clipOffset.y - panel->clipSize.y * 0.5f,
            panel->clipSize.x, panel->clipSize.y};
}

Rect ScrollView::ContentBounds() const {
    Transform* c = Content();
    if (!c) return {};
    // Every widget below the content, in the scroll view's own space.
    const Mat4 toSelf = glm::inverse(ToRootSpace(*GetGameObject()));
    Vec2 lo(1e30f), hi(-1e30f);
    for (const Widget* w : c->gameObject()->GetComponentsInChildren<Widget>()) {
        const Rect r = w->LocalRect();
        const Mat4 m = toSelf * ToRootSpace(*w->GetGameObject());
        for (const Vec2 corner : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y + r.height)}) {
            const Vec2 p(m * Vec4(corner, 0, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    if (lo.x > hi.x) return {};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Take a view from -150 to 150 and content 600 high. With its top at 100 the result is 50 up, to
// close the gap above; with its bottom at -100 it is 50 down, to close the gap below. Without a
// panel or any widgets there is nothing to measure against, and the offset is zero.
Vec2 ScrollView::ConstrainOffset() const {
    const Rect view = ViewRect();
    const Rect bounds = ContentBounds();
    if (view.width <= 0 || bounds.width <= 0) return {};
    Vec2 offset{};
    // Content smaller than the view keeps to its top (or left) edge; larger content may not leave a gap.
    if (bounds.width <= view.width || bounds.x > view.x)
        offset.x = view.x - bounds.x;
    else if (bounds.x + bounds.width < view.x + view.width)
        offset.x = view.x + view.width - (bounds.x + bounds.width);
    const float viewTop = view.y + view.height, boundsTop = bounds.y + bounds.height;
    if (bounds.height <= view.height || boundsTop < viewTop)
        offset.y = viewTop - boundsTop;
    else if (bounds.y > view.y)
        offset.y = view.y - bounds.y;
    return offset * Axes();
}

void ScrollView::MoveContent(Vec2 delta) {
    if (Transform* c = Content()) c->SetLocalPosition(c->GetLocalPosition() + Vec3(delta * Axes(), 0));
}

// Drops any glide, so that old speed does not return once the spring ends. A press or a wheel turn
// cancels the spring.
void ScrollView::SpringTo(Vec2 target, float strength) {
    springTarget = target;
    springTargetStrength = strength;
    springing = true;
    velocity = {};
}

void ScrollView::OnPointerPress(bool down) {
    pressed = down;
    if (down) {
        velocity = {};
        springing = false;
    }
}

void ScrollView::OnPointerDrag(Vec2 drag) {
    const UiRoot* root = FindRoot(*GetGameObject());
    Vec2 delta = drag / (root ? root->Scale() : 1.0f) * Axes();
    // Past the ends the content follows the finger at half speed, so the edge is felt.
    if (restrictWithinPanel && dragEffect == ScrollDragEffect::MomentumAndSpring) {
        const Vec2 over = ConstrainOffset();
        // Opposite signs mean that the drag leads further out of bounds. If the content should go
        // back up by 50, a drag of -8 moves it by -4, while a drag of 8 counts in full.
        if (over.x * delta.x < 0) delta.x *= 0.5f;
        if (over.y * delta.y < 0) delta.y *= 0.5f;
    }
    MoveContent(delta);
    if (dragEffect != ScrollDragEffect::None) {
        // The lower limit avoids a division by zero and keeps a very short frame from producing a
        // huge speed.
        const float dt = std::max(Time::UnscaledDeltaTime(), 1.0f / 120);
        // The release speed is a blend of recent drags, so a flick carries on and a stop does not.
        const Vec2 speed = delta / dt;
        // The default `momentumAmount` of 35 makes the last factor 1. A steady drag at 600 units a
        // second then gives 402 after the first event, about 535 after the second, and approaches
        // 600.
        velocity = velocity * 0.33f + speed * 0.67f * (momentumAmount / 35.0f);
    }
}

void ScrollView::OnPointerScroll(float notches) {
    springing = false;
    // One notch at factor 40 adds 400 units a second, which the damping of 9 turns into about 44
    // units of travel. Notches in quick succession add up.
    velocity += Vec2(0, -notches * scrollWheelFactor * 10) * Axes();
    // The mask has just cleared the vertical part, so a horizontal view takes the wheel along x
    // instead.
    if (movement == ScrollMovement::Horizontal) velocity += Vec2(notches * scrollWheelFactor * 10, 0);
}

void ScrollView::OnFrame() {
    const float dt = Time::UnscaledDeltaTime();
    Transform* c = Content();
    if (!c || dt <= 0) return;
    if (springing) {
        const Vec2 now(c->GetLocalPosition());
        const Vec2 next = ScrollPhysics::Spring(now, springTarget, springTargetStrength, dt);
        c->SetLocalPosition({next.x, next.y, c->GetLocalPosition().z});
        if (glm::length(next - springTarget) < 0.5f) {
            c->SetLocalPosition({springTarget.x, springTarget.y, c->GetLocalPosition().z});
            // Cleared before the event is raised, so a listener may call `SpringTo` again and have
            // it last.
            springing = false;
            onSpringFinished();
        }
        return;
    }
    // While held, the content moves only through drags, and the velocity they build up waits for
    // the release.
    if (pressed) return;
    // Exponential decay never quite reaches zero, so a speed of 1 or less is cut off.
    if (glm::length(velocity) > 1)
        MoveContent(ScrollPhysics::Dampen(velocity, 9, dt));
    else
        velocity = {};
    if (restrictWithinPanel && dragEffect == ScrollDragEffect::MomentumAndSpring) {
        const Vec2 offset = ConstrainOffset();
        if (glm::length(offset) > 0.01f) {
            // Out of bounds the glide stops and the spring takes over.
            velocity = {};
            const Vec2 now(c->GetLocalPosition());
            const Vec2 next = ScrollPhysics::Spring(now, now + offset, springStrength, dt);
            // Under half a unit the rest is covered in one step, so the pull back ends instead of
            // creeping. From 50 units out, strength 13 moves the content about 9.7 units in 1/60
            // s.
            const Vec2 step = glm::length(offset) < 0.5f ? offset : next - now;
            MoveContent(step);
        }
    }
}

}  // namespace engine
