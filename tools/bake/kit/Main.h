#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace bake {

/// The folders every baker is given on its command line.
struct BakerFolders {
    std::filesystem::path content;
    std::filesystem::path out;
    /// Where a baker that draws contact sheets of what it made puts them; none unless asked for.
    std::optional<std::filesystem::path> pictures;
};

/// A baker's whole `main`: checks the command line ("<content folder> <output folder>", and an optional picture
/// folder when `drawsPictures`), runs `work`, and turns a failure into one line naming the baker and exit code 1.
int RunBaker(int argc, char** argv, const char* name, bool drawsPictures,
             const std::function<void(const BakerFolders&)>& work);

}  // namespace bake
