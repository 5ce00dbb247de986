/*
 * Gathers decoded samples into one buffer while holding the stream to the caller's limits. A
 * decoder sets the format first, because the frame checks divide by the channel count; it then
 * appends samples, reports consumed input and finally takes the buffer with Finish. A failed check
 * returns a message and leaves the samples gathered so far untouched.
 */
#include "engine/audio/pcm_collector.h"

namespace engine {

PcmCollector::PcmCollector(AudioFileFormat format, size_t inputBytes, const AudioDecodeLimits& limits,
                           const AudioDecodeControl& control)
    : format_(format), inputBytes_(inputBytes), limits_(limits), control_(control) {}

Error PcmCollector::Fail(const std::string& what) const {
  return Error{std::string(AudioFormatName(format_)) + ": " + what};
}

Status PcmCollector::CheckInputSize() const {
  if (inputBytes_ <= limits_.maxInputBytes) return OkStatus();
  return Fail("the file has " + std::to_string(inputBytes_) + " bytes, more than the limit of " +
              std::to_string(limits_.maxInputBytes));
}

Status PcmCollector::SetFormat(int frequency, int channels) {
  // Zero channels means no format yet; the check below refuses 0, so a format once set is
  // recognised here.
  if (buffer_.channels != 0) {
    if (frequency == buffer_.frequency && channels == buffer_.channels) return OkStatus();
    return Fail("the stream changes format midway (" + std::to_string(buffer_.frequency) + " Hz, " +
                std::to_string(buffer_.channels) + " channels, then " + std::to_string(frequency) + " Hz, " +
                std::to_string(channels) + ")");
  }
  if (channels < 1 || channels > limits_.maxChannels)
    return Fail("unsupported channel count " + std::to_string(channels));
  if (frequency < limits_.minFrequency || frequency > limits_.maxFrequency)
    return Fail("unsupported sample rate " + std::to_string(frequency) + " Hz");
  buffer_.frequency = frequency;
  buffer_.channels = channels;
  return OkStatus();
}

Status PcmCollector::CheckFrames(int64_t frames) const {
  // Dividing the limit avoids the overflow that multiplying a huge frame count could cause: a
  // limit of 101 samples in stereo allows 50 frames.
  if (frames < 0 || frames > limits_.maxSamples / buffer_.channels)
    return Fail("declares " + std::to_string(frames) + " frames, more than the limit of " +
                std::to_string(limits_.maxSamples / buffer_.channels));
  return OkStatus();
}

Status PcmCollector::ExpectFrames(int64_t frames) {
  if (Status check = CheckFrames(frames); !check) return check;
  buffer_.samples.reserve(static_cast<size_t>(frames * buffer_.channels));
  return OkStatus();
}

Status PcmCollector::Append(const float* interleaved, size_t count) {
  // `count` is in samples, not frames, and is checked before anything is inserted.
  if (static_cast<int64_t>(buffer_.samples.size() + count) > limits_.maxSamples)
    return Fail("decodes to more than the limit of " + std::to_string(limits_.maxSamples) + " samples");
  buffer_.samples.insert(buffer_.samples.end(), interleaved, interleaved + count);
  return OkStatus();
}

Status PcmCollector::Consumed(size_t inputBytes) {
  // 50 of 200 bytes stores 0.25; an empty input would divide by zero.
  if (control_.progress && inputBytes_ > 0)
    control_.progress->store(static_cast<float>(static_cast<double>(inputBytes) / inputBytes_),
                             std::memory_order_relaxed);
  if (control_.cancel && control_.cancel->load(std::memory_order_relaxed)) return Fail("decode cancelled");
  return OkStatus();
}

// Must come last, as the buffer is moved out. An empty one fails before progress is set to 1.
Result<AudioBuffer> PcmCollector::Finish() {
  if (buffer_.Frames() == 0) return Fail("no audio samples");
  buffer_.samples.shrink_to_fit();
  if (control_.progress) control_.progress->store(1, std::memory_order_relaxed);
  return std::move(buffer_);
}

}  // namespace engine
