#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/io/file_descriptor.h"
#include "engine/io/file_fingerprint.h"

namespace engine {

// A file read piece by piece from a position, whether it is held in memory or read from disk as it is
// needed: decoders take one, so a long file need not be held whole.
class ByteReader {
 public:
  virtual ~ByteReader() = default;
  ByteReader(const ByteReader&) = delete;
  ByteReader& operator=(const ByteReader&) = delete;

  size_t Size() const { return size_; }
  size_t Position() const { return position_; }
  // Copies up to `count` bytes from the position on and moves past them. Fewer come only at the end, or
  // when the file could not be read (Failure says why).
  size_t Read(void* destination, size_t count);
  // False past the end, where the position stays.
  bool Seek(size_t position);
  // Why a read came short before the end (a file cut or unreadable since it was opened); empty otherwise.
  const std::string& Failure() const { return failure_; }

 protected:
  explicit ByteReader(size_t size) : size_(size) {}
  // Reads `count` bytes (all within the size) at `offset`; fewer with failure_ set.
  virtual size_t ReadAt(size_t offset, void* destination, size_t count) = 0;

  std::string failure_;

 private:
  size_t size_;
  size_t position_ = 0;
};

// Bytes in memory, which must outlive the reader.
class MemoryReader final : public ByteReader {
 public:
  explicit MemoryReader(std::span<const uint8_t> bytes) : ByteReader(bytes.size()), bytes_(bytes) {}

 protected:
  size_t ReadAt(size_t offset, void* destination, size_t count) override;

 private:
  std::span<const uint8_t> bytes_;
};

// A regular file on disk, open for the reader's life. Its size is what it was when opened; a file cut
// shorter since reads short with a failure.
class FileReader final : public ByteReader {
 public:
  static Result<std::unique_ptr<FileReader>> Open(const std::filesystem::path& path);
  // Opens a file read before: it fails when the file is gone or no longer what `expected` says.
  static Result<std::unique_ptr<FileReader>> Reopen(const std::filesystem::path& path,
                                                    const FileFingerprint& expected);

  // Reads the file through once for its fingerprint, then goes back to where it was.
  Result<FileFingerprint> TakeFingerprint();

 protected:
  size_t ReadAt(size_t offset, void* destination, size_t count) override;

 private:
  FileReader(FileDescriptor file, size_t size) : ByteReader(size), file_(std::move(file)) {}

  FileDescriptor file_;
};

}  // namespace engine
