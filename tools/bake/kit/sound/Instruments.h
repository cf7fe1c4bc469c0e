#pragma once

#include <cstdint>

#include "bake/kit/sound/Sequencer.h"

// Ready instruments to start a piece from. Each is a plain function; write new ones the same way.
namespace bake::instruments {

Sound Kick(float velocity = 1);
Sound Snare(float velocity = 1, std::uint32_t seed = 1);
Sound HiHat(float velocity = 1, bool open = false, std::uint32_t seed = 2);
/// A plucked string.
Sound Pluck(float frequency, float seconds, float velocity);
/// Detuned saws through a soft low-pass, slow to swell.
Sound Pad(float frequency, float seconds, float velocity);
Sound Bass(float frequency, float seconds, float velocity);
/// A soft bell-like lead.
Sound Bell(float frequency, float seconds, float velocity);

}  // namespace bake::instruments
