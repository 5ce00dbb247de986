#pragma once

// Deterministic building blocks of the tools that write the built-in audio: a seeded generator, tones,
// drum hits, a formant voice and the Ogg Vorbis writer. Nothing depends on the time, the locale or the
// library's own random numbers, so a run reproduces its files byte for byte.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tapline::synth {

constexpr int kRate = 44100;

// xorshift32: the same numbers on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 1) {}
  uint32_t Next();
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  // Uniform in [-1, 1].
  float Signed() { return static_cast<float>(Below(20001) - 10000) / 10000.0f; }

 private:
  uint32_t state_;
};

// FNV-1a of a text: a seed per name.
uint32_t Seed(const std::string& text);

double MidiHz(double midi);

// A mono track of `seconds` of silence.
std::vector<float> Silence(double seconds);

// A tone with a soft attack and an exponential decay: a sine plus a little of its octave and fifth above.
void AddTone(std::vector<float>& out, double start, double seconds, double hz, float amplitude, double decay);
// A pitch sweeping exponentially from `fromHz` to `toHz`, as kick drums and blips do.
void AddSweep(std::vector<float>& out, double start, double seconds, double fromHz, double toHz,
              float amplitude, double decay);
// A band-limited sawtooth through a low pass that closes as the note decays, from `brightness` (0 dark .. 1
// open) of the band: pads, leads and basses.
void AddSaw(std::vector<float>& out, double start, double seconds, double hz, float amplitude, double decay,
            double brightness);
// Two-operator FM: a sine carrier modulated at `ratio` times its pitch by an index that fades with the note,
// as bells, keys and plucks sound.
void AddFm(std::vector<float>& out, double start, double seconds, double hz, double ratio, double index,
           float amplitude, double decay);
// Noise through a one-pole filter: `brightness` 0 keeps only lows, 1 is white.
void AddNoise(std::vector<float>& out, double start, double seconds, float amplitude, double decay,
              double brightness, Rng& rng);

// Formants of the vowels the voice sings and speaks.
enum class Vowel { kA, kE, kI, kO, kU, kR, kW, kN };

// One stretch of voice: the vowel glides from `from` to `to` while the pitch glides between two notes.
struct VoiceSegment {
  double start, seconds;
  Vowel from, to;
  double fromHz, toHz;
  float amplitude;
};

// A glottal buzz through three formant resonators: it reads as singing or speech, not as a plain synth.
// Every segment comes out at the same loudness (`amplitude` sets it). `vibrato` is the depth in semitones of
// a 5.5 Hz wobble that sets in after the first 0.15 s.
void AddVoice(std::vector<float>& out, const VoiceSegment& segment, double vibrato);

// Scales a track so its loudest sample sits at `peak`.
void Normalize(std::vector<float>& samples, float peak);

// Writes interleaved float samples (`channels` 1 or 2) as Ogg Vorbis at kRate and `quality` (-0.1..1).
bool WriteOgg(const std::filesystem::path& path, const std::vector<float>& interleaved, int channels,
              float quality);

}  // namespace tapline::synth
