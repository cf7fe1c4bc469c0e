#include "core/reflection/ClassHelper.h"

#include <span>

std::vector<const engine::FieldInfo*> ClassHelper::Members(const engine::TypeInfo& info, bool properties) {
    std::vector<const engine::FieldInfo*> members;
    for (const engine::FieldInfo* field : info.Fields()) {
        if (field->isProperty == properties) members.push_back(field);
    }
    return members;
}

void ClassHelper::SetNamed(const engine::TypeInfo& info, void* obj, const std::string& name,
                           const engine::Value& value) {
    const engine::FieldInfo* field = info.FindField(name);
    if (!field) throw InvalidOperationError(info.Name() + " has no member " + name);
    info.SetValue(obj, *field, value);
}

void ClassHelper::SetProperty(const std::string& typeName, void* obj, const std::string& propertyName,
                              const engine::Value& value) {
    try {
        Logger::D("name:" + typeName);
        const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(typeName);
        if (!info) throw InvalidOperationError("no class is registered as " + typeName);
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
