/*
 * Decides, from the raw bytes of both files, whether a write-ahead log may be replayed onto the
 * database beside it. WalCheck::Of has Summarize walk the log's frames in order, carrying one
 * running checksum from the header on, and collect the page size, identity and change counters. It
 * then holds these against the database's first 100 bytes. An unreadable file becomes an Error,
 * while a log that does not match is an ordinary result with a reason.
 */
#include "engine/prefs/wal_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/io/file_descriptor.h"

namespace engine {

namespace {

// The layout of SQLite's database and log files (its documented file format).
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit set: checksums over big-endian words
constexpr uint32_t kWalVersion = 3007000;
constexpr size_t kWalHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr size_t kDatabaseHeaderSize = 100;
constexpr size_t kChangeCounterOffset = 24;
constexpr size_t kUserVersionOffset = 60;

uint32_t BigEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t{bytes[3]} << 24 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[1]} << 8 | bytes[0];
}

// The log's running checksum over 8-byte steps of `bytes`, continuing from `sum`.
void AddChecksum(const uint8_t* bytes, size_t size, bool bigEndian, uint32_t sum[2]) {
  for (size_t i = 0; i + 8 <= size; i += 8) {
    const uint32_t first = bigEndian ? BigEndian32(bytes + i) : LittleEndian32(bytes + i);
    const uint32_t second = bigEndian ? BigEndian32(bytes + i + 4) : LittleEndian32(bytes + i + 4);
    // The order matters: the second sum takes in the first one just updated, and both wrap at 32
    // bits. From 0 and 0, the words 1 and 2 give 1 and 3; then 3 and 4 give 7 and 14.
    sum[0] += first + sum[1];
    sum[1] += second + sum[0];
  }
}

// Reads `size` bytes at `offset`; false when the file ends first.
Result<bool> ReadAt(const FileDescriptor& file, const std::filesystem::path& path, uint64_t offset,
                    uint8_t* into, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(file.Get(), into + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string reason = std::error_code(errno, std::generic_category()).message();
      return Error{"cannot read " + path.string() + ": " + reason};
    }
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The file open for reading; none when it does not exist.
Result<std::optional<FileDescriptor>> OpenIfPresent(const std::filesystem::path& path) {
  auto file = FileDescriptor::Open(path, O_RDONLY);
  if (file) return std::optional<FileDescriptor>(std::move(file).Value());
  // Only a path that surely does not exist counts as absent; if even that cannot be told, the
  // open's own error is reported.
  std::error_code error;
  if (!std::filesystem::exists(path, error) && !error) return std::optional<FileDescriptor>();
  return Error{file.ErrorMessage()};
}

// What the committed part of a log says about page 1.
struct LogSummary {
  bool committed = false;  // holds a commit SQLite would replay
  uint32_t pageSize = 0;
  bool firstCommitHasPageOne = false;
  uint32_t identity = 0;  // of the first page 1
  uint32_t firstCounter = 0;
  uint32_t lastCounter = 0;  // of the last committed page 1
};

Result<LogSummary> Summarize(const FileDescriptor& file, const std::filesystem::path& path) {
  LogSummary summary;
  uint8_t header[kWalHeaderSize];
  auto read = ReadAt(file, path, 0, header, sizeof header);
  if (!read) return Error{read.ErrorMessage()};
  if (!*read) return summary;
  const uint32_t magic = BigEndian32(header);
  const bool bigEndian = magic & 1;
  const uint32_t pageSize = BigEndian32(header + 8);
  const bool pageSizeValid = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
  uint32_t sum[2] = {0, 0};
  // Covers the header up to its own two checksum words. The sums carry on into the first frame, so
  // they must not be reset before the loop.
  AddChecksum(header, 24, bigEndian, sum);
  if ((magic & ~1u) != kWalMagic || BigEndian32(header + 4) != kWalVersion || !pageSizeValid ||
      sum[0] != BigEndian32(header + 24) || sum[1] != BigEndian32(header + 28)) {
    return summary;  // SQLite ignores such a log
  }
  summary.pageSize = pageSize;

  // Frames count while their salts are the header's and the running checksum holds; only what ends in a
  // commit frame is replayed. Each frame is read on its own: the log's size is not bounded here.
  std::vector<uint8_t> frame(kFrameHeaderSize + pageSize);
  bool seenPageOne = false;
  std::optional<uint32_t> pendingLastCounter;
  // With pages of 4096 bytes a frame takes 4120, so frames begin at 32, 4152, 8272 and so on. One
  // cut off by the end of the file ends the walk without an error.
  for (uint64_t offset = kWalHeaderSize;; offset += frame.size()) {
    read = ReadAt(file, path, offset, frame.data(), frame.size());
    if (!read) return Error{read.ErrorMessage()};
    if (!*read) break;
    const uint32_t page = BigEndian32(frame.data());
    if (page == 0 || BigEndian32(frame.data() + 8) != BigEndian32(header + 16) ||
        BigEndian32(frame.data() + 12) != BigEndian32(header + 20)) {
      break;
    }
    // Only the page number and commit mark of the frame header are summed, then the page; the
    // salts are compared above instead.
    AddChecksum(frame.data(), 8, bigEndian, sum);
    AddChecksum(frame.data() + kFrameHeaderSize, pageSize, bigEndian, sum);
    if (sum[0] != BigEndian32(frame.data() + 16) || sum[1] != BigEndian32(frame.data() + 20)) break;
    if (page == 1) {
      const uint8_t* content = frame.data() + kFrameHeaderSize;
      if (!seenPageOne) {
        seenPageOne = true;
        // Judged before this frame's own commit mark is looked at below, so a first commit made of
        // page 1 alone still counts.
        summary.firstCommitHasPageOne = !summary.committed;
        summary.identity = BigEndian32(content + kUserVersionOffset);
        summary.firstCounter = BigEndian32(content + kChangeCounterOffset);
      }
      pendingLastCounter = BigEndian32(content + kChangeCounterOffset);
    }
    if (BigEndian32(frame.data() + 4) != 0) {  // a commit frame
      summary.committed = true;
      // Taken over only at a commit: after commits with counters 8 and 9, a page 1 with counter 10
      // and no commit frame behind it leaves 9.
      if (pendingLastCounter) summary.lastCounter = *pendingLastCounter;
    }
  }
  return summary;
}

}  // namespace

Result<WalCheck> WalCheck::Of(const std::filesystem::path& database) {
  std::filesystem::path walPath = database;
  walPath += "-wal";
  auto wal = OpenIfPresent(walPath);
  if (!wal) return Error{wal.ErrorMessage()};
  if (!*wal) return WalCheck{};
  auto log = Summarize(**wal, walPath);
  if (!log) return Error{log.ErrorMessage()};
  if (!log->committed) return WalCheck{};

  auto foreign = [](std::string reason) { return WalCheck{false, std::move(reason)}; };
  auto db = OpenIfPresent(database);
  if (!db) return Error{db.ErrorMessage()};
  uint8_t header[kDatabaseHeaderSize];
  // Stays false when there is no database file, so a missing file and one shorter than its header
  // take the same path below.
  Result<bool> read = false;
  if (*db) read = ReadAt(**db, database, 0, header, sizeof header);
  if (!read) return Error{read.ErrorMessage()};
  if (!*read) return foreign("holds commits but the database is missing or empty");

  // The two-byte field cannot hold 65536, which the format writes as 1; the log's header has four
  // bytes and holds it as it is.
  const uint32_t pageSize = uint32_t{header[16]} << 8 | header[17];
  if ((pageSize == 1 ? 65536u : pageSize) != log->pageSize) {
    return foreign("has pages of " + std::to_string(log->pageSize) + " bytes, the database of " +
                   std::to_string(pageSize == 1 ? 65536u : pageSize));
  }
  // Must come before the tests below: without page 1 in the first commit, the log's identity and
  // first counter are unset or come from a later commit.
  if (!log->firstCommitHasPageOne) return foreign("does not start with the database's header");
  const uint32_t identity = BigEndian32(header + kUserVersionOffset);
  if (identity != 0 && identity != log->identity) return foreign("was written on another database");
  const uint32_t counter = BigEndian32(header + kChangeCounterOffset);
  // With log counters 8 to 10, a database at 7, 8, 9 or 10 passes, and one at 6 or 11 does not.
  // The sum is widened to 64 bits so that a counter of 4294967295 does not wrap to 0.
  if (uint64_t{counter} + 1 < log->firstCounter || counter > log->lastCounter) {
    return foreign("does not continue the database's state (change counter " + std::to_string(counter) +
                   ", the log's " + std::to_string(log->firstCounter) + " to " +
                   std::to_string(log->lastCounter) + ")");
  }
  return WalCheck{};
}

}  // namespace engine
