#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The scenes that `--scene` can start, read from a folder of scene files.
///
/// A name is either a scene file's own ("TestTasks") or the name of a script that a test scene holds on an
/// object of the same name ("TaskTest"), which starts the first scene, in name order, that holds it.
class SceneFiles {
public:
    explicit SceneFiles(const std::filesystem::path& folder);

    /// The scene file's name (without ".json") that starts for this name, if any.
    std::optional<std::string> Find(std::string_view name) const;
    /// Every name that starts something, sorted and without repeats.
    std::vector<std::string> KnownNames() const;

private:
    struct Entry {
        std::string scene;
        std::vector<std::string> scripts;
    };
    std::vector<Entry> entries;
};
