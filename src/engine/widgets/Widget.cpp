/*
 * Answers single questions about where a widget or panel stands under its interface root and how
 * faded it is. The alpha, matrix and clip walks come from UiWalk.h and run here with FreshUiParts,
 * which looks components up on every call. Nothing is remembered between calls, so a result
 * follows any change of hierarchy at once, at the price of a walk each time.
 */
#include "engine/widgets/Widget.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/widgets/UiRoot.h"
#include "engine/widgets/UiWalk.h"

namespace engine {

void Widget::Reflect(TypeBuilder<Widget>& type) {
    type.Base<Script>()
        .Field("width", &Widget::width)
        .Field("height", &Widget::height)
        .Field("pivot", &Widget::pivot)
        .Field("color", &Widget::color)
        .Field("depth", &Widget::depth);
}

float Widget::FinalAlpha() const {
    return FinalAlphaOf(*this, FreshUiParts{});
}

// Maps two opposite corners and sorts them, so a mirrored parent still gives a positive size: x
// from -50 to 50, flipped and moved by 10, runs from 60 to -40 and yields x -40, width 100.
Rect Widget::RootRect() const {
    const Mat4 m = ToRootSpace(*GetGameObject());
    const Rect local = LocalRect();
    const Vec4 a = m * Vec4(local.x, local.y, 0, 1);
    const Vec4 b = m * Vec4(local.x + local.width, local.y + local.height, 0, 1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void Panel::Reflect(TypeBuilder<Panel>& type) {
    type.Base<Script>()
        .Field("depth", &Panel::depth)
        .Field("alpha", &Panel::alpha)
        .Field("clipping", &Panel::clipping)
        .Field("clipOffset", &Panel::clipOffset)
        .Field("clipSize", &Panel::clipSize);
}

// Only panels count here, not the widgets between them.
float Panel::FinalAlpha() const {
    float result = alpha;
    for (const GameObject* o = GetGameObject()->GetParent(); o; o = o->GetParent()) {
        if (const Panel* p = o->GetComponent<Panel>()) result *= p->alpha;
    }
    return result;
}

Rect Panel::ClipRectInRoot() const {
    return ClipRectOf(*this, FreshUiParts{});
}

UiRoot* FindRoot(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        if (UiRoot* root = o->GetComponent<UiRoot>()) return root;
    }
    return nullptr;
}

Mat4 ToRootSpace(const GameObject& object) {
    return ToRootSpaceOf(object, FreshUiParts{});
}

}  // namespace engine
