/*
 * Keeps one table of layer names, indexed by layer number, and looks it up in both directions.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::kCount>& Names() {
    // Built on first use. The list fills layers 0 to 14, so "Player1" is 10, and 15 to 31 start
    // with empty names.
    static std::array<std::string, Layers::kCount> names = [] {
        // The layers the game's content names; the rest are free.
        std::array<std::string, Layers::kCount> n{
            "Default", "TransparentFX", "Ignore Raycast", "Water",   "Scene1", "Scene2", "UI",  "Item1",
            "Item2",   "Item3",         "Player1",        "Player2", "Wanted", "Effect", "Nav",
        };
        return n;
    }();
    return names;
}

}  // namespace

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[std::size_t(layer)] = std::move(name);
}

const std::string& Layers::Name(int layer) {
    static const std::string kNone;
    return layer >= 0 && layer < kCount ? Names()[std::size_t(layer)] : kNone;
}

int Layers::FromName(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        // Without the empty check, an empty name would match the first free layer instead of
        // giving -1.
        if (!name.empty() && Names()[std::size_t(i)] == name) return i;
    }
    return -1;
}

}  // namespace engine
