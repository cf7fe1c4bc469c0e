/*
 * Reads the scene folder once, in the constructor, and answers lookups from that list, so files
 * added later are not seen.
 */
#include "app/SceneFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "engine/base/Files.h"

namespace {

/// A test scene names each object that carries one of its scripts after that script.
void CollectScripts(const nlohmann::json& objects, std::vector<std::string>& into) {
    if (!objects.is_array()) return;
    for (const auto& object : objects) {
        if (!object.is_object() || !object.contains("name") || !object["name"].is_string()) continue;
        const auto components = object.find("components");
        if (components == object.end() || !components->is_object()) continue;
        const std::string name = object["name"];
        // An object "TaskTest" with a component "TaskTest" counts; an object "Camera" with that
        // component does not.
        if (components->contains(name)) into.push_back(name);
    }
}

}  // namespace

SceneFiles::SceneFiles(const std::filesystem::path& folder) {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        if (file.path().extension() != ".json") continue;
        Entry entry{file.path().stem().string(), {}};
        // Only test scenes start by their scripts' names; a game scene starts by its own name alone.
        if (entry.scene.starts_with("Test")) {
            if (const auto text = engine::ReadFile(file.path())) {
                // Broken JSON gives a discarded value, not an exception, so the scene can still be
                // started by its own name.
                const auto json = nlohmann::json::parse(*text, nullptr, false);
                if (json.is_object() && json.contains("objects")) CollectScripts(json["objects"], entry.scripts);
            }
        }
        entries.push_back(std::move(entry));
    }
    // Directory order is unspecified; Find needs this order to choose the first scene holding a
    // script.
    std::ranges::sort(entries, {}, &Entry::scene);
}

std::optional<std::string> SceneFiles::Find(std::string_view name) const {
    // Scene names are all tried before scripts, so a scene wins over a script of the same name.
    for (const auto& entry : entries) {
        if (entry.scene == name) return entry.scene;
    }
    for (const auto& entry : entries) {
        if (std::ranges::find(entry.scripts, name) != entry.scripts.end()) return entry.scene;
    }
    return std::nullopt;
}

std::vector<std::string> SceneFiles::KnownNames() const {
    std::set<std::string> names;
    for (const auto& entry : entries) {
        names.insert(entry.scene);
        names.insert(entry.scripts.begin(), entry.scripts.end());
    }
    return {names.begin(), names.end()};
}
