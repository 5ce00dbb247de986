#include "engine/audio/audio_stream.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {

constexpr int64_t kChunkFrames = 4096;

// The one thread that decodes for every stream: it fills each ring that has room, a chunk at a time, and
// naps a few milliseconds when none has; half a second of ring outlasts many naps.
class StreamWorker {
 public:
  static StreamWorker& Instance() {
    static StreamWorker worker;
    return worker;
  }
  void Add(const std::shared_ptr<AudioStream>& stream) {
    {
      std::lock_guard lock(mutex_);
      streams_.push_back(stream);
    }
    wake_.notify_one();
  }
  void Wake() { wake_.notify_one(); }

 private:
  StreamWorker() : thread_([this] { Run(); }) {}
  ~StreamWorker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  void Run() {
    std::unique_lock lock(mutex_);
    std::vector<std::shared_ptr<AudioStream>> live;
    while (!stop_) {
      std::erase_if(streams_, [](const std::weak_ptr<AudioStream>& weak) { return weak.expired(); });
      for (const std::weak_ptr<AudioStream>& weak : streams_)
        if (std::shared_ptr<AudioStream> stream = weak.lock()) live.push_back(std::move(stream));
      lock.unlock();
      bool busy = false;
      for (const std::shared_ptr<AudioStream>& stream : live) busy = stream->Fill() || busy;
      live.clear();  // a stream nobody else holds goes here, off the mixer's thread
      lock.lock();
      if (!busy && !stop_) wake_.wait_for(lock, std::chrono::milliseconds(4));
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::weak_ptr<AudioStream>> streams_;
  bool stop_ = false;
  std::thread thread_;  // last: it starts once the state it reads exists
};

}  // namespace

std::shared_ptr<AudioStream> AudioStream::Start(std::shared_ptr<const EncodedAudio> audio, int64_t start,
                                                bool loop) {
  std::shared_ptr<AudioStream> stream(new AudioStream(std::move(audio), start, loop));
  StreamWorker::Instance().Add(stream);
  return stream;
}

AudioStream::AudioStream(std::shared_ptr<const EncodedAudio> audio, int64_t start, bool loop)
    : audio_(std::move(audio)),
      start_(std::clamp<int64_t>(start, 0, audio_->frames)),
      capacity_(std::max<int64_t>(2 * kChunkFrames, audio_->frequency / 2)),
      written_(start_),
      read_(start_),
      loop_(loop) {}

AudioStream::~AudioStream() = default;

void AudioStream::SetLoop(bool loop) {
  loop_.store(loop, std::memory_order_release);
  if (loop) StreamWorker::Instance().Wake();
}

int64_t AudioStream::KeptFrom(int64_t read) const {
  return std::max(start_, read - kKeptBehind);
}

int64_t AudioStream::OrderOf(int64_t clipFrame, int64_t read) const {
  const int64_t frames = Frames();
  const int64_t from = KeptFrom(read);
  const int64_t order = from - from % frames + clipFrame;
  return order < from ? order + frames : order;
}

const float* AudioStream::FrameAt(int64_t clipFrame, bool wait) {
  const int64_t frames = Frames();
  if (clipFrame < 0 || clipFrame >= frames) return nullptr;
  const int64_t order = OrderOf(clipFrame, read_.load(std::memory_order_relaxed));
  const auto ready = [&] { return order < written_.load(std::memory_order_acquire); };
  // Past a lap's end that the worker will not cross, past a failure, or beyond what the ring holds before
  // the reader (this caller) moves on, the frame never comes.
  const auto hopeless = [&] {
    const int64_t written = written_.load(std::memory_order_acquire);
    const int64_t lapEnd = (written + frames - 1) / frames * frames;
    return order >= failedAt_.load(std::memory_order_acquire) ||
           order >= KeptFrom(read_.load(std::memory_order_relaxed)) + capacity_ ||
           (!loop_.load(std::memory_order_acquire) && order >= std::max(lapEnd, frames));
  };
  if (!ready()) {
    if (!wait || hopeless()) return nullptr;
    StreamWorker::Instance().Wake();
    std::unique_lock lock(mutex_);
    filled_.wait_for(lock, std::chrono::seconds(1), [&] { return ready() || hopeless(); });
    if (!ready()) return nullptr;
  }
  return ring_.data() + (order % capacity_) * Channels();
}

void AudioStream::ReadUpTo(int64_t clipFrame) {
  if (clipFrame < 0 || clipFrame >= Frames()) return;
  const int64_t read = read_.load(std::memory_order_relaxed);
  const int64_t order = OrderOf(clipFrame, read);
  // Never past what is decoded: the worker writes only ahead of the reader.
  if (order > read)
    read_.store(std::min(order, written_.load(std::memory_order_acquire)), std::memory_order_release);
}

bool AudioStream::FailedBefore(int64_t clipFrame) const {
  return OrderOf(clipFrame, read_.load(std::memory_order_relaxed)) >=
         failedAt_.load(std::memory_order_acquire);
}

std::string AudioStream::ErrorMessage() const {
  std::lock_guard lock(mutex_);
  return error_;
}

void AudioStream::Fail(const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    error_ = message;
    failedAt_.store(written_.load(std::memory_order_relaxed), std::memory_order_release);
  }
  filled_.notify_all();
}

bool AudioStream::Fill() {
  if (failedAt_.load(std::memory_order_relaxed) != INT64_MAX) return false;
  const int64_t frames = Frames();
  const int channels = Channels();
  if (!decoder_) {
    auto opened = OpenEncodedAudio(*audio_);
    if (!opened) {
      Fail(opened.ErrorMessage());
      return true;
    }
    decoder_ = std::move(opened).Value();
    decoded_ = 0;
    ring_.resize(static_cast<size_t>(capacity_ * channels));
  }
  const int64_t written = written_.load(std::memory_order_relaxed);
  const int64_t room = KeptFrom(read_.load(std::memory_order_acquire)) + capacity_ - written;
  if (room <= 0) return false;
  const int64_t clipFrame = written % frames;
  if (written >= frames && clipFrame == 0 && !loop_.load(std::memory_order_acquire)) return false;
  if (decoded_ != clipFrame) {
    if (Status seek = decoder_->Seek(clipFrame); !seek) {
      Fail(seek.ErrorMessage());
      return true;
    }
    decoded_ = clipFrame;
  }
  // Straight into the ring, up to its end: the frames there lie ahead of the reader, so it reads none.
  const int64_t slot = written % capacity_;
  Result<int64_t> got = decoder_->Read(ring_.data() + slot * channels,
                                       std::min({kChunkFrames, room, frames - clipFrame, capacity_ - slot}));
  if (!got || got.Value() == 0) {
    Fail(got ? std::string(AudioFormatName(decoder_->Format())) + ": the audio ends before its length"
             : got.ErrorMessage());
    return true;
  }
  decoded_ += got.Value();
  {
    // Under the lock, so a mixer between its check and its wait cannot miss the news.
    std::lock_guard lock(mutex_);
    written_.store(written + got.Value(), std::memory_order_release);
  }
  filled_.notify_all();
  return true;
}

}  // namespace engine
