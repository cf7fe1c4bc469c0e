#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/Errors.h"
#include "core/singletons/Singleton.h"
#include "engine/base/Value.h"

/// Maps an interface type, or an interface type and a key, to one instance. The typed operations box the
/// instance as a `std::shared_ptr<TInterface>`; a container keeps what it is given.
class IContainer {
public:
    virtual ~IContainer() = default;

    /// Stores the instance, or a new `TInstance` when none is given, under the key (or as the type's instance
    /// when the key is empty), replacing what was there.
    template <class TInterface, class TInstance>
    void Register(std::shared_ptr<TInstance> instance, const std::string& key = {}) {
        static_assert(std::is_base_of_v<TInterface, TInstance>);
        if (!instance) instance = std::make_shared<TInstance>();
        Store(typeid(TInterface), key, engine::Value(std::shared_ptr<TInterface>(std::move(instance))));
    }
    template <class TInterface>
    void Unregister(const std::string& key = {}) {
        Erase(typeid(TInterface), key);
    }
    /// The stored instance; a stored none gives none. A missing entry is a `std::out_of_range`, and one that is
    /// no `TInterface` an `InvalidCastError`.
    template <class TInterface>
    std::shared_ptr<TInterface> GetInstance(const std::string& key = {}) const {
        const engine::Value stored = Fetch(typeid(TInterface), key);
        if (!stored.Is<std::shared_ptr<TInterface>>()) throw InvalidCastError("the stored instance is of another type");
        return stored.As<std::shared_ptr<TInterface>>();
    }
    /// Stores the instance as it is, none included.
    template <class TInterface>
    void SetIntance(std::shared_ptr<TInterface> instance, const std::string& key = {}) {
        Store(typeid(TInterface), key, engine::Value(std::move(instance)));
    }

protected:
    virtual void Store(std::type_index type, const std::string& key, engine::Value instance) = 0;
    virtual void Erase(std::type_index type, const std::string& key) = 0;
    virtual engine::Value Fetch(std::type_index type, const std::string& key) const = 0;

    friend class ContainerGlobal;
};

/// A container of its own.
class ContainerDefault : public IContainer {
protected:
    void Store(std::type_index type, const std::string& key, engine::Value instance) override;
    void Erase(std::type_index type, const std::string& key) override;
    engine::Value Fetch(std::type_index type, const std::string& key) const override;

private:
    std::map<std::string, engine::Value>& GetKeyDict(std::type_index type) { return keyInstanceDict[type]; }

    std::map<std::type_index, engine::Value> instanceDict;
    std::map<std::type_index, std::map<std::string, engine::Value>> keyInstanceDict;
};

/// The process-wide container: forwards everything to the one set with `SetContainer`, and refuses every
/// operation before that.
class ContainerGlobal : public Singleton<ContainerGlobal>, public IContainer {
public:
    void SetContainer(std::shared_ptr<IContainer> value) { container = std::move(value); }

protected:
    void Store(std::type_index type, const std::string& key, engine::Value instance) override {
        Target().Store(type, key, std::move(instance));
    }
    void Erase(std::type_index type, const std::string& key) override { Target().Erase(type, key); }
    engine::Value Fetch(std::type_index type, const std::string& key) const override {
        return Target().Fetch(type, key);
    }

private:
    IContainer& Target() const {
        if (!container) throw InvalidOperationError("the global container has no container set");
        return *container;
    }

    std::shared_ptr<IContainer> container;
};
