#include "engine/physics/Layers.h"

#include <array>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr std::array<std::string_view, 15> kLayerNames = {
    "Default", "TransparentFX", "Ignore Raycast", "Water",   "Scene1", "Scene2", "UI",  "Item1",
    "Item2",   "Item3",         "Player1",        "Player2", "Wanted", "Effect", "Nav",
};

int RequireLayer(std::string_view name) {
    if (const auto index = LayerIndex(name)) return *index;
    throw std::invalid_argument("No layer is named \"" + std::string(name) + "\"");
}

}  // namespace

std::string_view LayerName(int layer) {
    return layer >= 0 && layer < int(kLayerNames.size()) ? kLayerNames[layer] : std::string_view();
}

std::optional<int> LayerIndex(std::string_view name) {
    for (int layer = 0; layer < int(kLayerNames.size()); ++layer) {
        if (kLayerNames[layer] == name) return layer;
    }
    return std::nullopt;
}

LayerMask LayerMaskOf(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    for (const std::string_view name : names) mask |= MaskOf(RequireLayer(name));
    return mask;
}

LayerMask AllLayersExcept(std::initializer_list<std::string_view> names) {
    return ~LayerMaskOf(names);
}

}  // namespace engine
