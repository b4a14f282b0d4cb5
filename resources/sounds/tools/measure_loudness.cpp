// Prints the loudness in LUFS of raw 32-bit float samples read from standard
// input, for scripts/make-sounds:
//     sox SOUND.wav -t f32 - | measure-loudness RATE CHANNELS
#include "resources/sounds/tools/loudness.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RATE CHANNELS < samples.f32\n", argv[0]);
        return 2;
    }
    const double rate = std::atof(argv[1]);
    const int channels = std::atoi(argv[2]);
    std::vector<float> samples;
    float piece[4096];
    while (const std::size_t n = std::fread(piece, sizeof(float), std::size(piece), stdin))
        samples.insert(samples.end(), piece, piece + n);
    std::printf("%.2f\n", sounds::integratedLoudness(samples, channels, rate));
    return 0;
}
