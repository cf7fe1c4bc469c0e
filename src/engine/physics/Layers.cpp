/*
 * Translates layer names to indices and masks by way of the scene's layer table.
 */
#include "engine/physics/Layers.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Layers.h"

namespace engine {
namespace {

int RequireLayer(std::string_view name) {
    if (const auto index = LayerIndex(name)) return *index;
    throw std::invalid_argument("No layer is named \"" + std::string(name) + "\"");
}

}  // namespace

std::string_view LayerName(int layer) {
    return Layers::Name(layer);
}

std::optional<int> LayerIndex(std::string_view name) {
    const int layer = Layers::FromName(name);
    // The table answers a negative number for an unknown name, which becomes an empty optional
    // here.
    return layer >= 0 ? std::optional<int>(layer) : std::nullopt;
}

LayerMask LayerMaskOf(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // A layer at index 2 adds 1 << 2 = 4. Repeated names change nothing, and an empty list gives
    // 0, which AllLayersExcept turns into every layer.
    for (const std::string_view name : names) mask |= MaskOf(RequireLayer(name));
    return mask;
}

LayerMask AllLayersExcept(std::initializer_list<std::string_view> names) {
    return ~LayerMaskOf(names);
}

}  // namespace engine
