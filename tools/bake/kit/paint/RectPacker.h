#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace bake {

/// Places rectangles without overlap in a page, tallest first, each as low and as far left as a skyline
/// allows. The same sizes always give the same places.
class RectPacker {
public:
    struct Placement {
        int x = 0;
        int y = 0;
    };

    /// Places all sizes in a page of that size, each kept `padding` pixels from its neighbours and from the
    /// edge; none when they do not fit. Placements come back in the order of `sizes`.
    static std::optional<std::vector<Placement>> Pack(const std::vector<glm::ivec2>& sizes, glm::ivec2 page,
                                                      int padding = 0);

    /// The smallest page of powers of two (width first, up to `maxSide`) that holds them all, and the places.
    /// Throws `std::runtime_error` when even the largest page is too small.
    static std::pair<glm::ivec2, std::vector<Placement>> PackSmallest(const std::vector<glm::ivec2>& sizes,
                                                                      int padding = 0, int maxSide = 8192);
};

}  // namespace bake
