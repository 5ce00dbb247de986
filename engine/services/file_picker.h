#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/child_process.h"

namespace engine {

// The desktop's file chooser. The answer comes on the main thread at a later frame: the chosen path, or none
// when the player cancelled or no chooser could be shown.
class FilePicker {
 public:
  using Done = std::function<void(std::optional<std::string> path)>;
  virtual ~FilePicker() = default;
  virtual void PickFile(const std::string& title, Done done) = 0;
  // False when no chooser can be shown here (the game then offers a path field).
  virtual bool IsAvailable() const = 0;

  // The process-wide picker: the desktop's own until one is set.
  static FilePicker& Current();
  static void Set(std::shared_ptr<FilePicker> picker);
};

// Runs `zenity --file-selection --title=<title>` (argv items, no shell) and reads the path it prints.
class ZenityFilePicker : public FilePicker {
 public:
  explicit ZenityFilePicker(std::string program = "zenity") : program_(std::move(program)) {}
  void PickFile(const std::string& title, Done done) override;
  bool IsAvailable() const override;

 private:
  std::string program_;
  std::unique_ptr<ChildProcess> running_;
};

// Answers every request with a set path: tests and headless runs.
class FixedFilePicker : public FilePicker {
 public:
  explicit FixedFilePicker(std::optional<std::string> path) : path_(std::move(path)) {}
  void PickFile(const std::string& title, Done done) override;
  bool IsAvailable() const override { return true; }

 private:
  std::optional<std::string> path_;
};

}  // namespace engine
