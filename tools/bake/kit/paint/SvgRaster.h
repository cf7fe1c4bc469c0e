#pragma once

#include <string_view>

#include "bake/kit/paint/Image.h"

namespace bake {

/// Draws SVG text into a picture of the given size, the view box stretched to fill it. Throws
/// `std::runtime_error` for text that is not a drawable SVG.
Image RasterizeSvg(std::string_view svg, int width, int height);

}  // namespace bake
