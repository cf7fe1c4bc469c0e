#pragma once

#include <functional>

#include "bake/kit/sound/Sound.h"

namespace bake {

/// Makes a note: frequency in Hz, how long it is held in seconds, velocity from 0 to 1. It may ring on
/// past its length.
using Instrument = std::function<Sound(float frequency, float seconds, float velocity)>;

/// Places notes and hits on a grid of beats and mixes them into one stereo sound: music written as bars.
class Sequencer {
public:
    explicit Sequencer(float beatsPerMinute, int beatsPerBar = 4);

    float Seconds(float beats) const { return beats * 60 / beatsPerMinute; }
    int BeatsPerBar() const { return beatsPerBar; }

    /// A note of an instrument at a beat, `midiNote` 60 being middle C; pan from -1 (left) to 1 (right).
    void Note(const Instrument& instrument, float beat, float lengthBeats, float midiNote, float velocity = 1,
              float pan = 0);
    /// Several notes at once.
    void Chord(const Instrument& instrument, float beat, float lengthBeats, std::initializer_list<float> midiNotes,
               float velocity = 1, float spread = 0.4f);
    /// A prepared sound, such as a drum, at a beat.
    void Hit(const Sound& sound, float beat, float gain = 1, float pan = 0);

    /// Everything so far, with room for the tails.
    const Sound& Mixed() const { return mix; }
    /// The first `bars` bars as a seamless loop: whatever rings past the end is folded onto the start.
    Sound Loop(int bars) const;
    /// Applies an effect, such as a reverb, to everything so far.
    void Process(const std::function<Sound(const Sound&)>& effect) { mix = effect(mix); }

private:
    float beatsPerMinute;
    int beatsPerBar;
    Sound mix{0, 2};
};

}  // namespace bake
