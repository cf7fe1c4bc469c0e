#include "engine/widgets/Widget.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/widgets/UiRoot.h"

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
    float alpha = color.a;
    for (const GameObject* o = GetGameObject()->GetParent(); o; o = o->GetParent()) {
        if (o->GetComponent<UiRoot>()) break;
        if (const Widget* w = o->GetComponent<Widget>()) alpha *= w->color.a;
        if (const Panel* p = o->GetComponent<Panel>()) alpha *= p->alpha;
    }
    if (const Panel* own = GetGameObject()->GetComponent<Panel>()) alpha *= own->alpha;
    return alpha;
}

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

float Panel::FinalAlpha() const {
    float result = alpha;
    for (const GameObject* o = GetGameObject()->GetParent(); o; o = o->GetParent()) {
        if (const Panel* p = o->GetComponent<Panel>()) result *= p->alpha;
    }
    return result;
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

Rect Panel::ClipRectInRoot() const {
    Rect result{-1e5f, -1e5f, 2e5f, 2e5f};
    for (const GameObject* o = GetGameObject(); o; o = o->GetParent()) {
        const Panel* p = o->GetComponent<Panel>();
        if (!p || !p->Clips()) continue;
        const Mat4 m = ToRootSpace(*o);
        const Vec2 half = p->clipSize * 0.5f;
        const Vec4 a = m * Vec4(p->clipOffset - half, 0, 1);
        const Vec4 b = m * Vec4(p->clipOffset + half, 0, 1);
        result = Intersect(result, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)});
    }
    return result;
}

UiRoot* FindRoot(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        if (UiRoot* root = o->GetComponent<UiRoot>()) return root;
    }
    return nullptr;
}

Mat4 ToRootSpace(const GameObject& object) {
    // Built from local transforms up to the root, so the root's own place in the world does not matter.
    Mat4 m(1);
    for (const GameObject* o = &object; o && !o->GetComponent<UiRoot>(); o = o->GetParent()) {
        const Transform* t = o->GetTransform();
        Mat4 local = glm::translate(Mat4(1), t->GetLocalPosition()) * glm::mat4_cast(t->GetLocalRotation()) *
                     glm::scale(Mat4(1), t->GetLocalScale());
        m = local * m;
    }
    return m;
}

}  // namespace engine
