#pragma once
// Writes a mono buffer as 16-bit PCM WAV (RIFF, fmt and data chunks only).
#include "Synth.h"

#include <string>

namespace assetgen {

// Samples are clipped to [-1, 1] and rounded. Returns false with `error` set on I/O failure.
bool writeWav(const std::string& path, const Buffer& samples, int sampleRate, std::string& error);

} // namespace assetgen
