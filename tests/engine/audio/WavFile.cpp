/*
 * Writes a WAV file into a string, field by field: a 44-byte header, then the samples of a sine at
 * a tenth of full scale. Both sizes in the header follow from the frame count.
 */
#include "WavFile.h"

#include <cmath>

namespace {

void Put(std::string& bytes, std::uint32_t value, int size) {
    // Lowest byte first, as WAV wants on any machine: 36 in 4 bytes is 24 00 00 00 in hex.
    for (int i = 0; i < size; ++i) bytes.push_back(char(value >> (8 * i) & 0xFF));
}

}  // namespace

std::string MakeWav(int frequency, int channels, int bitsPerSample, int frames) {
    const int frameBytes = channels * bitsPerSample / 8;
    const std::uint32_t dataBytes = std::uint32_t(frames * frameBytes);
    std::string bytes = "RIFF";
    // This size leaves out the 8 bytes up to its own end, so 44 - 8 = 36 of header remain.
    Put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);  // Integer PCM.
    Put(bytes, std::uint32_t(channels), 2);
    Put(bytes, std::uint32_t(frequency), 4);
    Put(bytes, std::uint32_t(frequency * frameBytes), 4);
    Put(bytes, std::uint32_t(frameBytes), 2);
    Put(bytes, std::uint32_t(bitsPerSample), 2);
    bytes += "data";
    Put(bytes, dataBytes, 4);
    for (int frame = 0; frame < frames; ++frame) {
        const double level = 0.1 * std::sin(frame * 0.05);
        for (int channel = 0; channel < channels; ++channel) {
            if (bitsPerSample == 8) {
                // Eight-bit samples are unsigned around 128, here 115 to 141; 16-bit ones are
                // signed around 0.
                Put(bytes, std::uint32_t(128 + std::lround(level * 127)), 1);
            } else {
                Put(bytes, std::uint32_t(std::int16_t(std::lround(level * 32767))), 2);
            }
        }
    }
    return bytes;
}
