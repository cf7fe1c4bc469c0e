#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

// Masks over the 32 layers that colliders and renderers sit on. The names themselves are those of
// "engine/scene/Layers.h"; `Layer` gives the fifteen that the game names a constant each.
namespace engine {

/// One bit per layer.
using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = ~LayerMask(0);

/// The named layers, by index.
enum class Layer : int {
    Default,
    TransparentFX,
    IgnoreRaycast,
    Water,
    Scene1,
    Scene2,
    UI,
    Item1,
    Item2,
    Item3,
    Player1,
    Player2,
    Wanted,
    Effect,
    Nav,
};

constexpr LayerMask MaskOf(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1) << layer : 0;
}
constexpr LayerMask MaskOf(Layer layer) {
    return MaskOf(int(layer));
}

/// What queries look at unless told otherwise: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultQueryLayers = kAllLayers & ~MaskOf(Layer::IgnoreRaycast);

/// The layer's name as content writes it ("Ignore Raycast"), or "" for an unnamed layer.
std::string_view LayerName(int layer);
/// The index of a named layer; none for a name no layer has.
std::optional<int> LayerIndex(std::string_view name);
/// A mask of the named layers. Throws `std::invalid_argument` for a name no layer has.
LayerMask LayerMaskOf(std::initializer_list<std::string_view> names);
/// Every layer except the named ones. Throws `std::invalid_argument` for a name no layer has.
LayerMask AllLayersExcept(std::initializer_list<std::string_view> names);

}  // namespace engine
