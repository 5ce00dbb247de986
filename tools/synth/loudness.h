#pragma once

// Loudness and peak measures of interleaved stereo audio, as a broadcast loudness meter reads them: the
// K-weighted, gated integrated loudness in LUFS and the true peak in dBTP (the peak between the samples,
// found by 4x oversampling). The mastering of the built-in songs and the check of the shipped files both
// read their figures here.

#include <span>

namespace tapline::synth {

// Integrated loudness of interleaved stereo at `rate`: 400 ms blocks every 100 ms, the absolute gate at
// -70 LUFS and the relative gate 10 LU below the loudness of the blocks that pass it. Silence reads -70.
double IntegratedLoudness(std::span<const float> stereo, int rate);

// The largest magnitude of the signal between and on its samples, in dB of full scale.
double TruePeakDb(std::span<const float> stereo);

}  // namespace tapline::synth
