/*
 * Keeps one list of exported objects and one of members that want them, and writes handles from
 * the first into the second. A new export updates the importers it fits, and a new importer is
 * filled from the exports already there, so either side may come first. `GetExporters` and
 * `GetImporters` hold the two matching rules, by key or by type. Lookups and changes go through
 * `State`, which starts the services and drops destroyed scene objects; `Reset` goes round it.
 */
#include "framework/injection/Injector.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/reflection/ClassHelper.h"

namespace {

struct Lists {
    std::vector<Injector::Exporter> exporters;
    std::vector<std::shared_ptr<Injector::Importer>> importers;
};

bool servicesStarted = false;

/// The injector's lists; the first use loads the services, which use the injector in turn. A destroyed scene
/// object can neither be handed out nor written to, so its entries are dropped as soon as it is gone.
Lists& Stored() {
    static Lists lists;
    return lists;
}

Lists& State() {
    Lists& lists = Stored();
    if (!servicesStarted) {
        // Set before the call because `LoadServices` comes back here through `GetFirst` and
        // `AddExporter`; those nested calls must work on the lists and not start the loading
        // again.
        servicesStarted = true;
        ExportPreAttribute::LoadServices();
    }
    // This runs on each call, so `State` can shift the elements of both vectors. Iterators and
    // element references taken before a call must not be used after it; `lists` itself is static
    // and stays valid.
    std::erase_if(lists.exporters, [](const Injector::Exporter& e) { return e.instance.IsGone(); });
    std::erase_if(lists.importers, [](const auto& importer) { return importer->instance.IsGone(); });
    return lists;
}

/// The marked fields of the class, then its marked properties, each in the order described.
template <class M>
std::vector<const engine::FieldInfo*> Marked(const engine::TypeInfo& type) {
    std::vector<const engine::FieldInfo*> members;
    for (const bool properties : {false, true}) {
        for (const engine::FieldInfo* field : type.Fields()) {
            if (field->isProperty == properties && ReflectionExtensions::HasAttribute<M>(*field)) {
                members.push_back(field);
            }
        }
    }
    return members;
}

/// A shared copy of the member's marker, which the registry keeps for the run.
template <class M>
std::shared_ptr<const M> MarkerOf(const engine::FieldInfo& field) {
    for (const engine::Value& mark : field.marks) {
        if (mark.Is<std::shared_ptr<M>>()) return mark.As<std::shared_ptr<M>>();
        if (const M* exact = mark.Get<M>()) return std::make_shared<M>(*exact);
    }
    return nullptr;
}

// The walk starts at the class itself, so its own marker beats an inherited one. Asking for
// `ExportAttribute` finds service markers too, which lets a service's object through
// `AddExporter`.
template <class M>
std::shared_ptr<const M> MarkerOf(const engine::TypeInfo& type) {
    for (const engine::TypeInfo* t = &type; t; t = t->Base()) {
        for (const engine::Value& mark : t->Marks()) {
            if (mark.Is<std::shared_ptr<M>>()) return mark.As<std::shared_ptr<M>>();
        }
    }
    return nullptr;
}

/// A container is exported element by element, never whole.
bool RefusedAsExport(const InjectTarget& instance) {
    if (!instance.IsSequence()) return false;
    Logger::E("Generics and Arrays are not valid exports. Export individually or a container.");
    return true;
}

// An empty key matches nothing, not even another empty one: `KeyIs("", "")` is false, so a keyless
// export is not found by key.
bool KeyIs(const std::string& key, const std::string& wanted) {
    return !key.empty() && key == wanted;
}

/// The export that a member's value stands for; none when it holds nothing or cannot be exported.
std::optional<InjectTarget> MemberExport(const InjectTarget& instance, const engine::FieldInfo& field) {
    const InjectedMemberType* type = InjectedMemberType::Find(field.type);
    if (!type) {
        Logger::E(instance.TypeName() + "." + field.name + " cannot be exported: its type is not described");
        return std::nullopt;
    }
    if (type->GetKind() != InjectedMemberType::Kind::Single) {
        Logger::E("Generics and Arrays are not valid exports. Export individually or a container.");
        return std::nullopt;
    }
    // The caller must have checked `Address()` first; an address also implies that `Type()` is
    // set.
    return type->ToTarget(instance.Type()->GetValue(instance.Address(), field));
}

}  // namespace

std::optional<InjectMember> InjectMember::Find(const engine::TypeInfo& type, std::string_view name) {
    if (const engine::FieldInfo* field = type.FindField(name)) return InjectMember{field, nullptr};
    if (const engine::MethodInfo* method = type.FindMethod(name)) return InjectMember{nullptr, method};
    return std::nullopt;
}

std::string InjectMember::Name() const {
    return field ? field->name : method ? method->name : std::string();
}

const InjectedMemberType* InjectMember::Type() const {
    return field ? InjectedMemberType::Find(field->type) : nullptr;
}

void InjectMember::Set(const InjectTarget& instance, const engine::Value& value) const {
    void* address = instance.Address();
    if (!address) return;
    const engine::TypeInfo& type = *instance.Type();
    if (field) {
        ReflectionExtensions::SetMemberValue(type, *field, address, value);
    } else if (method) {
        // `address` is the start of the run-time class, but a method declared in a base works on
        // that base's part of the object, so the pointer is cast first.
        ReflectionExtensions::SetMemberValue(*method, type.CastTo(address, *method->declaringType), value);
    }
}

// A field whose type was never described keeps its value. A method without parameters is called
// with an empty value, and one whose first parameter is described gets that type's `None()`. A
// method with an undescribed parameter is not called, since no fitting value is known.
void Injector::MemberInfoImporter::Clear() {
    if (memberType) {
        member.Set(instance, memberType->None());
    } else if (member.method) {
        // A method is told "none" in the type it takes, when that type is known.
        const InjectedMemberType* parameter =
            member.method->parameters.empty() ? nullptr : InjectedMemberType::Find(member.method->parameters[0]);
        if (member.method->parameters.empty() || parameter)
            member.Set(instance, parameter ? parameter->None() : engine::Value());
    }
}

void Injector::MemberInfoImporter::Update(const InjectTarget& export_) {
    member.Set(instance, export_.Handle());
}

// Exports go in before imports, so an object can import what it publishes itself. A target without
// an address (gone, unregistered or a plain value) is ignored.
void Injector::Add(const InjectTarget& instance) {
    if (!instance.Address()) return;
    const engine::TypeInfo& type = *instance.Type();
    for (const engine::FieldInfo* field : Marked<ExportAttribute>(type)) {
        if (const auto value = MemberExport(instance, *field)) AddExporter(*value, MarkerOf<ExportAttribute>(*field));
    }
    AddExporter(instance);
    for (const engine::FieldInfo* field : Marked<ImportAttribute>(type)) {
        AddImporter(instance, InjectMember{field, nullptr}, MarkerOf<ImportAttribute>(*field));
    }
}

// The object's importers go last, so its own members are still cleared while its exports are
// withdrawn. Member exports are identified by the values the members hold at the time of this
// call.
void Injector::Remove(const InjectTarget& instance) {
    if (instance.Address()) {
        const engine::TypeInfo& type = *instance.Type();
        for (const engine::FieldInfo* field : Marked<ExportAttribute>(type)) {
            if (const auto value = MemberExport(instance, *field)) RemoveExporter(*value);
        }
        RemoveExporter(instance);
        if (!Marked<ImportAttribute>(type).empty()) RemoveImporter(instance);
        return;
    }
    // A destroyed object's members cannot be read, but what it published as itself still goes.
    RemoveExporter(instance);
}

void Injector::AddExporter(const InjectTarget& instance) {
    if (RefusedAsExport(instance)) return;
    State();
    const engine::TypeInfo* type = instance.Type();
    const auto attribute = type ? MarkerOf<ExportAttribute>(*type) : nullptr;
    if (!attribute) return;
    AddExporter(instance, attribute);
}

void Injector::AddExporter(const InjectTarget& instance, std::shared_ptr<const ExportAttribute> attribute) {
    if (RefusedAsExport(instance)) return;
    Lists& lists = State();
    const bool again = std::any_of(lists.exporters.begin(), lists.exporters.end(),
                                   [&](const Exporter& e) { return e.instance.Is(instance); });
    // A repeat is logged but still gets an entry of its own; `RemoveExporter` erases all entries
    // of the object together.
    if (again) Logger::D("Export is being added multiple times ! " + instance.TypeName());
    lists.exporters.push_back({instance, std::move(attribute)});
    // A copy, because `GetImporters` calls `State`, which may erase entries, and a setter run by
    // `Update` may add some. A reference into the vector could dangle.
    const Exporter added = lists.exporters.back();
    for (const auto& importer : GetImporters(added)) {
        if (importer->instance.IsAlive()) importer->Update(instance);
    }
}

void Injector::RemoveExporter(const InjectTarget& instance) {
    Lists& lists = State();
    std::vector<Exporter> removed;
    // The entries leave the list before the importers are told, so a setter that searches again no
    // longer finds them. The copies in `removed` keep the key and target needed to find those
    // importers.
    std::erase_if(lists.exporters, [&](const Exporter& e) {
        if (!e.instance.Is(instance)) return false;
        removed.push_back(e);
        return true;
    });
    for (const Exporter& export_ : removed) {
        for (const auto& importer : GetImporters(export_)) {
            if (importer->instance.IsAlive()) importer->Clear();
        }
    }
}

void Injector::AddImporter(const InjectTarget& instance) {
    if (!instance.Address()) return;
    for (const engine::FieldInfo* field : Marked<ImportAttribute>(*instance.Type())) {
        AddImporter(instance, InjectMember{field, nullptr}, MarkerOf<ImportAttribute>(*field));
    }
}

// For a single object the earliest fitting export is written at once, and later ones overwrite it
// through `Update`: with A and B exported already the member receives A, and a fitting C exported
// afterwards replaces it. When nothing fits, the member is left alone and the importer waits.
void Injector::AddImporter(const InjectTarget& instance, const InjectMember& member,
                           std::shared_ptr<const ImportAttribute> import) {
    Lists& lists = State();
    const std::string key = import ? import->Key() : std::string();
    const InjectedMemberType* memberType = member.Type();
    if (memberType && memberType->GetKind() == InjectedMemberType::Kind::Unsupported) {
        Logger::E("Injecting into non-Array / non-IEnumerable not supported.");
        return;
    }
    // An array is filled once from the exports present now and no importer is stored, so later
    // exports do not change it. No matches give an empty array. A key can select an export of
    // another type, and `MakeArray` throws when that cannot be converted.
    if (memberType && memberType->GetKind() == InjectedMemberType::Kind::Array) {
        std::vector<engine::Value> elements;
        for (const Exporter& found : GetExporters(memberType->Match(), key))
            elements.push_back(found.instance.Handle());
        member.Set(instance, memberType->MakeArray(elements));
        return;
    }
    // A member whose type is unknown can only be matched by key.
    const std::vector<Exporter> found = memberType || !key.empty()
                                            ? GetExporters(memberType ? memberType->Match() : InjectType(), key)
                                            : std::vector<Exporter>{};
    if (!found.empty()) member.Set(instance, found.front().instance.Handle());
    auto importer = std::make_shared<MemberInfoImporter>();
    importer->instance = instance;
    importer->memberType = memberType;
    importer->import = std::move(import);
    importer->member = member;
    lists.importers.push_back(std::move(importer));
}

void Injector::RemoveImporter(const InjectTarget& instance) {
    std::erase_if(State().importers, [&](const auto& importer) { return importer->instance.Is(instance); });
}

bool Injector::HasExporter(const InjectType& type) {
    const auto& exporters = State().exporters;
    return std::any_of(exporters.begin(), exporters.end(), [&](const Exporter& e) { return type.Accepts(e.instance); });
}

bool Injector::HasExporter(const std::string& key) {
    const auto& exporters = State().exporters;
    return std::any_of(exporters.begin(), exporters.end(), [&](const Exporter& e) { return KeyIs(e.Key(), key); });
}

// When several exports fit, the earliest added wins and the rest are only logged. Keyed exports
// count here too.
engine::Value Injector::GetFirst(const InjectType& type) {
    const std::vector<Exporter> found = GetExporters(type, {});
    if (found.size() > 1) Logger::D("Multiple exports of type : " + type.Name());
    return found.empty() ? engine::Value() : found.front().instance.Handle();
}

engine::Value Injector::GetFirst(const std::string& key) {
    // `GetExporters` would take an empty key as a search by type, and the `InjectType` passed
    // below describes none.
    if (key.empty()) return {};
    const std::vector<Exporter> found = GetExporters(InjectType(), key);
    if (found.size() > 1) Logger::D("Multiple exports of key : " + key);
    return found.empty() ? engine::Value() : found.front().instance.Handle();
}

std::vector<engine::Value> Injector::GetAll(const InjectType& type) {
    std::vector<engine::Value> all;
    for (const Exporter& e : GetExporters(type, {})) all.push_back(e.instance.Handle());
    return all;
}

std::vector<engine::Value> Injector::GetAll(const std::string& key) {
    std::vector<engine::Value> all;
    if (key.empty()) return all;
    for (const Exporter& e : GetExporters(InjectType(), key)) all.push_back(e.instance.Handle());
    return all;
}

// A key replaces the type test rather than narrowing it, so the result may mix types. Matches come
// in the order they were added.
std::vector<Injector::Exporter> Injector::GetExporters(const InjectType& memberType, const std::string& key) {
    std::vector<Exporter> found;
    for (const Exporter& e : State().exporters) {
        if (key.empty() ? memberType.Accepts(e.instance) : KeyIs(e.Key(), key)) found.push_back(e);
    }
    return found;
}

// A keyed export reaches importers with the same key, whatever their type. A keyless one goes by
// type, which an importer bound to a method cannot match because it has no `memberType`. The
// returned shared pointers keep importers alive if a setter removes them while the caller is still
// looping.
std::vector<std::shared_ptr<Injector::Importer>> Injector::GetImporters(const Exporter& export_) {
    std::vector<std::shared_ptr<Importer>> found;
    for (const auto& importer : State().importers) {
        const bool fits = export_.HasKey()
                              ? KeyIs(importer->Key(), export_.Key())
                              : importer->memberType && importer->memberType->Match().Accepts(export_.instance);
        if (fits) found.push_back(importer);
    }
    return found;
}

// This is the live list, not a copy; later injector calls can change it under a loop.
const std::vector<Injector::Exporter>& Injector::Exporters() {
    return State().exporters;
}

const std::vector<std::shared_ptr<Injector::Importer>>& Injector::Importers() {
    return State().importers;
}

// `State` would load the services only to have them cleared, hence `Stored`. The three flags must
// be reset together: with `IsLoaded` or `IsLoading` still set, the next `LoadServices` would
// return at once. Importers are dropped without `Clear`, so members keep what they were given.
void Injector::Reset() {
    Lists& lists = Stored();
    lists.exporters.clear();
    lists.importers.clear();
    servicesStarted = false;
    ExportPreAttribute::IsLoaded = false;
    ExportPreAttribute::IsLoading = false;
}
