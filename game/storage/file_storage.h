#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/routine.h"

namespace tapline {

// The last value of a WriteBytes routine.
struct FileWriteResult {
  bool success = false;
  std::string error;  // why it failed; empty on success
};

// The last value of a ReadBytes routine.
struct FileReadResult {
  bool success = false;
  std::vector<uint8_t> bytes;
  std::string error;  // why it failed; empty on success
};

// File access by absolute path. Byte reads and writes run on a worker thread behind a routine that polls
// them, so the main thread never waits on the disk. Writes and deletes reach only files inside the data
// folder, through no link below it (see AtomicWrite); writes replace files atomically: a failed write
// leaves the old file. Paths built from outside text must come from PathGuard.
class IFileStorage {
 public:
  virtual ~IFileStorage() = default;

  // Creates missing folders, then writes. Polls once per fixed step; the last value is a FileWriteResult.
  virtual engine::Routine WriteBytes(std::filesystem::path path, std::vector<uint8_t> bytes) = 0;
  // A missing file is no error.
  virtual engine::Status DeleteFile(const std::filesystem::path& path) = 0;
  // True for a file, false for a folder or nothing.
  virtual bool Exists(const std::filesystem::path& path) const = 0;
  // Removes the folder and everything in it; a missing folder is no error.
  virtual engine::Status DeleteDirectory(const std::filesystem::path& path) = 0;
  // The whole file as UTF-8, a byte-order mark honoured.
  virtual engine::Result<std::string> ReadText(const std::filesystem::path& path) const = 0;
  // Polls once per frame, yielding empty values while the read runs; the last value is a FileReadResult.
  virtual engine::Routine ReadBytes(std::filesystem::path path) const = 0;
  // Creates missing folders, then writes UTF-8 without a mark. The path as given on success; on failure
  // the empty text, with the failure in the error log.
  virtual std::string WriteText(const std::filesystem::path& path, std::string_view text) = 0;
};

class FileStorage final : public IFileStorage {
 public:
  engine::Routine WriteBytes(std::filesystem::path path, std::vector<uint8_t> bytes) override;
  engine::Status DeleteFile(const std::filesystem::path& path) override;
  bool Exists(const std::filesystem::path& path) const override;
  engine::Status DeleteDirectory(const std::filesystem::path& path) override;
  engine::Result<std::string> ReadText(const std::filesystem::path& path) const override;
  engine::Routine ReadBytes(std::filesystem::path path) const override;
  std::string WriteText(const std::filesystem::path& path, std::string_view text) override;
};

}  // namespace tapline
