#pragma once

#include <cstdint>

#include "bake/kit/sound/Sound.h"

// Building blocks of mechanical sounds: clicks, clacks and slides, each a few milliseconds of shaped noise
// with the ring of the metal or plastic that makes it.
namespace bake::foley {

/// A hard, bright tick: a burst of noise through a narrow band at `pitch`, with a short ring there.
Sound Click(float pitch, float ringSeconds, std::uint32_t seed, float brightness = 1);
/// A heavier knock with body below the click: magazines, bolts closing.
Sound Clack(float pitch, float seconds, std::uint32_t seed);
/// Metal sliding on metal for `seconds`, swelling and fading.
Sound Slide(float seconds, float pitch, std::uint32_t seed);

}  // namespace bake::foley
