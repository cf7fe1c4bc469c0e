#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/widgets/Widget.h"

/// Sets or reads one value of a UI element without knowing its widget class: the element by its index in
/// `gameObjects`, the kind of component and the kind of value, through a registry of small operators that
/// every mapper shares.
class AbsMapper : public engine::Script {
public:
    static void Reflect(engine::TypeBuilder<AbsMapper>& type) {
        type.Base<engine::Script>().Field("gameObjects", &AbsMapper::gameObjects);
    }

    template <class TObj, class TValue>
    class AbsValueOperator {
    public:
        virtual ~AbsValueOperator() = default;
        virtual void SetValue(TObj* obj, const TValue& value, const std::string& key) = 0;
        virtual TValue GetValue(TObj* obj, const std::string& key) = 0;
    };

    std::vector<engine::Ref<engine::GameObject>> gameObjects;

    template <class TObj>
    TObj* GetObj(int index) const {
        engine::GameObject* object = gameObjects.at(std::size_t(index)).TryGet();
        return object ? object->GetComponent<TObj>() : nullptr;
    }
    template <class TObj, class TValue>
    void SetValue(const TValue& value, int index, const std::string& key = {}) {
        if (auto op = GetValueOperator<TObj, TValue>()) op->SetValue(GetObj<TObj>(index), value, key);
    }
    template <class TObj, class TValue>
    TValue GetValue(int index, const std::string& key = {}) {
        auto op = GetValueOperator<TObj, TValue>();
        return op ? op->GetValue(GetObj<TObj>(index), key) : TValue{};
    }

    /// Registers an operator for the pair, replacing one registered before.
    template <class TObj, class TValue>
    static void SetValueOperator(const std::shared_ptr<AbsValueOperator<TObj, TValue>>& op) {
        auto& entries = Registry();
        std::erase_if(entries, [](const Entry& e) { return e.object == typeid(TObj) && e.value == typeid(TValue); });
        entries.push_back({typeid(TObj), typeid(TValue), op});
    }
    template <class TObj, class TValue>
    static std::shared_ptr<AbsValueOperator<TObj, TValue>> GetValueOperator() {
        for (const Entry& e : Registry()) {
            if (e.object == typeid(TObj) && e.value == typeid(TValue)) {
                return std::static_pointer_cast<AbsValueOperator<TObj, TValue>>(e.op);
            }
        }
        return nullptr;
    }

private:
    struct Entry {
        std::type_index object;
        std::type_index value;
        std::shared_ptr<void> op;
    };
    static std::vector<Entry>& Registry() {
        static std::vector<Entry> entries;
        return entries;
    }
};

/// The mapper over the widget toolkit: a widget's colour and enabled flag, a sprite's sprite path and a
/// label's text.
class WidgetMapper : public AbsMapper {
public:
    static void Reflect(engine::TypeBuilder<WidgetMapper>& type) { type.Base<AbsMapper>(); }
    /// Registers the four operators; the first mapper made does it.
    static void RegisterOperators();
    WidgetMapper() { RegisterOperators(); }
};

// A minimal view-model kit; the game's screens do not use it.

template <class T>
class ModelProperty {
public:
    std::function<void(const T&)> onValueChange;
    const T& Value() const { return _value; }
    /// Stores the value and reports it, even when it did not change.
    void SetValue(T value) {
        _value = std::move(value);
        if (onValueChange) onValueChange(_value);
    }

private:
    T _value{};
};

template <class TModel, class TView>
class AbsMVVMBinder {
public:
    virtual ~AbsMVVMBinder() = default;
    virtual void Bind(TModel& model, TView& view) = 0;
    virtual void Bind(TView& view, TModel& model) = 0;
};

template <class TInput, class TOutput>
class AbsMVVMCommand {
public:
    virtual ~AbsMVVMCommand() = default;
    virtual TOutput Execute(const TInput& input) = 0;
};

class AbsViewModel : public engine::Script {
public:
    /// Walks its own class's fields; no binding is made.
    void OnCreate() override;
};

class WidgetViewModel : public AbsViewModel {};
