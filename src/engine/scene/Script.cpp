/*
 * Passes a script's routine calls on to the running `SceneRuntime`, with the script itself as the
 * owner. Starting goes through `Get`, so it needs a runtime; stopping goes through `TryGet` and
 * does nothing when there is none.
 */
#include "engine/scene/Script.h"

#include "engine/base/Log.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {

Routine Script::StartRoutine(Routine routine, std::string name) {
    return SceneRuntime::Get().StartRoutine(*this, std::move(routine), std::move(name));
}

Routine Script::StartRoutine(std::string_view methodName) {
    const TypeInfo* type = TypeRegistry::Get().OfObject(*this);
    const MethodInfo* method = type ? type->FindMethod(methodName, {}) : nullptr;
    if (!method) {
        LogError("no routine " + std::string(methodName) + " on " + GetName());
        return {};
    }
    // The method may be declared on a base type, so the pointer is cast to that type before the
    // call.
    Value made = method->invoke(type->CastTo(this, *method->declaringType), {});
    const Routine* routine = made.Get<Routine>();
    if (!routine) {
        LogError(std::string(methodName) + " on " + GetName() + " makes no routine");
        return {};
    }
    // Named after the method, so `StopRoutine` with the same name reaches it.
    return StartRoutine(*routine, std::string(methodName));
}

void Script::StopRoutine(std::string_view name) {
    if (SceneRuntime* runtime = SceneRuntime::TryGet()) runtime->StopRoutines(*this, name);
}

void Script::StopRoutine(const Routine& routine) {
    if (SceneRuntime* runtime = SceneRuntime::TryGet()) runtime->StopRoutine(*this, routine);
}

void Script::StopAllRoutines() {
    if (SceneRuntime* runtime = SceneRuntime::TryGet()) runtime->StopAllRoutines(*this);
}

}  // namespace engine
