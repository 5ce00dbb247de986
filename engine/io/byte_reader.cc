/*
 * Serves bytes at a moving position from memory or from a file on disk. Read clamps each request
 * to what is left and hands it to the subclass's ReadAt, so a ReadAt never sees a range outside
 * the size. FileReader takes that size once, at opening, and records in failure_ why a read came
 * short. Its fingerprint goes through the same Read and Seek, which lets Reopen check the very
 * descriptor it returns.
 */
#include "engine/io/byte_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {

size_t ByteReader::Read(void* destination, size_t count) {
  // Cannot wrap below zero: Seek refuses a position past size_, and Read moves on only by what
  // ReadAt delivered.
  count = std::min(count, size_ - position_);
  if (count == 0) return 0;
  const size_t got = ReadAt(position_, destination, count);
  position_ += got;
  return got;
}

bool ByteReader::Seek(size_t position) {
  if (position > size_) return false;
  position_ = position;
  return true;
}

size_t MemoryReader::ReadAt(size_t offset, void* destination, size_t count) {
  std::memcpy(destination, bytes_.data() + offset, count);
  return count;
}

Result<std::unique_ptr<FileReader>> FileReader::Open(const std::filesystem::path& path) {
  // Without blocking, so that a pipe put in a file's place is refused rather than waited on.
  Result<FileDescriptor> file = FileDescriptor::Open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (!file) return Error{file.ErrorMessage()};
  struct stat info {};
  if (::fstat(file.Value().Get(), &info) != 0)
    return Error{"cannot read " + path.string() + ": " +
                 std::error_code(errno, std::generic_category()).message()};
  // Only a regular file's st_size tells how many bytes there are to read, and the reader's bounds
  // rest on it.
  if (!S_ISREG(info.st_mode)) return Error{"cannot read " + path.string() + ": not a regular file"};
  return std::unique_ptr<FileReader>(
      new FileReader(std::move(file).Value(), static_cast<size_t>(info.st_size)));
}

Result<std::unique_ptr<FileReader>> FileReader::Reopen(const std::filesystem::path& path,
                                                       const FileFingerprint& expected) {
  Result<std::unique_ptr<FileReader>> reader = Open(path);
  if (!reader) return reader;
  Result<FileFingerprint> now = reader.Value()->TakeFingerprint();
  if (!now) return Error{now.ErrorMessage()};
  if (now.Value() != expected) return Error{path.string() + " changed since it was first read"};
  return reader;
}

Result<FileFingerprint> FileReader::TakeFingerprint() {
  const size_t from = Position();
  Seek(0);
  FileFingerprint fingerprint;
  std::vector<uint8_t> piece(size_t{1} << 16);
  // A read of 0 means the end or a failure, so failure_ decides below whether the fingerprint
  // counts.
  for (size_t got; (got = Read(piece.data(), piece.size())) > 0;)
    fingerprint.Add(std::span<const uint8_t>(piece.data(), got));
  Seek(from);
  if (!failure_.empty()) return Error{failure_};
  return fingerprint;
}

size_t FileReader::ReadAt(size_t offset, void* destination, size_t count) {
  auto* out = static_cast<uint8_t*>(destination);
  size_t done = 0;
  while (done < count) {
    // With size 100 and the file since cut to 60, a read of 100 from 0 gets 60, then 0: failure_
    // is set and 60 is returned.
    const ssize_t got = ::pread(file_.Get(), out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      failure_ = "cannot read " + file_.Path().string() + ": " +
                 std::error_code(errno, std::generic_category()).message();
      break;
    }
    if (got == 0) {
      failure_ = file_.Path().string() + " was cut short while read";
      break;
    }
    done += static_cast<size_t>(got);
  }
  return done;
}

}  // namespace engine
