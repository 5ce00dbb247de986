/*
 * Measures interleaved stereo in two independent ways. The loudness path runs each channel through
 * a pair of cascaded filters, adds the squared output into 100 ms steps, joins the steps into
 * overlapping 400 ms blocks and averages the blocks that pass two gates. The peak path
 * interpolates three points between neighbouring samples and keeps the largest magnitude. Filters
 * and tables are built afresh on each call, so no state passes from one measurement to the next.
 */
#include "tools/synth/loudness.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace tapline::synth {
namespace {

// Serves both as the absolute gate and as the lowest figure the loudness measurement returns.
constexpr double kSilence = -70;

// One biquad section, direct form I.
struct Biquad {
  double b0, b1, b2, a1, a2;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double Step(double x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// The two stages of the K-weighting at any sample rate: a high shelf of about +4 dB above 1.7 kHz, then a
// high pass at 38 Hz.
std::array<Biquad, 2> KWeighting(int rate) {
  const double shelfK = std::tan(std::numbers::pi * 1681.974450955533 / rate);
  const double shelfQ = 0.7071752369554196, vh = std::pow(10.0, 3.999843853973347 / 20);
  const double vb = std::pow(vh, 0.4996667741545416);
  const double shelfA0 = 1 + shelfK / shelfQ + shelfK * shelfK;
  const Biquad shelf{(vh + vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0,
                     2 * (shelfK * shelfK - vh) / shelfA0,
                     (vh - vb * shelfK / shelfQ + shelfK * shelfK) / shelfA0,
                     2 * (shelfK * shelfK - 1) / shelfA0, (1 - shelfK / shelfQ + shelfK * shelfK) / shelfA0};
  const double passK = std::tan(std::numbers::pi * 38.13547087602444 / rate), passQ = 0.5003270373238773;
  const double passA0 = 1 + passK / passQ + passK * passK;
  const Biquad pass{1, -2, 1, 2 * (passK * passK - 1) / passA0, (1 - passK / passQ + passK * passK) / passA0};
  return {shelf, pass};
}

// Zero power has no logarithm, so it reads as -1000, far under both gates.
double LoudnessOf(double power) {
  return power > 0 ? -0.691 + 10 * std::log10(power) : -1000;
}

}  // namespace

double IntegratedLoudness(std::span<const float> stereo, int rate) {
  const size_t frames = stereo.size() / 2;
  const size_t step = static_cast<size_t>(rate) / 10, block = 4 * step;
  if (frames < block) return kSilence;
  // The summed K-weighted power of both channels, per 100 ms step.
  std::vector<double> steps(frames / step, 0.0);
  for (size_t channel = 0; channel < 2; ++channel) {
    std::array<Biquad, 2> filter = KWeighting(rate);
    // Frames after the last whole step are left out, which also keeps i / step inside the vector.
    for (size_t i = 0; i < steps.size() * step; ++i) {
      const double y = filter[1].Step(filter[0].Step(stereo[2 * i + channel]));
      steps[i / step] += y * y;
    }
  }
  std::vector<double> blocks;
  // Ten steps give seven blocks, each sharing three steps with its neighbour.
  for (size_t i = 0; i + 4 <= steps.size(); ++i)
    blocks.push_back((steps[i] + steps[i + 1] + steps[i + 2] + steps[i + 3]) / static_cast<double>(block));
  // Averages power, not decibels, and gives 0 when no block passes.
  const auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t count = 0;
    for (double power : blocks)
      if (LoudnessOf(power) > gate) sum += power, ++count;
    return count ? sum / static_cast<double>(count) : 0.0;
  };
  const double ungated = gatedMean(kSilence);
  if (ungated <= 0) return kSilence;
  // A first mean of -14 LUFS puts the gate at -24. The loudest block is never under the mean, so
  // at least one block passes.
  return std::max(kSilence, LoudnessOf(gatedMean(LoudnessOf(ungated) - 10)));
}

double TruePeakDb(std::span<const float> stereo) {
  // Three in-between phases of a Hann-windowed sinc, 24 taps each, besides the samples themselves.
  constexpr int kTaps = 24, kPhases = 4;
  std::array<std::array<double, kTaps>, kPhases - 1> phases{};
  for (int p = 1; p < kPhases; ++p) {
    double sum = 0;
    for (int m = 0; m < kTaps; ++m) {
      // The quarter offsets keep t off zero, so the sinc never divides by zero; t runs from -11.25
      // to 11.25, inside the window.
      const double t = m - kTaps / 2 + 1 - static_cast<double>(p) / kPhases;  // sample offset from the point
      const double sinc = std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
      const double window = 0.5 + 0.5 * std::cos(std::numbers::pi * t / (kTaps / 2));
      phases[p - 1][m] = sinc * window;
      sum += phases[p - 1][m];
    }
    for (double& tap : phases[p - 1]) tap /= sum;
  }
  const size_t frames = stereo.size() / 2;
  double peak = 0;
  for (size_t channel = 0; channel < 2; ++channel)
    for (size_t i = 0; i < frames; ++i) {
      peak = std::max(peak, static_cast<double>(std::abs(stereo[2 * i + channel])));
      // Needs 11 frames before and 12 after; nearer the ends just the samples themselves count.
      if (i + kTaps / 2 >= frames || i + 1 < kTaps / 2) continue;
      for (const auto& taps : phases) {
        double value = 0;
        for (int m = 0; m < kTaps; ++m) value += taps[m] * stereo[2 * (i + 1 + m - kTaps / 2) + channel];
        peak = std::max(peak, std::abs(value));
      }
    }
  return peak > 0 ? 20 * std::log10(peak) : -1000;
}

}  // namespace tapline::synth
