#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/scene/Reflection.h"

// The markers of attribute injection. A marker is a mark on a registered class, field or property, held as a
// shared pointer so that a lookup for a marker finds the kinds derived from it too. `InjectionBuilder` attaches
// them; `Injector` reads them.

class InjectTarget;

/// The base of every injection marker.
class InjectionAttribute {
public:
    virtual ~InjectionAttribute() = default;
};

/// Publishes a class's objects, or a member's value, optionally under a text key.
class ExportAttribute : public InjectionAttribute {
public:
    ExportAttribute() = default;
    explicit ExportAttribute(std::string key) : key(std::move(key)) {}

    virtual const std::string& Key() const { return key; }
    virtual void Key(std::string value) { key = std::move(value); }
    virtual bool HasKey() const { return !key.empty(); }

private:
    std::string key;
};

/// Treated as a plain export.
class ExportGoAttribute : public ExportAttribute {
public:
    using ExportAttribute::ExportAttribute;
};

/// Marks a service: a class whose one object the injector makes or fetches and exports on its first use. Derived
/// classes are services too.
class ExportPreAttribute : public ExportAttribute {
public:
    /// Makes a new object of the class, ready to export; none when it cannot make one of that class (a class that
    /// only inherits the marker is not described well enough to be made).
    using Factory = std::function<std::optional<InjectTarget>(const engine::TypeInfo& type)>;
    /// Reads the class's own static instance; none when the class keeps none or it is not set.
    using StaticAccessor = std::function<std::optional<InjectTarget>(const engine::TypeInfo& type)>;

    ExportPreAttribute() = default;
    ExportPreAttribute(Factory factory, StaticAccessor accessor)
        : factory(std::move(factory)), accessor(std::move(accessor)) {}

    /// Makes the service with the class's default constructor and exports it; a failure is logged.
    virtual void Load(const engine::TypeInfo& type) const;

    /// The class's static instance, exported when it is set; answers whether it was.
    bool CheckForStaticAccessor(const engine::TypeInfo& type) const;

    /// Services are loaded once a run; `IsLoading` stays set once loading began, which stops re-entry.
    static bool IsLoaded;
    static bool IsLoading;
    /// Exports every service that is neither exported yet nor kept in a static instance of its class.
    static void LoadServices();
    /// The registered classes that are services, in registration order.
    static std::vector<const engine::TypeInfo*> GetServiceTypes();

protected:
    Factory factory;
    StaticAccessor accessor;
};

/// A service that is a packaged resource, loaded by path.
class ExportPreResourceAttribute : public ExportPreAttribute {
public:
    /// Loads the resource at the path; none when it is missing.
    using ResourceLoader = std::function<std::optional<InjectTarget>(const std::string& path)>;

    ExportPreResourceAttribute(std::string path, ResourceLoader loader, StaticAccessor accessor = {})
        : ExportPreAttribute({}, std::move(accessor)), path(std::move(path)), loader(std::move(loader)) {}

    void Load(const engine::TypeInfo& type) const override;
    virtual const std::string& Path() const { return path; }
    virtual void Path(std::string value) { path = std::move(value); }

private:
    std::string path;
    ResourceLoader loader;
};

/// Receives an exported object: by key when the key is set, else by the member's type.
class ImportAttribute : public InjectionAttribute {
public:
    ImportAttribute() = default;
    explicit ImportAttribute(std::string key) : key(std::move(key)) {}

    virtual const std::string& Key() const { return key; }
    virtual void Key(std::string value) { key = std::move(value); }
    virtual bool HasKey() const { return !key.empty(); }

private:
    std::string key;
};

/// Treated as a plain import; the object's name is kept for the editor.
class ImportGoAttribute : public ImportAttribute {
public:
    ImportGoAttribute(std::string goName, std::string key = {})
        : ImportAttribute(std::move(key)), GoName(std::move(goName)) {}
    std::string GoName;
};

/// Treated as a plain import; the component's class is kept for the editor.
class ImportCompAttribute : public ImportGoAttribute {
public:
    ImportCompAttribute(std::string goName, std::string compType, std::string key = {})
        : ImportGoAttribute(std::move(goName), std::move(key)), compType(std::move(compType)) {}
    std::string compType;
};
