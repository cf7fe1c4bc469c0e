/*
 * Positions an object, or sizes its widget, as a share of a reference rectangle plus a fixed
 * number of units. Both layouts take that rectangle from the same helper, in the root's space, and
 * work the result out afresh on each call. Anchoring then converts its point into the parent's
 * space, while stretching writes the size straight to the widget. With `runOnlyOnce` set, either
 * disables itself after it has been applied.
 */
#include "engine/widgets/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace engine {

// A container that is unset or no longer resolves falls back to the screen.
Rect ContainerRect(const Ref<Widget>& container, const UiRoot& root) {
    if (const Widget* widget = container.TryGet()) return widget->RootRect();
    return root.ScreenRect();
}

void Anchor::Reflect(TypeBuilder<Anchor>& type) {
    type.Base<Script>()
        .Field("container", &Anchor::container)
        .Field("relativeOffset", &Anchor::relativeOffset)
        .Field("pixelOffset", &Anchor::pixelOffset)
        .Field("runOnlyOnce", &Anchor::runOnlyOnce);
}

void Anchor::ApplyLayout(UiRoot& root) {
    const Rect area = ContainerRect(container, root);
    // In an area of (-640, -360, 1280, 720), a relative offset of (1, 1) and a pixel offset of
    // (-10, -10) give (630, 350), just inside the top right corner.
    const Vec2 target = Vec2(area.x, area.y) + relativeOffset * Vec2(area.width, area.height) + pixelOffset;
    // From the root's space into the parent's, which may itself have moved.
    Transform* transform = GetTransform();
    const GameObject* parent = GetGameObject()->GetParent();
    // Directly below the root, or without a parent, the target is already in the right space, so
    // the identity serves.
    const Mat4 parentToRoot = parent && !parent->GetComponent<UiRoot>() ? ToRootSpace(*parent) : Mat4(1);
    const Vec4 local = glm::inverse(parentToRoot) * Vec4(target, 0, 1);
    transform->SetLocalPosition({local.x, local.y, transform->GetLocalPosition().z});
    if (runOnlyOnce) SetEnabled(false);
}

void Stretch::Reflect(TypeBuilder<Stretch>& type) {
    type.Base<Script>()
        .Field("container", &Stretch::container)
        .Field("style", &Stretch::style)
        .Field("relativeSize", &Stretch::relativeSize)
        .Field("pixelOffset", &Stretch::pixelOffset)
        .Field("runOnlyOnce", &Stretch::runOnlyOnce);
}

void Stretch::ApplyLayout(UiRoot& root) {
    Widget* widget = GetGameObject()->GetComponent<Widget>();
    // Leaves before the `runOnlyOnce` step, so a stretch that had nothing to size stays enabled
    // and can still act later.
    if (!widget || style == StretchStyle::None) return;
    const Rect area = ContainerRect(container, root);
    const Vec2 size = relativeSize * Vec2(area.width, area.height) + pixelOffset;
    switch (style) {
        case StretchStyle::Horizontal: widget->width = size.x; break;
        case StretchStyle::Vertical: widget->height = size.y; break;
        case StretchStyle::Both: widget->SetSize(size); break;
        case StretchStyle::BasedOnHeight:
            // Both sides come from the area's height: at 720 high, a relative size of (0.5, 1)
            // gives 360 by 720 however wide the area is.
            widget->SetSize({relativeSize.x * area.height + pixelOffset.x, size.y});
            break;
        case StretchStyle::None: break;
    }
    if (runOnlyOnce) SetEnabled(false);
}

}  // namespace engine
