#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The names of the 32 object layers. Cameras, rays and overlaps select layers by mask.
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, std::string name);
    static const std::string& Name(int layer);
    /// The layer of this name, or -1.
    static int FromName(std::string_view name);
    static unsigned Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    static constexpr unsigned kAll = ~0u;
};

}  // namespace engine
