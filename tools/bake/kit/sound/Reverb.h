#pragma once

#include "bake/kit/sound/Sound.h"

namespace bake {

struct ReverbStyle {
    /// 0 for a small room, 1 for a hall.
    float room = 0.6f;
    /// How fast high frequencies die away in the tail, 0 to 1.
    float damping = 0.4f;
    float wet = 0.3f;
    float dry = 1;
    /// Spread between left and right, 0 to 1.
    float width = 1;
    float predelay = 0.01f;
    /// Seconds added after the input so that the tail can ring out.
    float tail = 1.5f;
};

/// A room's tail: parallel damped combs into allpass diffusers, slightly different per side. Always stereo.
Sound Reverb(const Sound& input, const ReverbStyle& style = {});

}  // namespace bake
