#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/types/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/scene/Script.h"

template <class T>
struct RowType {
    using Type = T;
};
template <class T>
struct RowType<std::shared_ptr<T>> {
    using Type = T;
};

/// Row i of a list of T is named after T and the index, written with at least three digits.
template <class T>
std::string ListRowName(int index) {
    std::string digits = std::to_string(index);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return SimpleTypeName<typename RowType<T>::Type>() + digits;
}

/// A wrapping cursor over a list of items, for screens that page through them one at a time.
template <class T>
class IUISelector {
public:
    virtual ~IUISelector() = default;
    virtual T GetItem(int index) const = 0;
    virtual T Current() = 0;
    virtual T Next() = 0;
    virtual T Last() = 0;
    virtual T Goto(int index) = 0;
    virtual int GetCurrentIndex() const = 0;
    virtual void SetCurrentIndex(int value) = 0;
};

/// The cursor's arithmetic: past the end wraps to 0, before the start to the last item (-1 for none).
inline int WrapIndex(int value, int count) {
    if (value >= count) return 0;
    if (value < 0) return count - 1;
    return value;
}

/// Binds a list of items to rows of widgets under its object: one row per item, reusing the rows it made
/// before and copying the template row (the first, unless `NewViewIndex` says another) for new ones; rows
/// it does not need are switched off, never destroyed. A concrete adapter fills each row in `ResetView`.
template <class T>
class AbsListAdapter : public engine::Script, public IUISelector<T> {
public:
    std::vector<engine::Ref<engine::GameObject>> views;
    std::optional<std::vector<T>> items;
    int currentIndex = 0;

    /// The parent of the rows.
    virtual engine::Transform* GetRowParent() const { return Component::GetTransform(); }
    /// Fills the row `view` from item `index`.
    virtual void ResetView(int index, engine::GameObject& view) = 0;
    virtual int NewViewIndex() const { return 0; }

    const std::vector<engine::Ref<engine::GameObject>>& Views() const { return views; }
    void SetViews(std::vector<engine::Ref<engine::GameObject>> value) { views = std::move(value); }
    const std::optional<std::vector<T>>& Items() const { return items; }
    void SetItems(std::vector<T> value) { items = std::move(value); }

    T GetItem(int index) const override {
        if (!items || index < 0 || index >= int(items->size())) return T{};
        return (*items)[std::size_t(index)];
    }
    int GetItemCount() const { return items ? int(items->size()) : 0; }
    int GetViewCount() const { return int(views.size()); }

    virtual engine::GameObject* GetView(int index) const {
        return index >= 0 && index < GetViewCount() ? views[std::size_t(index)].TryGet() : nullptr;
    }

    void AddView(engine::GameObject& view) { AddView(GetViewCount(), view); }
    void AddView(int index, engine::GameObject& view) {
        for (const auto& v : views) {
            if (v.TryGet() == &view) return;
        }
        engine::Transform* t = view.GetTransform();
        t->SetParent(GetRowParent(), false);
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalEulerAngles({0, 0, 0});
        t->SetLocalScale({1, 1, 1});
        views.insert(views.begin() + std::clamp(index, 0, GetViewCount()), engine::Ref<engine::GameObject>(&view));
        view.SetName(ListRowName<T>(index));
    }

    /// A copy of the template row, or an empty object when there is no template.
    virtual engine::GameObject& NewView() {
        if (engine::GameObject* source = GetView(NewViewIndex()))
            return *engine::SceneRuntime::Get().Instantiate(*source);
        engine::GameObject& made = *engine::GameObject::Create("row");
        made.GetTransform()->SetLocalPosition({0, 0, 0});
        return made;
    }

    /// Row `index`, switched on, or a new row when `index` is the next one. Throws `std::out_of_range`
    /// for a negative index or one further on.
    virtual engine::GameObject& GetOrNewView(int index) {
        if (index < 0 || index > GetViewCount()) throw std::out_of_range("no row " + std::to_string(index));
        engine::GameObject* view = GetView(index);
        if (view) {
            view->SetActiveRecursively(true);
        } else {
            view = &NewView();
            AddView(index, *view);
        }
        view->SetName(ListRowName<T>(index));
        return *view;
    }

    void RemoveView(int index) {
        if (engine::GameObject* view = GetView(index)) view->SetActiveRecursively(false);
    }

    /// Fills a row per item and switches off the rest; a row that fails is logged and the others go on.
    virtual void Reset() {
        for (int i = 0; i < GetItemCount(); ++i) FillRow(i);
        for (int i = GetItemCount(); i < GetViewCount(); ++i) RemoveView(i);
    }

    /// The same work spread over frames: a row a frame, then the surplus rows from the last one down.
    virtual engine::Routine ResetC() {
        for (int i = 0; i < GetItemCount(); ++i) {
            FillRow(i);
            co_yield nullptr;
        }
        for (int i = GetViewCount() - 1; i >= GetItemCount(); --i) {
            RemoveView(i);
            co_yield nullptr;
        }
    }

    /// The component of type C at a path below a row; none when missing.
    template <class C>
    C* GetViewComponent(engine::GameObject& view, const std::string& path) const {
        engine::GameObject* child = path.empty() ? &view : view.FindChild(path);
        return child ? child->GetComponent<C>() : nullptr;
    }
    template <class C>
    C* GetChild(engine::GameObject& view, const std::string& path) const {
        return GetViewComponent<C>(view, path);
    }

    int GetCurrentIndex() const override { return currentIndex; }
    void SetCurrentIndex(int value) override { currentIndex = WrapIndex(value, GetItemCount()); }
    T Current() override { return GetItem(currentIndex); }
    T Next() override {
        SetCurrentIndex(currentIndex + 1);
        return Current();
    }
    T Last() override {
        SetCurrentIndex(currentIndex - 1);
        return Current();
    }
    T Goto(int index) override {
        SetCurrentIndex(index);
        return Current();
    }

private:
    void FillRow(int index) {
        try {
            ResetView(index, GetOrNewView(index));
        } catch (const std::exception& e) {
            Logger::E(std::string("a list row could not be filled: ") + e.what());
        }
    }
};

/// The cursor alone, without rows.
template <class T>
class AbsListSelector : public engine::Script, public IUISelector<T> {
public:
    std::vector<T> items;
    int currentIndex = 0;

    T GetItem(int index) const override {
        return index >= 0 && index < int(items.size()) ? items[std::size_t(index)] : T{};
    }
    int GetCurrentIndex() const override { return currentIndex; }
    void SetCurrentIndex(int value) override { currentIndex = WrapIndex(value, int(items.size())); }
    T Current() override { return GetItem(currentIndex); }
    T Next() override {
        SetCurrentIndex(currentIndex + 1);
        return Current();
    }
    T Last() override {
        SetCurrentIndex(currentIndex - 1);
        return Current();
    }
    T Goto(int index) override {
        SetCurrentIndex(index);
        return Current();
    }
};
