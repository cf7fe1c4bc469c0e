/*
 * Converts beats to seconds at one tempo and adds each note or prepared sound into a single
 * growing stereo mix. Chords go through Note one pitch at a time, while Loop folds a copy, so more
 * can be placed afterwards.
 */
#include "bake/kit/sound/Sequencer.h"

#include "bake/kit/sound/Synth.h"

namespace bake {

Sequencer::Sequencer(float beatsPerMinute, int beatsPerBar)
    : beatsPerMinute(beatsPerMinute), beatsPerBar(beatsPerBar) {}

void Sequencer::Note(const Instrument& instrument, float beat, float lengthBeats, float midiNote, float velocity,
                     float pan) {
    mix.Mix(instrument(MidiToHz(midiNote), Seconds(lengthBeats), velocity), Seconds(beat), 1, pan);
}

void Sequencer::Chord(const Instrument& instrument, float beat, float lengthBeats,
                      std::initializer_list<float> midiNotes, float velocity, float spread) {
    const float count = float(midiNotes.size());
    float index = 0;
    for (float note : midiNotes) {
        // Three notes at spread 0.4 land at -0.4, 0 and 0.4; a single note stays central, which
        // also avoids dividing by zero.
        const float pan = count > 1 ? spread * (index / (count - 1) * 2 - 1) : 0;
        Note(instrument, beat, lengthBeats, note, velocity / std::max(1.0f, count * 0.6f), pan);
        ++index;
    }
}

void Sequencer::Hit(const Sound& sound, float beat, float gain, float pan) {
    mix.Mix(sound, Seconds(beat), gain, pan);
}

Sound Sequencer::Loop(int bars) const {
    Sound loop = mix;
    return loop.FoldLoop(Seconds(float(bars * beatsPerBar)));
}

}  // namespace bake
