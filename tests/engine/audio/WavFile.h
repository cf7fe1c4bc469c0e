#pragma once

#include <cstdint>
#include <string>

/// The bytes of a PCM WAV file of `frames` frames of a quiet tone, for clips of a known length.
std::string MakeWav(int frequency, int channels, int bitsPerSample, int frames);
