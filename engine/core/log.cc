/*
 * Filters lines by level, then hands each to one sink and to the registered taps. The level is an
 * atomic read before locking, so dropped lines never touch the mutex. Sink and taps are shared
 * state under that single mutex, which stays held while they run.
 */
#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/log_taps.h"

namespace engine {
namespace {

// This and the accessors below use function-local statics, so logging works even from another
// file's static initialisers.
std::atomic<int>& MinimumLevelValue() {
  static std::atomic<int> level{static_cast<int>(LogLevel::kInfo)};
  return level;
}

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

LogSink& CurrentSink() {
  static LogSink sink;
  return sink;
}

struct Taps {
  std::vector<std::pair<int, LogSink>> taps;
  int nextId = 1;
};

Taps& CurrentTaps() {
  static Taps taps;
  return taps;
}

void WriteToStderr(LogLevel level, std::string_view message) {
  // One write per line so lines from different threads never interleave mid-line.
  std::string line;
  // The extra 12 covers the longest decoration: "[Warning] " plus the newline is 11 characters.
  line.reserve(message.size() + 12);
  line += '[';
  line += Log::LevelName(level);
  line += "] ";
  line += message;
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace

std::string_view Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::kInfo:
      return "Info";
    case LogLevel::kWarning:
      return "Warning";
    case LogLevel::kError:
      return "Error";
    case LogLevel::kNone:
      break;
  }
  return "None";
}

bool Log::Enabled(LogLevel level) {
  // kNone needs its own test: with the minimum also at kNone, 3 >= 3 would let such a line
  // through.
  return level != LogLevel::kNone &&
         static_cast<int>(level) >= MinimumLevelValue().load(std::memory_order_relaxed);
}

void Log::SetMinimumLevel(LogLevel level) {
  MinimumLevelValue().store(static_cast<int>(level), std::memory_order_relaxed);
}

LogLevel Log::MinimumLevel() {
  return static_cast<LogLevel>(MinimumLevelValue().load(std::memory_order_relaxed));
}

void Log::Write(LogLevel level, std::string_view message) {
  if (!Enabled(level)) return;
  std::lock_guard<std::mutex> lock(SinkMutex());
  const LogSink& sink = CurrentSink();
  if (sink) {
    sink(level, message);
  } else {
    WriteToStderr(level, message);
  }
  for (const auto& [id, tap] : CurrentTaps().taps) tap(level, message);
}

int LogTaps::Add(LogSink tap) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  Taps& taps = CurrentTaps();
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer tap.
  const int id = taps.nextId++;
  taps.taps.emplace_back(id, std::move(tap));
  return id;
}

void LogTaps::Remove(int id) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  auto& taps = CurrentTaps().taps;
  std::erase_if(taps, [id](const auto& entry) { return entry.first == id; });
}

LogSink Log::SetSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  LogSink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why a capture cannot be copied. Nested captures
  // must end in reverse order, since each restores the sink it found.
  previous_ = Log::SetSink([this](LogLevel level, std::string_view message) {
    lines_.push_back(Line{level, std::string(message)});
  });
}

LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous_));
}

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
  for (const Line& line : lines_) {
    // Levels compare by severity, so asking for kWarning also finds errors.
    if (line.level >= level && line.message.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace engine
