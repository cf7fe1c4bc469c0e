#pragma once

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/Widget.h"

// The walks from a widget up its hierarchy that the interface makes: its alpha, its matrix to the root's space and
// its panel's clip region. Each is written once, over something that answers what the walk asks of an object (its
// first widget and panel, whether it holds a root), so that the building of a frame's batches can remember the
// answers while single questions look them up afresh.
namespace engine {

/// Answers a walk's questions about an object by looking at its components every time.
struct FreshUiParts {
    const Widget* WidgetOf(const GameObject& object) const { return object.GetComponent<Widget>(); }
    const Panel* PanelOf(const GameObject& object) const { return object.GetComponent<Panel>(); }
    bool IsRoot(const GameObject& object) const { return object.GetComponent<UiRoot>() != nullptr; }
};

/// `color.a` times the alpha of the widgets and panels above the widget, then of its own panel.
template <class Parts>
float FinalAlphaOf(const Widget& widget, const Parts& parts) {
    float alpha = widget.color.a;
    for (const GameObject* o = widget.GetGameObject()->GetParent(); o; o = o->GetParent()) {
        if (parts.IsRoot(*o)) break;
        if (const Widget* w = parts.WidgetOf(*o)) alpha *= w->color.a;
        if (const Panel* p = parts.PanelOf(*o)) alpha *= p->alpha;
    }
    if (const Panel* own = parts.PanelOf(*widget.GetGameObject())) alpha *= own->alpha;
    return alpha;
}

/// Built from local transforms up to the root, so the root's own place in the world does not matter.
template <class Parts>
Mat4 ToRootSpaceOf(const GameObject& object, const Parts& parts) {
    Mat4 m(1);
    for (const GameObject* o = &object; o && !parts.IsRoot(*o); o = o->GetParent()) {
        const Transform* t = o->GetTransform();
        Mat4 local = glm::translate(Mat4(1), t->GetLocalPosition()) * glm::mat4_cast(t->GetLocalRotation()) *
                     glm::scale(Mat4(1), t->GetLocalScale());
        m = local * m;
    }
    return m;
}

inline Rect IntersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

/// The region the panel shows in the root's space, cut by the clipping panels above it.
template <class Parts>
Rect ClipRectOf(const Panel& panel, const Parts& parts) {
    Rect result{-1e5f, -1e5f, 2e5f, 2e5f};
    for (const GameObject* o = panel.GetGameObject(); o; o = o->GetParent()) {
        const Panel* p = parts.PanelOf(*o);
        if (!p || !p->Clips()) continue;
        const Mat4 m = ToRootSpaceOf(*o, parts);
        const Vec2 half = p->clipSize * 0.5f;
        const Vec4 a = m * Vec4(p->clipOffset - half, 0, 1);
        const Vec4 b = m * Vec4(p->clipOffset + half, 0, 1);
        result =
            IntersectRects(result, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return result;
}

}  // namespace engine
