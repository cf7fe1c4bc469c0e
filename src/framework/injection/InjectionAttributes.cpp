/*
 * Brings the services, the registered classes that carry an `ExportPreAttribute`, into the
 * injector. `LoadServices` settles each class by the first of three answers: an export that is
 * already there, the class's own static instance, or an object obtained by the marker's `Load`.
 * What it obtains goes to `Injector::AddExporter`. The injector's first use starts the loading,
 * and the loading calls back into the injector while it runs.
 */
#include "framework/injection/InjectionAttributes.h"

#include "core/reflection/ClassHelper.h"
#include "engine/base/Log.h"
#include "framework/injection/Injector.h"

bool ExportPreAttribute::IsLoaded = false;
bool ExportPreAttribute::IsLoading = false;

namespace {

/// The nearest service marker of the class: its own, else its nearest base's.
const ExportPreAttribute* NearestMarker(const engine::TypeInfo& type) {
    for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
        for (const engine::Value& mark : t->Marks()) {
            if (const auto* marker = ReflectionExtensions::MarkAs<ExportPreAttribute>(mark)) return marker;
        }
    }
    return nullptr;
}

std::string ShouldHaveInstance(const engine::TypeInfo& type) {
    return "Service " + type.Name() + " should have a Singleton Instance Property";
}

}  // namespace

// A missing factory, an empty result and a `std::exception` from making or exporting the object
// all end in the catch, so a failed service is logged and `LoadServices` goes on to the next.
void ExportPreAttribute::Load(const engine::TypeInfo& type) const {
    engine::LogWarning(ShouldHaveInstance(type));
    try {
        std::optional<InjectTarget> made = factory ? factory(type) : std::nullopt;
        if (!made) throw InvalidOperationError(type.Name() + " cannot be made by its service marker");
        Injector::AddExporter(*made);
    } catch (const std::exception& error) {
        engine::LogError(error.what());
        engine::LogError("Failed to create instance of " + type.Name());
        engine::LogWarning(ShouldHaveInstance(type));
    }
}

bool ExportPreAttribute::CheckForStaticAccessor(const engine::TypeInfo& type) const {
    const std::optional<InjectTarget> instance = accessor ? accessor(type) : std::nullopt;
    if (!instance) return false;
    Injector::AddExporter(*instance);
    return true;
}

void ExportPreResourceAttribute::Load(const engine::TypeInfo&) const {
    const std::optional<InjectTarget> loaded = loader ? loader(path) : std::nullopt;
    if (!loaded) {
        engine::LogWarning("Resource " + path + " is not found");
        return;
    }
    // Exported only when the loaded object's own class carries an export marker.
    Injector::AddExporter(*loaded);
}

std::vector<const engine::TypeInfo*> ExportPreAttribute::GetServiceTypes() {
    std::vector<const engine::TypeInfo*> services;
    for (const engine::TypeInfo* type : engine::TypeRegistry::Get().All()) {
        if (ReflectionExtensions::HasAttribute<ExportPreAttribute>(*type)) services.push_back(type);
    }
    return services;
}

void ExportPreAttribute::LoadServices() {
    if (IsLoaded || IsLoading) return;
    IsLoading = true;
    for (const engine::TypeInfo* type : GetServiceTypes()) {
        const ExportPreAttribute* marker = NearestMarker(*type);
        // The lookup accepts derived classes too: if B derives from A and B is already exported, A
        // is skipped. The accessor check comes second because it exports the instance it finds.
        if (Injector::GetFirst(InjectType::Of(*type)) || marker->CheckForStaticAccessor(*type)) continue;
        marker->Load(*type);
    }
    IsLoaded = true;
}
