/*
 * Wraps a scene object, a reference or a plain value in one kind of target, so that type, liveness
 * and identity are asked the same way for each. Type filters then match against it, and a
 * process-wide table holds one member description per type.
 */
#include "framework/injection/InjectTarget.h"

#include <map>

#include "framework/injection/InjectedMemberType.h"

InjectTarget InjectTarget::Of(engine::Object& object) {
    InjectTarget target;
    target.handle = engine::Value(engine::Ref<engine::Object>(&object));
    target.sceneObject = engine::Ref<engine::Object>(&object);
    // Scene objects are told apart by their engine part, which needs no live object to find.
    target.identity = static_cast<const engine::Object*>(&object);
    target.runtimeType = typeid(object);
    target.type = engine::TypeRegistry::Get().Find(target.runtimeType);
    return target;
}

InjectTarget InjectTarget::Of(const engine::Ref<engine::Object>& object) {
    if (engine::Object* alive = object.TryGet()) return Of(*alive);
    // A dead object gets no type, so `Address` gives null, but its identity is still set for `Is`.
    InjectTarget target;
    target.handle = engine::Value(object);
    target.sceneObject = object;
    target.identity = object.Raw();
    return target;
}

InjectTarget InjectTarget::OfValue(engine::Value value) {
    InjectTarget target;
    // Read before the move below takes the value.
    target.runtimeType = value.Type();
    target.type = engine::TypeRegistry::Get().Find(target.runtimeType);
    target.handle = std::move(value);
    return target;
}

std::string InjectTarget::TypeName() const {
    return type ? type->Name() : std::string(runtimeType.name());
}

bool InjectTarget::IsAlive() const {
    // The handle of a destroyed scene object still holds its reference, so the emptiness test is
    // only for plain values.
    if (sceneObject.Raw()) return sceneObject.IsAlive();
    return !handle.IsEmpty();
}

void* InjectTarget::Address() const {
    if (!type) return nullptr;
    // Casting to `void*` gives the start of the most derived object, which may differ from the
    // address of its `Object` part.
    if (sceneObject.Raw()) return sceneObject.IsAlive() ? dynamic_cast<void*>(sceneObject.Get()) : nullptr;
    return plain.get();
}

bool InjectTarget::Is(const InjectTarget& other) const {
    // A scene object never equals a plain value, whose identity is null.
    if (identity || other.identity) return identity == other.identity;
    return handle == other.handle;
}

InjectType InjectType::Of(const engine::TypeInfo& info) {
    InjectType type;
    type.name = info.Name();
    type.info = &info;
    return type;
}

bool InjectType::Accepts(const InjectTarget& target) const {
    // With a registered type the predicate is not asked, and an unregistered target is refused.
    if (info) return target.Type() && target.Type()->IsA(*info);
    return accepts && accepts(target.Handle());
}

namespace {

std::map<std::type_index, InjectedMemberType>& MemberTypes() {
    static std::map<std::type_index, InjectedMemberType> types;
    return types;
}

}  // namespace

const InjectedMemberType* InjectedMemberType::Find(std::type_index type) {
    const auto found = MemberTypes().find(type);
    return found == MemberTypes().end() ? nullptr : &found->second;
}

const InjectedMemberType& InjectedMemberType::Add(std::type_index type, const InjectedMemberType& description) {
    // A std::map keeps its entries in place, so the descriptions handed out stay valid.
    return MemberTypes().try_emplace(type, description).first->second;
}
