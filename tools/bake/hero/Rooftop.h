#pragma once

#include <string>

#include "bake/kit/model/Model.h"

namespace hero {

/// How far the roof stands above the streets. The character scenes place the old town's blocks this far down.
inline constexpr float kRooftopHeight = 30;

/// The light and colours of one rooftop's own materials.
struct RooftopLook {
    std::string name;
    bake::Color deck, slabLine, parapet, capstone, metal, tank, hut, litWindow;
};

/// The roof the hero stands on, its clutter, and the tower's walls down to the street. The hero stands at the
/// origin, looking along +z over the front parapet; the city round the tower is the old town's own blocks,
/// which the character scenes place.
bake::Model MakeRooftop(const RooftopLook& look);

}  // namespace hero
