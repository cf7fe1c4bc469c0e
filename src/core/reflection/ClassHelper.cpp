/*
 * Writes members of registered classes by name. SetProperty finds the class and passes the path to
 * SetNamed, which handles one name per call and recurses into copies of the held members. Errors
 * thrown on the way end up in SetProperty's log.
 */
#include "core/reflection/ClassHelper.h"

#include <span>

std::vector<const engine::FieldInfo*> ClassHelper::Members(const engine::TypeInfo& info, bool properties) {
    std::vector<const engine::FieldInfo*> members;
    for (const engine::FieldInfo* field : info.Fields()) {
        if (field->isProperty == properties) members.push_back(field);
    }
    return members;
}

std::unordered_map<std::type_index, ClassHelper::PathStep>& ClassHelper::PathSteps() {
    // Built on the first call, so AllowPathsInto also works during static initialization.
    static std::unordered_map<std::type_index, PathStep> steps;
    return steps;
}

void ClassHelper::SetNamed(const engine::TypeInfo& info, void* obj, const std::string& name,
                           const engine::Value& value) {
    const std::size_t dot = name.find('.');
    // "aim.pitch" gives the head "aim" and leaves "pitch" for the next call; without a dot the
    // head is the whole name.
    const std::string head = name.substr(0, dot);
    const engine::FieldInfo* field = info.FindField(head);
    if (!field) throw InvalidOperationError(info.Name() + " has no member " + head);
    if (dot == std::string::npos) {
        info.SetValue(obj, *field, value);
        return;
    }
    engine::Value held = info.GetValue(obj, *field);
    const auto step = PathSteps().find(held.Type());
    const engine::TypeInfo* heldInfo = engine::TypeRegistry::Get().Find(held.Type());
    if (step == PathSteps().end() || !heldInfo || !step->second(held))
        throw InvalidOperationError("a path cannot step into " + info.Name() + "." + head);
    Logger::D("name:" + heldInfo->Name());
    SetNamed(*heldInfo, step->second(held), name.substr(dot + 1), value);
    // The inner write changed only the copy, so it must be stored back. If that write throws, this
    // is skipped and the member keeps its old value.
    info.SetValue(obj, *field, held);
}

void ClassHelper::SetProperty(const std::string& typeName, void* obj, const std::string& propertyName,
                              const engine::Value& value) {
    try {
        Logger::D("name:" + typeName);
        const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(typeName);
        if (!info) throw InvalidOperationError("no class is registered as " + typeName);
        // The untyped pointer must be the start of an object of exactly this class, as nothing
        // here can check it.
        SetNamed(*info, obj, propertyName, value);
    } catch (const std::exception& error) {
        Logger::E(error);
    }
}

void ReflectionExtensions::SetMemberValue(const engine::MethodInfo& method, void* instance,
                                          const engine::Value& value) {
    if (method.parameters.empty()) {
        method.invoke(instance, {});
    } else {
        method.invoke(instance, std::span<const engine::Value>(&value, 1));
    }
}
