#pragma once

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Script.h"
#include "engine/scene/TypeBuilder.h"

/// Connects the objects of one scene through the injector, from lists set in the scene file: it publishes
/// objects and components under keys when it is created, lets the listed objects' components export and import
/// when it starts (so every injector of the scene has published by then), and withdraws it all when it goes.
/// A component named by class is the object's own, added when it has none.
class OrrinInjector : public engine::Script {
public:
    struct GoExporter {
        /// The export key; the object's name when empty, which is written back here.
        std::string goName;
        engine::Ref<engine::GameObject> go;
        bool operator==(const GoExporter&) const = default;
        static void Reflect(engine::TypeBuilder<GoExporter>& type);
    };
    struct CompExporter {
        std::string goName;
        std::string compType;
        engine::Ref<engine::GameObject> go;
        bool operator==(const CompExporter&) const = default;
        static void Reflect(engine::TypeBuilder<CompExporter>& type);
    };
    /// An object whose every component takes part in injection.
    struct GoImporter {
        std::string goName;  // Not used.
        engine::Ref<engine::GameObject> go;
        bool operator==(const GoImporter&) const = default;
        static void Reflect(engine::TypeBuilder<GoImporter>& type);
    };
    /// One member of one component that receives the first export under the key `goName`, of any type.
    struct CompImporter {
        std::string goName;
        std::string compType;
        std::string compMemberType;
        engine::Ref<engine::GameObject> go;
        bool operator==(const CompImporter&) const = default;
        static void Reflect(engine::TypeBuilder<CompImporter>& type);
    };

    /// Set in the scene file: publish and inject nothing.
    bool inited = false;
    std::vector<GoExporter> goExporters;
    std::vector<CompExporter> compExporters;
    std::vector<GoImporter> goImporters;
    std::vector<CompImporter> compImporters;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

    static void Reflect(engine::TypeBuilder<OrrinInjector>& type);

private:
    static bool Complete(const CompImporter& entry);
};
