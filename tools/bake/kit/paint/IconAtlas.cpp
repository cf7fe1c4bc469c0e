/*
 * Rasterizes SVG text into pictures, collects them in a texture atlas, then packs and writes that
 * atlas. `AddFolder` sends each file through `Add`, and `Save` comes last, once the icons are in.
 */
#include "bake/kit/paint/IconAtlas.h"

#include <algorithm>
#include <stdexcept>

#include "bake/kit/paint/SvgRaster.h"
#include "engine/base/Files.h"

namespace bake {

void IconAtlas::Add(const std::string& name, std::string_view svg, glm::ivec2 size, glm::ivec4 border) {
    try {
        atlas.Add(name, RasterizeSvg(svg, size.x, size.y), border);
    } catch (const std::runtime_error& error) {
        // Naming the icon lets a failure in a whole folder be traced to one file.
        throw std::runtime_error("Icon " + name + ": " + error.what());
    }
}

int IconAtlas::AddFolder(const std::filesystem::path& folder, glm::ivec2 size) {
    if (!std::filesystem::is_directory(folder)) return 0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".svg") files.push_back(entry.path());
    }
    // Directory iteration has no specified order, so sorting keeps the order of adding the same
    // between runs.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const auto text = engine::ReadFile(file);
        if (!text) throw std::runtime_error("Cannot read " + file.string());
        Add(file.stem().string(), *text, size);
    }
    return int(files.size());
}

const TextureAtlas& IconAtlas::Save(const std::filesystem::path& base, int padding) {
    atlas.Pack(padding);
    atlas.Save(base);
    return atlas;
}

}  // namespace bake
