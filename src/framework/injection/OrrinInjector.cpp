/*
 * Turns the rows of four scene-file lists into calls on the shared injector. Exports happen in
 * `OnCreate` and imports in `OnStart`, so a row may import what another row or another scene
 * object exports. `OnDestroyed` walks the same lists in the opposite order, importers first and
 * then exporters. Rows without an object are skipped, and `inited` set to true turns off both
 * set-up steps.
 */
#include "framework/injection/OrrinInjector.h"

#include <memory>

#include "core/Errors.h"
#include "core/utils/GameObjectExtensions.h"
#include "framework/injection/Injector.h"

namespace {

/// The key an exporter entry publishes under: its own, else its object's name, kept in the entry.
template <class Entry>
std::shared_ptr<ExportAttribute> KeyOf(Entry& entry) {
    // Writing the name back fixes the key: a row with an empty `goName` on an object called "Door"
    // exports under "Door", and a later call gives "Door" again even if the object has been
    // renamed.
    if (entry.goName.empty()) entry.goName = entry.go->GetName();
    return std::make_shared<ExportAttribute>(entry.goName);
}

}  // namespace

void OrrinInjector::GoExporter::Reflect(engine::TypeBuilder<GoExporter>& type) {
    type.Field("goName", &GoExporter::goName).Field("go", &GoExporter::go);
}

void OrrinInjector::CompExporter::Reflect(engine::TypeBuilder<CompExporter>& type) {
    type.Field("goName", &CompExporter::goName)
        .Field("compType", &CompExporter::compType)
        .Field("go", &CompExporter::go);
}

void OrrinInjector::GoImporter::Reflect(engine::TypeBuilder<GoImporter>& type) {
    type.Field("goName", &GoImporter::goName).Field("go", &GoImporter::go);
}

void OrrinInjector::CompImporter::Reflect(engine::TypeBuilder<CompImporter>& type) {
    type.Field("goName", &CompImporter::goName)
        .Field("compType", &CompImporter::compType)
        .Field("compMemberType", &CompImporter::compMemberType)
        .Field("go", &CompImporter::go);
}

void OrrinInjector::Reflect(engine::TypeBuilder<OrrinInjector>& type) {
    type.Base<engine::Script>()
        .Field("inited", &OrrinInjector::inited)
        .Field("goExporters", &OrrinInjector::goExporters)
        .Field("compExporters", &OrrinInjector::compExporters)
        .Field("goImporters", &OrrinInjector::goImporters)
        .Field("compImporters", &OrrinInjector::compImporters);
}

// An import row needs all four parts. Unlike an exporter's, an empty `goName` is not filled from
// the object's name, so such a row is skipped without an error, at start and at teardown alike.
bool OrrinInjector::Complete(const CompImporter& entry) {
    return entry.go && !entry.goName.empty() && !entry.compType.empty() && !entry.compMemberType.empty();
}

void OrrinInjector::OnCreate() {
    if (inited) return;
    for (GoExporter& entry : goExporters) {
        if (entry.go) Injector::AddExporter(InjectTarget::Of(*entry.go), KeyOf(entry));
    }
    for (CompExporter& entry : compExporters) {
        if (!entry.go) continue;
        engine::Component& component = GameObjectExtensions::GetComponentOrNew(*entry.go, entry.compType);
        // The component is what gets published, but an empty key still falls back to the name of
        // its object.
        Injector::AddExporter(InjectTarget::Of(component), KeyOf(entry));
    }
}

void OrrinInjector::OnStart() {
    if (inited) return;
    for (const GoImporter& entry : goImporters) {
        if (!entry.go) continue;
        // A copy: a component that injection adds must not move the list under the loop.
        const auto components = entry.go->Components();
        for (const auto& component : components) Injector::Add(InjectTarget::Of(*component));
    }
    for (const CompImporter& entry : compImporters) {
        if (!Complete(entry)) continue;
        engine::Component& component = GameObjectExtensions::GetComponentOrNew(*entry.go, entry.compType);
        const engine::TypeInfo* type = engine::TypeRegistry::Get().OfObject(component);
        const std::optional<InjectMember> member =
            type ? InjectMember::Find(*type, entry.compMemberType) : std::nullopt;
        // An unknown class and an unknown member name both end here. The throw leaves the loop, so
        // rows before this one stay connected and rows after it are not reached.
        if (!member) {
            throw InvalidOperationError(entry.compType + " has no member \"" + entry.compMemberType +
                                        "\" to inject into");
        }
        Injector::AddImporter(InjectTarget::Of(component), *member, std::make_shared<ImportAttribute>(entry.goName));
    }
}

void OrrinInjector::OnDestroyed() {
    for (const GoImporter& entry : goImporters) {
        if (!entry.go) continue;
        for (const auto& component : entry.go->Components()) Injector::Remove(InjectTarget::Of(*component));
    }
    for (const CompImporter& entry : compImporters) {
        if (!Complete(entry)) continue;
        engine::Component& component = GameObjectExtensions::GetComponentOrNew(*entry.go, entry.compType);
        Injector::RemoveImporter(InjectTarget::Of(component));
    }
    for (const GoExporter& entry : goExporters) {
        // Passes the reference on without dereferencing it, since withdrawal only has to identify
        // the instance.
        if (entry.go.Raw()) Injector::RemoveExporter(InjectTarget::Of(engine::Ref<engine::Object>(entry.go)));
    }
    for (const CompExporter& entry : compExporters) {
        if (!entry.go) continue;
        // Looks the component up without adding one: if it is gone, there is nothing to withdraw.
        if (engine::Component* component = GameObjectExtensions::GetComponent(*entry.go, entry.compType)) {
            Injector::RemoveExporter(InjectTarget::Of(*component));
        }
    }
}
