#pragma once

#include <string>

#include "bake/kit/model/Model.h"

namespace hero {

/// The light and colours of one rooftop: the roof's own materials, the city round it and whether its
/// windows are lit.
struct RooftopLook {
    std::string name;
    unsigned seed = 1;
    bake::Color deck, slabLine, parapet, capstone, metal, tank, hut;
    /// Facade colours of the city round the roof, nearest first in the list's order of use.
    bake::Color facades[6];
    bake::Color glass;
    bake::Color litWindow;
    /// The share of windows lit, 0 to 1.
    float lit = 0;
    bake::Color street;
};

/// The roof the hero stands on, its clutter, and a city of towers all round it out to the haze. The hero
/// stands at the origin, looking along +z over the front parapet.
bake::Model MakeRooftop(const RooftopLook& look);

}  // namespace hero
