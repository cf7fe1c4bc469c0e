/*
 * Runs commands inside routines of the commander and passes control along a queue through
 * `nextCommand`. `Execute` starts `ExecuteC`, which calls the command; the command's
 * `OnExecuteEnd` then calls the next one directly, with the same commander and whatever value it
 * was given.
 */
#include "core/commands/Commander.h"

#include "engine/scene/Transform.h"
#include "engine/scene/TypeBuilder.h"

void AbsCommand::OnExecuteEnd(Commander& commander, const engine::Value& obj) {
    if (nextCommand) nextCommand->Execute(commander, obj);
}

void CoroutineCommand::Execute(Commander& commander, const engine::Value& obj) {
    commander.StartRoutine(enumerator);
    OnExecuteEnd(commander, obj);
}

void AbsUpdateCommand::OnExecuteEnd(Commander& commander, const engine::Value& obj) {
    if (nextCommand) nextCommand->Execute(commander, obj);
}

void AbsUpdateCommand::Reflect(engine::TypeBuilder<AbsUpdateCommand>& type) {
    type.Base<engine::Script>();
}

void Commander::Execute(const std::shared_ptr<AbsCommand>& command, const engine::Value& obj) {
    StartRoutine(ExecuteC(command, obj, 0, false));
}

void Commander::Execute(const std::shared_ptr<AbsCommand>& command, float delay) {
    StartRoutine(ExecuteC(command, {}, delay, true));
}

engine::Routine Commander::ExecuteC(std::shared_ptr<AbsCommand> command, engine::Value obj, float delay, bool delayed) {
    // The flag is separate from the delay, so a requested delay of 0 still yields once before the
    // command runs.
    if (delayed) co_yield engine::WaitSeconds{delay};
    // Commands chained through `OnExecuteEnd` run nested in this call, so an exception from the
    // second also ends here and the third does not run.
    try {
        if (command) command->Execute(*this, obj);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
    co_yield nullptr;
}

void Commander::ExecuteCommandQueue(const std::vector<std::shared_ptr<AbsCommand>>& commands,
                                    const engine::Value& obj) {
    // For A, B, C this sets A to B and B to C, leaving C's own link untouched. Writing `i + 1 <
    // size` avoids the unsigned wrap of `size - 1` on an empty list.
    for (std::size_t i = 0; i + 1 < commands.size(); ++i) commands[i]->nextCommand = commands[i + 1];
    if (!commands.empty()) Execute(commands[0], obj);
}

engine::GameObject* Commander::ChildNamed(const std::string& name) {
    engine::GameObject* self = GetGameObject();
    for (const auto& child : self->Children()) {
        if (!child->IsDestroyed() && child->GetName() == name) return child.get();
    }
    engine::GameObject* child = engine::GameObject::Create(name).Get();
    child->GetTransform()->SetParent(self->GetTransform(), false);
    return child;
}

void Commander::Reflect(engine::TypeBuilder<Commander>& type) {
    type.Base<engine::Script>();
    ReflectSingleton(type);
}
