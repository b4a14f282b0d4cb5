#pragma once
// Programme loudness as broadcast meters read it: K-weighted, gated, in LUFS
// (one LU is one dB). Used to even out the game's sounds and to check them.
#include <span>

namespace sounds {

// The gated loudness of interleaved samples (full scale = 1) of the given
// channels at rate frames per second. A sound shorter than one 400 ms block
// is measured as if silence filled the block. Silence reads kSilence.
double integratedLoudness(std::span<const float> samples, int channels, double rate);

constexpr double kSilence = -70.0;  // the absolute gate: nothing quieter counts

}  // namespace sounds
