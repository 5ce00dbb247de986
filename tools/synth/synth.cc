/*
 * Builds sounds by adding them into mono float buffers and encodes finished audio as Ogg Vorbis.
 * The Add functions share one pattern: times in seconds become frame indices, each frame's value
 * is shaped by an envelope, and the result is added to what the buffer already holds, so
 * overlapping notes mix. Frames past the buffer's end are dropped, so the caller sizes the track
 * first. Levels can add up beyond full scale; Normalize can bring them back before WriteOgg, which
 * clips what still exceeds it.
 */
#include "tools/synth/synth.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <numbers>

namespace tapline::synth {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Formants {
  double f1, f2, f3;
};

Formants FormantsOf(Vowel vowel) {
  switch (vowel) {
    case Vowel::kA:
      return {800, 1200, 2500};
    case Vowel::kE:
      return {450, 1900, 2550};
    case Vowel::kI:
      return {280, 2250, 2900};
    case Vowel::kO:
      return {480, 820, 2700};
    case Vowel::kU:
      return {320, 720, 2500};
    case Vowel::kR:
      return {420, 1300, 1650};
    case Vowel::kW:
      return {300, 610, 2200};
    case Vowel::kN:
      return {260, 1700, 2600};
  }
  return {500, 1500, 2500};
}

// A two-pole resonator: a band around its centre, as a vocal tract formant.
class Resonator {
 public:
  // Sets the pole radius from the bandwidth and the pole angle from the centre; a positive
  // bandwidth keeps the radius under 1, so the ringing dies away. The last two outputs are kept,
  // which lets AddVoice retune in mid-note without restarting the filter.
  void Tune(double hz, double bandwidth) {
    const double r = std::exp(-std::numbers::pi * bandwidth / kRate);
    a1_ = 2 * r * std::cos(kTau * hz / kRate);
    a2_ = -r * r;
    gain_ = 1 - r;
  }
  double Step(double x) {
    const double y = gain_ * x + a1_ * y1_ + a2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  double a1_ = 0, a2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited sawtooth step (polyBLEP), so high notes do not alias into a hiss.
double PolyBlep(double phase, double increment) {
  // Just after the wrap the correction rises from -1 to 0, so at phase 0 the saw reads -1 - (-1) =
  // 0, the value the other branch brings its top down to.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1;
  }
  if (phase > 1 - increment) {
    const double t = (phase - 1) / increment;
    return t * t + t + t + 1;
  }
  return 0;
}

// The lowest of full level, the attack ramp and the release ramp wins, so a short note never
// reaches 1: 0.01 s with a 0.004 s attack and a 0.02 s release peaks near 0.42. Attack and release
// must be above zero.
double Envelope(double t, double seconds, double attack, double release) {
  return std::min({1.0, t / attack, std::max(0.0, (seconds - t) / release)});
}

}  // namespace

// A state of zero would stay zero for ever, which is why the constructor swaps a zero seed for 1.
uint32_t Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

uint32_t Seed(const std::string& text) {
  uint32_t hash = 2166136261u;
  // Reading bytes as unsigned gives text beyond ASCII one hash whether or not the platform's char
  // is signed; the product wraps at 32 bits.
  for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
  return hash;
}

double MidiHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

std::vector<float> Silence(double seconds) {
  return std::vector<float>(static_cast<size_t>(seconds * kRate), 0.0f);
}

void AddTone(std::vector<float>& out, double start, double seconds, double hz, float amplitude,
             double decay) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::exp(-decay * t) * Envelope(t, seconds, 0.004, 0.02);
    const double phase = kTau * hz * t;
    out[from + i] += amplitude * static_cast<float>(envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase) +
                                                                0.1 * std::sin(3 * phase)));
  }
}

void AddSweep(std::vector<float>& out, double start, double seconds, double fromHz, double toHz,
              float amplitude, double decay) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  double phase = 0;
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Equal times give equal ratios: 160 to 40 Hz passes 80 Hz halfway. Both ends must be above
    // zero.
    const double hz = fromHz * std::pow(toHz / fromHz, t / seconds);
    // The phase is summed frame by frame because the pitch moves; hz times t would give a wrong
    // pitch.
    phase += kTau * hz / kRate;
    const double envelope = std::exp(-decay * t) * Envelope(t, seconds, 0.002, 0.01);
    out[from + i] += amplitude * static_cast<float>(envelope * std::sin(phase));
  }
}

void AddSaw(std::vector<float>& out, double start, double seconds, double hz, float amplitude, double decay,
            double brightness) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  const double increment = hz / kRate;
  double phase = 0, low = 0;
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double fade = std::exp(-decay * t);
    phase += increment;
    if (phase >= 1) phase -= 1;
    const double saw = 2 * phase - 1 - PolyBlep(phase, increment);
    // The cut-off follows the note's fade, from the open band down towards four times its pitch.
    const double cutoff = std::min(0.45 * kRate, hz * 4 + brightness * fade * 0.25 * kRate);
    // The coefficient is worked out per frame as the cut-off moves: 440 Hz at brightness 1 starts
    // at 1760 + 11025 = 12785 Hz.
    low += (1 - std::exp(-kTau * cutoff / kRate)) * (saw - low);
    out[from + i] += amplitude * static_cast<float>(fade * Envelope(t, seconds, 0.006, 0.03) * low);
  }
}

void AddFm(std::vector<float>& out, double start, double seconds, double hz, double ratio, double index,
           float amplitude, double decay) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double fade = std::exp(-decay * t);
    const double modulator = index * fade * std::sin(kTau * hz * ratio * t);
    out[from + i] += amplitude * static_cast<float>(fade * Envelope(t, seconds, 0.003, 0.03) *
                                                    std::sin(kTau * hz * t + modulator));
  }
}

// Takes one number from rng for each frame written, so the order and length of earlier calls
// change the noise that follows.
void AddNoise(std::vector<float>& out, double start, double seconds, float amplitude, double decay,
              double brightness, Rng& rng) {
  const size_t from = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(seconds * kRate);
  double low = 0;
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double white = rng.Signed();
    // Brightness sets how fast the lows follow: 0.2 per frame at 0, 0.05 at 0.75. At 1 low stays 0
    // and white noise passes unchanged.
    low += (1 - brightness) * 0.2 * (white - low);
    // Bright noise is white minus its lows; dark noise is the lows alone.
    const double sample = brightness >= 0.5 ? white - low : low * 4;
    const double envelope = std::exp(-decay * t) * Envelope(t, seconds, 0.001, 0.005);
    out[from + i] += amplitude * static_cast<float>(envelope * sample);
  }
}

void AddVoice(std::vector<float>& out, const VoiceSegment& segment, double vibrato) {
  const size_t from = static_cast<size_t>(segment.start * kRate);
  const size_t count = static_cast<size_t>(segment.seconds * kRate);
  const Formants a = FormantsOf(segment.from), b = FormantsOf(segment.to);
  std::array<Resonator, 3> tract;
  constexpr std::array<double, 3> kBandwidths = {80, 100, 140};
  constexpr std::array<double, 3> kGains = {1.0, 0.6, 0.25};
  double phase = 0;
  // A start past the end gives an empty voice instead of a wrapped unsigned size; the zero sum
  // then returns before the division by that size.
  std::vector<double> voice(std::min(count, out.size() > from ? out.size() - from : 0));
  for (size_t i = 0; i < voice.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // A 0.5 s segment reaches its second vowel after 0.3 s; the 0.06 s floor keeps short ones from
    // jumping.
    const double glide = std::min(1.0, t / std::max(0.06, segment.seconds * 0.6));
    // Retuning every 32 frames, under a millisecond, spares exp and cos calls. Frame 0 must tune,
    // as an untuned resonator has zero gain.
    if (i % 32 == 0) {
      const std::array<double, 3> hz = {a.f1 + (b.f1 - a.f1) * glide, a.f2 + (b.f2 - a.f2) * glide,
                                        a.f3 + (b.f3 - a.f3) * glide};
      for (size_t k = 0; k < tract.size(); ++k) tract[k].Tune(hz[k], kBandwidths[k]);
    }
    const double pitchGlide = std::min(1.0, t / 0.05);
    const double wobble = t > 0.15 ? vibrato * std::sin(kTau * 5.5 * (t - 0.15)) : 0.0;
    const double hz =
        (segment.fromHz + (segment.toHz - segment.fromHz) * pitchGlide) * std::pow(2.0, wobble / 12.0);
    const double increment = hz / kRate;
    phase += increment;
    if (phase >= 1) phase -= 1;
    const double buzz = 2 * phase - 1 - PolyBlep(phase, increment);
    double voiced = 0;
    for (size_t k = 0; k < tract.size(); ++k) voiced += kGains[k] * tract[k].Step(buzz);
    voice[i] = Envelope(t, segment.seconds, 0.02, 0.04) * voiced;
  }
  // Vowels and pitches pass the tract at very different strengths: each segment is scaled to one loudness.
  double sum = 0;
  for (double sample : voice) sum += sample * sample;
  if (sum <= 0) return;
  // Brings the RMS to amplitude times 0.35, so 0.5 gives 0.175, measured over the frames that fit
  // the track.
  const double scale = segment.amplitude * 0.35 / std::sqrt(sum / static_cast<double>(voice.size()));
  for (size_t i = 0; i < voice.size(); ++i) out[from + i] += static_cast<float>(voice[i] * scale);
}

void Normalize(std::vector<float>& samples, float peak) {
  float loudest = 0;
  for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
  if (loudest <= 0) return;
  for (float& sample : samples) sample *= peak / loudest;
}

bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& interleaved, int channels,
              float quality) {
  vorbis_info info;
  vorbis_info_init(&info);
  // Nothing but info exists yet, so a refused setup clears it alone and creates no file.
  if (vorbis_encode_init_vbr(&info, channels, kRate, quality) != 0) {
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);
  std::ofstream file(path, std::ios::binary);
  auto writePage = [&](const ogg_page& page) {
    file.write(reinterpret_cast<const char*>(page.header), page.header_len);
    file.write(reinterpret_cast<const char*>(page.body), page.body_len);
  };
  ogg_packet header, commentPacket, codebook;
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebook);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentPacket);
  ogg_stream_packetin(&stream, &codebook);
  // Flushing forces the three headers out now, so audio starts on a fresh page, as Vorbis in Ogg
  // requires.
  ogg_page page;
  while (ogg_stream_flush(&stream, &page)) writePage(page);
  // Moves each finished block through analysis and bitrate management into packets and writes the
  // pages that are full; it has to run after each vorbis_analysis_wrote.
  auto drain = [&] {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) writePage(page);
      }
    }
  };
  constexpr size_t kChunk = 4096;
  const size_t frames = interleaved.size() / static_cast<size_t>(channels);
  for (size_t at = 0; at < frames; at += kChunk) {
    const size_t count = std::min(kChunk, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
    for (size_t i = 0; i < count; ++i)
      for (int c = 0; c < channels; ++c)
        buffer[c][i] = std::clamp(interleaved[(at + i) * static_cast<size_t>(channels) + c], -1.0f, 1.0f);
    // A count of 0 would mark the end of the stream; the loop condition keeps it at 1 or more
    // here.
    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
    drain();
  }
  // The end of the stream: the last packet carries the end-of-stream mark onto the final page.
  vorbis_analysis_wrote(&dsp, 0);
  drain();
  while (ogg_stream_flush(&stream, &page)) writePage(page);
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  // dsp points to info, so info is cleared after it.
  vorbis_info_clear(&info);
  return static_cast<bool>(file);
}

}  // namespace tapline::synth
