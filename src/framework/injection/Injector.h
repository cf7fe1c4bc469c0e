#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Reflection.h"
#include "framework/injection/InjectTarget.h"
#include "framework/injection/InjectedMemberType.h"
#include "framework/injection/InjectionAttributes.h"

/// A member that receives an export: a field or property, or a method that a scene injector names, which is
/// called with the export when it takes an argument and without it otherwise.
struct InjectMember {
    const engine::FieldInfo* field = nullptr;
    const engine::MethodInfo* method = nullptr;

    /// The first member of that name of the class: a field or property, else a method.
    static std::optional<InjectMember> Find(const engine::TypeInfo& type, std::string_view name);

    std::string Name() const;
    /// How the injector treats the member's type; none for a method, or a type that no member description made
    /// known (such a member matches keyed exports only).
    const InjectedMemberType* Type() const;
    void Set(const InjectTarget& instance, const engine::Value& value) const;
};

/// The process-wide injector: objects are exported (published, optionally under a key), and marked members of
/// other objects import them, by key or by type, now and whenever a fitting export comes or goes. The lists live
/// for the run; entries leave only when they are withdrawn. Main thread only.
class Injector {
    template <class T>
    struct HeldOf {
        using Type = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, std::shared_ptr<T>>;
    };
    /// How an object of class `T` is handed out: `Ref<T>` for a scene class, `std::shared_ptr<T>` for any other.
    template <class T>
    using Held = typename HeldOf<T>::Type;

public:
    /// One published object.
    struct Exporter {
        InjectTarget instance;
        /// The marker it was published under; none for none.
        std::shared_ptr<const ExportAttribute> attribute;

        const engine::TypeInfo* Type() const { return instance.Type(); }
        std::string Key() const { return attribute ? attribute->Key() : std::string(); }
        bool HasKey() const { return attribute && attribute->HasKey(); }
    };

    /// One member that waits for exports.
    class Importer {
    public:
        virtual ~Importer() = default;
        InjectTarget instance;
        /// The declared type of the member; none when the injector does not know it.
        const InjectedMemberType* memberType = nullptr;
        std::shared_ptr<const ImportAttribute> import;

        std::string Key() const { return import ? import->Key() : std::string(); }
        bool HasKey() const { return import && import->HasKey(); }
        virtual void Clear() {}
        virtual void Update(const InjectTarget&) {}
    };

    /// An importer that writes one member of its instance.
    class MemberInfoImporter : public Importer {
    public:
        InjectMember member;
        /// Sets the member to none.
        void Clear() override;
        /// Sets the member to the export.
        void Update(const InjectTarget& export_) override;
    };

    /// Kept for the editor's sake; nothing makes one.
    class GoImporter : public Importer {};

    /// Exports and imports everything the instance's class marks: the exported members' values, the instance
    /// itself under its class's marker, then the imported members.
    static void Add(const InjectTarget& instance);
    /// Withdraws what `Add` published and, when the class imports anything, drops the instance's importers.
    static void Remove(const InjectTarget& instance);

    /// Exports the instance under its class's marker; a class without one exports nothing.
    static void AddExporter(const InjectTarget& instance);
    static void AddExporter(const InjectTarget& instance, std::shared_ptr<const ExportAttribute> attribute);
    /// Withdraws every export of that very instance; the members that held it are set to none.
    static void RemoveExporter(const InjectTarget& instance);

    /// Imports every marked field, then every marked property, of the instance.
    static void AddImporter(const InjectTarget& instance);
    /// Fills one member now; a single member also keeps an importer, so that later exports reach it.
    static void AddImporter(const InjectTarget& instance, const InjectMember& member,
                            std::shared_ptr<const ImportAttribute> import);
    static void RemoveImporter(const InjectTarget& instance);

    static bool HasExporter(const InjectType& type);
    template <class T>
    static bool HasExporter() {
        return HasExporter(InjectType::Of<T>());
    }
    static bool HasExporter(const std::string& key);

    /// The first exported object of the type (as its handle), or none.
    static engine::Value GetFirst(const InjectType& type);
    template <class T>
    static Held<T> GetFirst() {
        const engine::Value found = GetFirst(InjectType::Of<T>());
        return found ? found.As<Held<T>>() : Held<T>();
    }
    /// The first object exported under the key, or none; an empty key finds nothing.
    static engine::Value GetFirst(const std::string& key);
    /// The same as a `T`; an object that is not one is a conversion error.
    template <class T>
    static Held<T> GetFirst(const std::string& key) {
        const engine::Value found = GetFirst(key);
        return found ? found.As<Held<T>>() : Held<T>();
    }
    static std::vector<engine::Value> GetAll(const InjectType& type);
    template <class T>
    static std::vector<Held<T>> GetAll() {
        return As<T>(GetAll(InjectType::Of<T>()));
    }
    static std::vector<engine::Value> GetAll(const std::string& key);
    template <class T>
    static std::vector<Held<T>> GetAll(const std::string& key) {
        return As<T>(GetAll(key));
    }

    /// With a key, every export under it, of any type; without one, every export of the type. In export order.
    static std::vector<Exporter> GetExporters(const InjectType& memberType, const std::string& key);
    /// The importers that an export concerns: with a key, those waiting for it; otherwise those whose member
    /// type fits, whatever their own key.
    static std::vector<std::shared_ptr<Importer>> GetImporters(const Exporter& export_);

    static const std::vector<Exporter>& Exporters();
    static const std::vector<std::shared_ptr<Importer>>& Importers();
    /// Forgets every export and import and lets the services load again; tests share one process.
    static void Reset();

private:
    template <class T>
    static std::vector<Held<T>> As(const std::vector<engine::Value>& handles) {
        std::vector<Held<T>> result;
        for (const engine::Value& handle : handles) result.push_back(handle.As<Held<T>>());
        return result;
    }

    static void ExportMembers(const InjectTarget& instance);
    static void WithdrawMembers(const InjectTarget& instance);
};
