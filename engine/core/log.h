#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { kInfo = 0, kWarning = 1, kError = 2, kNone = 3 };

// Receives every line at or above the minimum level. Called under the log's lock, so it must not log.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// The engine's one log. Lines below the minimum level cost one atomic load. The default sink writes
// "[Info] text" (or Warning / Error) to stderr. Callers keep secrets out of what they pass.
class Log {
 public:
  static void Info(std::string_view message) { Write(LogLevel::kInfo, message); }
  static void Warning(std::string_view message) { Write(LogLevel::kWarning, message); }
  static void Error(std::string_view message) { Write(LogLevel::kError, message); }
  static void Write(LogLevel level, std::string_view message);

  static bool Enabled(LogLevel level);
  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();

  // Replaces the sink and returns the previous one; an empty sink restores the stderr default.
  static LogSink SetSink(LogSink sink);

  static std::string_view LevelName(LogLevel level);
};

// Collects log lines for the lifetime of the scope (for tests), then restores the previous sink.
// Lines still honour the minimum level.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string message;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  // True if some line at `level` or above contains `fragment`.
  bool Contains(std::string_view fragment, LogLevel level = LogLevel::kInfo) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<Line> lines_;
  LogSink previous_;
};

}  // namespace engine
