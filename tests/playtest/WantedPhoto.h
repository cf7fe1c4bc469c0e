#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Object.h"

class Wanted;

/// The player's hand for the wanted photo that a mission opens with: game time stands still while the phone is
/// out, so a scripted player looks at it for a moment and then taps the view to put it away, by pointer input
/// as a person does. Call `Frame` before each frame of a mission.
class WantedPhotoHand {
public:
    /// The seconds of real time spent looking at the photo before the tap.
    static constexpr float kLookSeconds = 0.8f;

    /// Posts this frame's part of the tap; true while the photo has the player's attention, when the caller
    /// should post nothing else.
    bool Frame();

    /// The mission's photo while it is out in the hand and the interface takes taps, else none.
    static Wanted* Shown();

private:
    float tapAt = -1;
    bool pressed = false;
    engine::Vec2 at{};
};
