/*
 * Adds a decaying room echo to a sound and returns it in stereo. Each side runs through its own
 * eight parallel combs, which make the repeats, then through four allpasses in series, which
 * thicken them. The sides are then blended by `width` and mixed over the dry sound. The filters
 * carry state from sample to sample, so they are built anew for each side and fed in order.
 */
#include "bake/kit/sound/Reverb.h"

#include <array>
#include <cmath>

namespace bake {
namespace {

constexpr std::array<int, 8> kCombs{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses{556, 441, 341, 225};
// Extra samples on the second side's delays, so that the two sides differ even for a mono input.
constexpr int kStereoSpread = 23;
constexpr float kInputGain = 0.015f;

// A delay line fed back on itself through a one-pole low-pass, so high tones fade sooner than low
// ones. `feedback` must stay below 1, or the echo would not die away.
class Comb {
public:
    explicit Comb(int length) : buffer(std::size_t(length), 0.0f) {}
    float Process(float input, float feedback, float damping) {
        const float output = buffer[at];
        filtered = output * (1 - damping) + filtered * damping;
        buffer[at] = input + filtered * feedback;
        at = (at + 1) % buffer.size();
        return output;
    }

private:
    std::vector<float> buffer;
    std::size_t at = 0;
    float filtered = 0;
};

// Sends out the delayed sample minus the input; the 0.5 fed back makes each repeat half as loud as
// the one before.
class Allpass {
public:
    explicit Allpass(int length) : buffer(std::size_t(length), 0.0f) {}
    float Process(float input) {
        const float delayed = buffer[at];
        buffer[at] = input + delayed * 0.5f;
        at = (at + 1) % buffer.size();
        return delayed - input;
    }

private:
    std::vector<float> buffer;
    std::size_t at = 0;
};

}  // namespace

Sound Reverb(const Sound& input, const ReverbStyle& style) {
    Sound out = input.ToStereo();
    const std::size_t inputFrames = input.Frames();
    out.Resize(input.Seconds() + style.tail);
    const std::size_t predelay = std::size_t(std::lround(style.predelay * kSampleRate));
    // A room from 0 to 1 gives a feedback from 0.7 to 0.98.
    const float feedback = 0.7f + 0.28f * style.room;
    const float damping = style.damping * 0.4f;
    Sound wet(out.Seconds(), 2);
    for (int c = 0; c < 2; ++c) {
        std::vector<Comb> combs;
        std::vector<Allpass> allpasses;
        combs.reserve(kCombs.size());
        for (int length : kCombs) combs.emplace_back(length + c * kStereoSpread);
        allpasses.reserve(kAllpasses.size());
        for (int length : kAllpasses) allpasses.emplace_back(length + c * kStereoSpread);
        const std::vector<float>& dry = input.Samples(std::min(c, input.Channels() - 1));
        std::vector<float>& target = wet.Samples(c);
        for (std::size_t i = 0; i < target.size(); ++i) {
            // Silence before the predelay and after the input ends, while the combs ring on into
            // the tail.
            const float in = i >= predelay && i - predelay < inputFrames ? dry[i - predelay] * kInputGain : 0;
            float sum = 0;
            for (Comb& comb : combs) sum += comb.Process(in, feedback, damping);
            for (Allpass& allpass : allpasses) sum = allpass.Process(sum);
            target[i] = sum;
        }
    }
    // Mix the two sides into each other as the width narrows.
    std::vector<float>& left = wet.Samples(0);
    std::vector<float>& right = wet.Samples(1);
    // Width 1 gives 1 and 0, which keeps the sides apart; width 0 gives 0.5 and 0.5, the same
    // signal on both.
    const float same = (1 + style.width) * 0.5f, cross = (1 - style.width) * 0.5f;
    for (std::size_t i = 0; i < left.size(); ++i) {
        const float l = left[i], r = right[i];
        left[i] = (l * same + r * cross) * style.wet;
        right[i] = (r * same + l * cross) * style.wet;
    }
    // Comes before the mix, so that `dry` does not scale the wet part as well.
    out.Gain(style.dry);
    out.Mix(wet);
    return out;
}

}  // namespace bake
