#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "core/Logger.h"
#include "core/singletons/SingletonScript.h"
#include "core/types/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

class Commander;

/// A command: `Execute` does the work and, when it is done, calls `OnExecuteEnd`, which runs the next command
/// of a queue.
class AbsCommand {
public:
    virtual ~AbsCommand() = default;
    std::shared_ptr<AbsCommand> nextCommand;

    virtual void Execute(Commander& commander, const engine::Value& obj) = 0;
    virtual void OnExecuteEnd(Commander& commander, const engine::Value& obj);
};

/// Starts a routine on the commander and goes on with the queue at once, without waiting for it.
class CoroutineCommand : public AbsCommand {
public:
    explicit CoroutineCommand(engine::Routine enumerator) : enumerator(std::move(enumerator)) {}
    void Execute(Commander& commander, const engine::Value& obj) override;

private:
    engine::Routine enumerator;
};

/// A command that answers with a value.
template <class T>
class AbsResultCommand {
public:
    virtual ~AbsResultCommand() = default;
    virtual T Execute(Commander& commander, const engine::Value& obj) = 0;
};

/// A command that is a component, kept on a child object of the commander named after its class.
class AbsUpdateCommand : public engine::Script {
public:
    std::shared_ptr<AbsCommand> nextCommand;

    virtual void Execute(Commander& commander, const engine::Value& obj) = 0;
    void OnExecuteEnd(Commander& commander, const engine::Value& obj);

    static void Reflect(engine::TypeBuilder<AbsUpdateCommand>& type);
};

/// Runs commands at once, after a delay or as a queue; each runs inside a guard that logs its error.
class Commander : public SingletonScript<Commander> {
public:
    void Execute(const std::shared_ptr<AbsCommand>& command, const engine::Value& obj = {});
    /// Runs the command once `delay` seconds of game time have passed.
    void Execute(const std::shared_ptr<AbsCommand>& command, float delay);
    template <class T>
    T Execute(AbsResultCommand<T>& command, const engine::Value& obj = {}) {
        return command.Execute(*this, obj);
    }
    /// Runs the update command of the class `T`, made on first use on a child object named after it.
    template <class T>
    void Execute(const engine::Value& obj = {}) {
        if (AbsUpdateCommand* command = FindOrNewUpdateCommand<T>()) command->Execute(*this, obj);
    }
    /// Links the commands into a queue and runs its first.
    void ExecuteCommandQueue(const std::vector<std::shared_ptr<AbsCommand>>& commands, const engine::Value& obj = {});

    using engine::Component::GetGameObject;
    /// The child object named after `T`, made when missing.
    template <class T>
    engine::GameObject* GetGameObject() {
        return ChildNamed(SimpleTypeName<T>());
    }

    template <class T>
    AbsUpdateCommand* FindOrNewUpdateCommand() {
        engine::GameObject* child = ChildNamed(SimpleTypeName<T>());
        T* component = child->GetComponent<T>();
        if (!component) component = child->AddComponent<T>();
        return dynamic_cast<AbsUpdateCommand*>(component);
    }

    static void Reflect(engine::TypeBuilder<Commander>& type);

private:
    engine::GameObject* ChildNamed(const std::string& name);
    engine::Routine ExecuteC(std::shared_ptr<AbsCommand> command, engine::Value obj, float delay, bool delayed);
};
