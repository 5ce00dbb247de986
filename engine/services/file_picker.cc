/*
 * Holds the process-wide picker and runs the desktop chooser as a child process. The child's
 * output callback stores the path, and its exit callback turns that path and the exit code into
 * the answer.
 */
#include "engine/services/file_picker.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/log.h"

namespace engine {

namespace {

std::shared_ptr<FilePicker>& Slot() {
  static std::shared_ptr<FilePicker> picker = std::make_shared<ZenityFilePicker>();
  return picker;
}

// A name with a slash is checked as a path; others are looked up in the PATH folders. Empty
// entries are skipped, as the middle one in "/usr/bin::/bin".
bool OnPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return std::filesystem::exists(program);
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    if (end > start &&
        std::filesystem::exists(std::filesystem::path(folders.substr(start, end - start)) / program))
      return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

FilePicker& FilePicker::Current() {
  return *Slot();
}

// Null brings back the default picker. A reference from Current() must not be kept across this
// call, which drops the slot's share in the old picker.
void FilePicker::Set(std::shared_ptr<FilePicker> picker) {
  Slot() = picker ? std::move(picker) : std::make_shared<ZenityFilePicker>();
}

bool ZenityFilePicker::IsAvailable() const {
  return OnPath(program_);
}

void ZenityFilePicker::PickFile(const std::string& title, Done done) {
  // Shared by both callbacks, which outlive this call.
  auto chosen = std::make_shared<std::string>();
  ChildProcessOptions options;
  options.argv = {program_, "--file-selection", "--title=" + title};
  options.onStdoutLine = [chosen](const std::string& line) {
    if (chosen->empty()) *chosen = line;
  };
  options.onExit = [chosen, done](int code) {
    // A zero exit without a printed path still counts as no choice.
    if (code == 0 && !chosen->empty()) {
      done(*chosen);
    } else {
      done(std::nullopt);
    }
  };
  auto process = ChildProcess::Start(std::move(options));
  if (!process) {
    Log::Warning("No file chooser: " + process.ErrorMessage());
    done(std::nullopt);
    return;
  }
  running_ = std::move(process).Value();
}

void FixedFilePicker::PickFile(const std::string& /*title*/, Done done) {
  done(path_);
}

}  // namespace engine
