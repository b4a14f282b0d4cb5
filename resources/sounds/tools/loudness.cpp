#include "resources/sounds/tools/loudness.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace sounds {

namespace {

constexpr double kBlockSeconds = 0.4;
constexpr int kStepsPerBlock = 4;  // blocks overlap by three quarters
constexpr double kRelativeGate = -10.0;
constexpr double kOffset = -0.691;  // so that a 1 kHz sine reads as its power

// One second-order section, transposed direct form II.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double operator()(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting's two stages, a high shelf for the head and a high pass,
// from their analogue prototypes so that any sample rate gets its own.
Biquad headShelf(double rate)
{
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad highPass(double rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

double lufs(double meanSquare) { return kOffset + 10.0 * std::log10(meanSquare); }

// The weighting is made for 48 kHz: near a low rate's upper end its filters
// would drift, so every sound is measured at that rate.
constexpr double kMeterRate = 48000;
constexpr int kKernelReach = 16;  // input samples each side of an output one

double sinc(double x) { return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

// The Lanczos kernel sinc(d) sinc(d / reach), looked up: working out its
// sines for every tap would take longer than all the rest of the measuring.
class Kernel {
public:
    Kernel() : table_(std::size_t(kKernelReach * kSteps) + 2)
    {
        for (std::size_t i = 0; i < table_.size(); ++i) {
            const double d = double(i) / kSteps;
            table_[i] = d < kKernelReach ? sinc(d) * sinc(d / kKernelReach) : 0.0;
        }
    }
    double operator()(double d) const
    {
        const double at = std::abs(d) * kSteps;
        const std::size_t i = std::size_t(at);
        if (i + 1 >= table_.size())
            return 0.0;
        return table_[i] + (table_[i + 1] - table_[i]) * (at - double(i));
    }

private:
    static constexpr int kSteps = 4096;  // per unit of d
    std::vector<double> table_;
};

// One channel brought to kMeterRate through a Lanczos kernel, band-limited
// below the lower of the two rates' upper ends.
std::vector<double> atMeterRate(std::span<const float> samples, int channels, int channel, double rate)
{
    const std::size_t frames = samples.size() / std::size_t(channels);
    const auto in = [&](long i) {
        if (i < 0 || std::size_t(i) >= frames)
            return 0.0;
        return double(samples[std::size_t(i) * std::size_t(channels) + std::size_t(channel)]);
    };
    if (rate == kMeterRate) {
        std::vector<double> out(frames);
        for (std::size_t i = 0; i < frames; ++i)
            out[i] = in(long(i));
        return out;
    }
    static const Kernel kernel;
    const double scale = std::min(1.0, kMeterRate / rate);  // the pass band, in input samples
    const double reach = kKernelReach / scale;
    std::vector<double> out(std::size_t(std::ceil(double(frames) * kMeterRate / rate)));
    for (std::size_t n = 0; n < out.size(); ++n) {
        const double x = double(n) * rate / kMeterRate;
        double sum = 0;
        for (long i = long(std::ceil(x - reach)); i <= long(std::floor(x + reach)); ++i) {
            sum += in(i)*scale * kernel((x - double(i)) * scale);
        }
        out[n] = sum;
    }
    return out;
}

}  // namespace

double integratedLoudness(std::span<const float> samples, int channels, double rate)
{
    if (channels < 1 || rate <= 0)
        return kSilence;
    const std::size_t step = std::size_t(std::lround(kMeterRate * kBlockSeconds / kStepsPerBlock));

    // The weighted power of each 100 ms step, all channels summed.
    std::vector<double> stepPower;
    for (int c = 0; c < channels; ++c) {
        const std::vector<double> channel = atMeterRate(samples, channels, c, rate);
        stepPower.resize(std::max(channel.size(), step * kStepsPerBlock) / step, 0.0);
        Biquad shelf = headShelf(kMeterRate), pass = highPass(kMeterRate);
        for (std::size_t f = 0; f < stepPower.size() * step; ++f) {
            const double y = pass(shelf(f < channel.size() ? channel[f] : 0.0));
            stepPower[f / step] += y * y;
        }
    }
    std::vector<double> blocks;  // mean square of each 400 ms block
    for (std::size_t s = 0; s + kStepsPerBlock <= stepPower.size(); ++s) {
        double sum = 0;
        for (int i = 0; i < kStepsPerBlock; ++i)
            sum += stepPower[s + std::size_t(i)];
        blocks.push_back(sum / double(step * kStepsPerBlock));
    }

    const auto gatedMean = [&blocks](double gate, double *mean) {
        double sum = 0;
        int count = 0;
        for (double z : blocks)
            if (z > 0 && lufs(z) > gate) {
                sum += z;
                ++count;
            }
        *mean = count ? sum / count : 0;
        return count > 0;
    };
    double mean = 0;
    if (!gatedMean(kSilence, &mean))
        return kSilence;
    gatedMean(lufs(mean) + kRelativeGate, &mean);
    return lufs(mean);
}

}  // namespace sounds
