#include "ui/states/WidgetState.h"

#include <algorithm>

#include "core/handler/AbsCustomCoroutine.h"
#include "core/types/TypeName.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/widgets/Tweener.h"
#include "ui/click/WidgetClick.h"

AbsWidgetState::~AbsWidgetState() = default;

void AbsWidgetState::Create() {
    go = engine::GameObject::Create(Key());
    Init();
}

std::string AbsWidgetState::Key() const {
    return SimpleTypeName(typeid(*this));
}

void AbsWidgetState::Active(bool active) {
    for (const auto& holder : widgetCompHolders) {
        if (engine::GameObject* object = holder->go.TryGet()) object->SetActiveRecursively(active);
    }
}

void AbsWidgetState::Destroy() {
    for (const auto& holder : widgetCompHolders) holder->Destroy();
    widgetCompHolders.clear();
    if (engine::GameObject* root = go.TryGet()) engine::SceneRuntime::Get().DestroyImmediate(root);
    go = nullptr;
}

std::shared_ptr<WidgetCompHolder> AbsWidgetState::GetCompHolder(const std::string& prefabName) const {
    for (const auto& holder : widgetCompHolders) {
        if (holder->prefabName == prefabName) return holder;
    }
    return nullptr;
}

template <class F>
void AbsWidgetState::ForEachClick(const WidgetCompHolder& holder, F&& f) {
    if (engine::GameObject* object = holder.go.TryGet()) {
        for (WidgetClick* click : object->GetComponentsInChildren<WidgetClick>()) f(*click);
    }
}

void AbsWidgetState::AddCompHolder(const std::shared_ptr<WidgetCompHolder>& compHolder) {
    if (!compHolder ||
        std::find(widgetCompHolders.begin(), widgetCompHolders.end(), compHolder) != widgetCompHolders.end()) {
        return;
    }
    widgetCompHolders.push_back(compHolder);
    if (engine::GameObject* object = compHolder->go.TryGet()) {
        object->GetTransform()->SetParent(go->GetTransform(), false);
        object->GetTransform()->SetLocalPosition({0, 0, 0});
    }
    auto self = std::static_pointer_cast<AbsWidgetState>(shared_from_this());
    ForEachClick(*compHolder, [&](WidgetClick& click) {
        click.onOriginClick.Add({self, &AbsWidgetState::OnClick});
        click.onDrag.Add({self, &AbsWidgetState::OnDrag});
        click.onPress.Add({self, &AbsWidgetState::OnPress});
        click.onHover.Add({self, &AbsWidgetState::OnHover});
    });
}

void AbsWidgetState::RemoveCompHolder(const std::shared_ptr<WidgetCompHolder>& compHolder) {
    const auto it = std::find(widgetCompHolders.begin(), widgetCompHolders.end(), compHolder);
    if (it == widgetCompHolders.end()) return;
    widgetCompHolders.erase(it);
    if (engine::GameObject* object = compHolder->go.TryGet()) object->GetTransform()->SetParent(nullptr, false);
    auto self = std::static_pointer_cast<AbsWidgetState>(shared_from_this());
    ForEachClick(*compHolder, [&](WidgetClick& click) {
        click.onOriginClick.Remove({self, &AbsWidgetState::OnClick});
        click.onDrag.Remove({self, &AbsWidgetState::OnDrag});
        click.onPress.Remove({self, &AbsWidgetState::OnPress});
        click.onHover.Remove({self, &AbsWidgetState::OnHover});
    });
}

void AbsWidgetTweenState::TweenerPlayForward(engine::Transform& t) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (auto* tween = child->gameObject()->GetComponent<engine::Tweener>();
            tween && tween->style == engine::TweenStyle::Once) {
            tween->PlayForward();
        }
        TweenerPlayForward(*child);
    }
}

void AbsWidgetTweenState::TweenerPlayReverse(engine::Transform& t, float& max) {
    for (int i = 0; i < t.ChildCount(); ++i) {
        engine::Transform* child = t.GetChild(i);
        if (auto* tween = child->gameObject()->GetComponent<engine::Tweener>();
            tween && tween->style == engine::TweenStyle::Once) {
            tween->PlayReverse();
            max = std::max(max, tween->delay + tween->duration);
        }
        TweenerPlayReverse(*child, max);
    }
}

engine::Routine AbsWidgetTweenState::InC(UIMessages messages) {
    Active(true);
    Reset(messages);
    if (engine::GameObject* root = go.TryGet()) TweenerPlayForward(*root->GetTransform());
    co_return;
}

engine::Routine AbsWidgetTweenState::OutC() {
    float max = 0;
    if (engine::GameObject* root = go.TryGet()) TweenerPlayReverse(*root->GetTransform(), max);
    if (max > 0) co_yield std::shared_ptr<AbsCustomCoroutine>(std::make_shared<WaitForRealSeconds>(max));
    Active(false);
}

engine::Routine AbsWidgetTweenState::PushInStep(std::shared_ptr<IUIState>, UIMessages messages) {
    return InC(std::move(messages));
}
engine::Routine AbsWidgetTweenState::PopInStep(std::shared_ptr<IUIState>, UIMessages messages) {
    return InC(std::move(messages));
}
engine::Routine AbsWidgetTweenState::PushOutStep(std::shared_ptr<IUIState>, UIMessages) {
    return OutC();
}
engine::Routine AbsWidgetTweenState::PopOutStep(std::shared_ptr<IUIState>, UIMessages) {
    return OutC();
}

bool AbsWidgetPanelState::Untouched(const std::shared_ptr<IUIState>& other) {
    return other && !dynamic_cast<AbsWidgetPanelState*>(other.get());
}

engine::Routine AbsWidgetPanelState::Nothing() {
    co_return;
}

engine::Routine AbsWidgetPanelState::PushInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return Untouched(state) ? Nothing() : InC(std::move(messages));
}
engine::Routine AbsWidgetPanelState::PopInStep(std::shared_ptr<IUIState> state, UIMessages messages) {
    return Untouched(state) ? Nothing() : InC(std::move(messages));
}
engine::Routine AbsWidgetPanelState::PushOutStep(std::shared_ptr<IUIState> state, UIMessages) {
    return Untouched(state) ? Nothing() : OutC();
}
engine::Routine AbsWidgetPanelState::PopOutStep(std::shared_ptr<IUIState> state, UIMessages) {
    return Untouched(state) ? Nothing() : OutC();
}
