/*
 * Replaces a file in one step, so a reader finds either the old content or the new, not a
 * half-written mix. Open creates a hidden temporary in the target's folder, Write fills it, and
 * Commit syncs it and renames it over the target. A non-empty temporary_ marks a write still in
 * progress; failure or destruction before the commit removes the temporary. RemoveStaleTemporaries
 * clears those left when a process ended without running destructors.
 */
#include "engine/io/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/io/file_descriptor.h"

namespace engine {

namespace {

Error Failure(const std::filesystem::path& path, const std::string& reason) {
  return Error{"cannot write " + path.string() + ": " + reason};
}

Error Failure(const std::filesystem::path& path, int error) {
  return Failure(path, std::error_code(error, std::generic_category()).message());
}

// `name` inside the open folder, retried after EINTR; -1 with errno set on failure.
int OpenInside(int folder, const std::string& name, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::openat(folder, name.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporarySuffix = 6;

bool IsTemporaryName(std::string_view name) {
  // The 2 stands for the leading dot and at least one character of the target's name. The shortest
  // match has 2 + 5 + 6 = 13 characters, such as ".a.tmp-0k3z9x".
  if (name.size() < 2 + kTemporaryMark.size() + kTemporarySuffix || name.front() != '.') return false;
  const std::string_view suffix = name.substr(name.size() - kTemporarySuffix);
  // Must accept the same characters as kDigits in CreateTemporary, or leftovers would go
  // unrecognised.
  const bool drawn = std::all_of(suffix.begin(), suffix.end(),
                                 [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
  return drawn && name.substr(name.size() - kTemporarySuffix - kTemporaryMark.size(),
                              kTemporaryMark.size()) == kTemporaryMark;
}

// A new hidden file beside the target, unique, so that two writers never share one and a listing skips
// it. `temporary` receives its name.
Result<FileDescriptor> CreateTemporary(const FileDescriptor& folder, const std::string& name,
                                       std::string& temporary) {
  // One generator per thread, because the engine is not synchronised.
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = "." + name + std::string(kTemporaryMark);
    // sizeof counts the terminating NUL, so 37 - 1 leaves the 36 usable characters.
    for (size_t i = 0; i < kTemporarySuffix; ++i) temporary += kDigits[random() % (sizeof kDigits - 1)];
    // O_EXCL makes an existing name fail with EEXIST instead of opening it. Mode 0600 keeps the
    // unfinished content to its owner until Commit sets the final mode.
    const int fd = OpenInside(folder.Get(), temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd >= 0) return FileDescriptor(fd, folder.Path() / temporary);
    // Only a name clash is worth another draw; other errors would just repeat.
    if (errno != EEXIST) return Failure(folder.Path() / name, errno);
  }
  return Failure(folder.Path() / name, "no free temporary name");
}

}  // namespace

Result<AtomicFileWriter> AtomicFileWriter::Open(const std::filesystem::path& path,
                                                const std::filesystem::path& root) {
  if (!path.has_filename()) return Failure(path, "not a file path");
  const std::filesystem::path parent = path.has_parent_path() ? path.parent_path() : ".";
  Result<FileDescriptor> folder = FileDescriptor::OpenFolderBelow(root, parent, false);
  if (!folder) return Failure(path, folder.ErrorMessage());
  const std::string name = path.filename().string();
  struct stat existing {};
  // A link at the target is examined itself, not followed. It is no regular file, so the new file
  // gets 0644, and the rename replaces the link rather than what it points to.
  const bool exists = ::fstatat(folder.Value().Get(), name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  // The mask drops the file-type bits: 0100640 becomes 0640, so a rewrite keeps the old file's
  // permissions.
  const mode_t mode = exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : 0644;
  std::string temporary;
  Result<FileDescriptor> file = CreateTemporary(folder.Value(), name, temporary);
  if (!file) return Error{file.ErrorMessage()};
  return AtomicFileWriter(std::move(folder).Value(), std::move(file).Value(), path, std::move(temporary),
                          mode);
}

AtomicFileWriter::AtomicFileWriter(FileDescriptor folder, FileDescriptor file, std::filesystem::path path,
                                   std::string temporary, mode_t mode)
    : folder_(std::move(folder)),
      file_(std::move(file)),
      path_(std::move(path)),
      temporary_(std::move(temporary)),
      mode_(mode) {}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : folder_(std::move(other.folder_)),
      file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      temporary_(std::exchange(other.temporary_, {})),
      mode_(other.mode_) {}

AtomicFileWriter& AtomicFileWriter::operator=(AtomicFileWriter&& other) noexcept {
  if (this == &other) return *this;
  // Has to run while folder_ and temporary_ still describe this writer's own file.
  Discard();
  folder_ = std::move(other.folder_);
  file_ = std::move(other.file_);
  path_ = std::move(other.path_);
  temporary_ = std::exchange(other.temporary_, {});
  mode_ = other.mode_;
  return *this;
}

AtomicFileWriter::~AtomicFileWriter() {
  Discard();
}

void AtomicFileWriter::Discard() {
  if (temporary_.empty() || folder_.Get() < 0) return;
  ::unlinkat(folder_.Get(), temporary_.c_str(), 0);
  temporary_.clear();
}

Status AtomicFileWriter::Write(std::span<const uint8_t> bytes) {
  if (temporary_.empty()) return Failure(path_, "the write is over");
  Status written = file_.WriteAll(bytes);
  // One failed write ends the whole attempt: the temporary goes, and later Write or Commit calls
  // report that the write is over.
  if (!written) Discard();
  return written;
}

Status AtomicFileWriter::Commit() {
  if (temporary_.empty()) return Failure(path_, "the write is over");
  // Works on the open descriptor, so it must precede Close; unlike the mode given at creation,
  // fchmod is not narrowed by the umask. Each later step runs only if those before it succeeded.
  Status written = ::fchmod(file_.Get(), mode_) == 0 ? OkStatus() : Status(Failure(file_.Path(), errno));
  // The data must reach the disk before the rename, or a power loss could leave the target's name
  // on incomplete content.
  if (written) written = file_.Sync();
  if (written) written = file_.Close();
  // Both names inside the folder already open: the rename cannot be redirected either.
  const int dir = folder_.Get();
  if (written && ::renameat(dir, temporary_.c_str(), dir, path_.filename().c_str()) != 0)
    written = Failure(path_, errno);
  if (!written) {
    Discard();
    return written;
  }
  // The temporary name is gone after the rename, so the destructor must have nothing to unlink.
  temporary_.clear();
  // Makes the rename itself durable. A failure here is reported although the new file is already
  // in place.
  return folder_.Sync();
}

size_t RemoveStaleTemporaries(const std::filesystem::path& root, std::filesystem::file_time_type before) {
  size_t removed = 0;
  std::error_code error;
  // The iterator follows no folder link by default; a failing entry ends the walk rather than the game.
  for (auto entry = std::filesystem::recursive_directory_iterator(
           root, std::filesystem::directory_options::skip_permission_denied, error);
       !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    // Kept apart from `error`, so a failed check on one entry skips that entry without ending the
    // walk.
    std::error_code checked;
    // The link test is needed because is_regular_file follows links.
    if (entry->is_symlink(checked) || !entry->is_regular_file(checked) ||
        !IsTemporaryName(entry->path().filename().string()))
      continue;
    const auto written = entry->last_write_time(checked);
    // The age limit spares temporaries that a running writer may still be filling, so `before`
    // should predate any write in progress.
    if (!checked && written < before && std::filesystem::remove(entry->path(), checked)) ++removed;
  }
  return removed;
}

Status AtomicWrite(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                   const std::filesystem::path& root) {
  Result<AtomicFileWriter> writer = AtomicFileWriter::Open(path, root);
  if (!writer) return Error{writer.ErrorMessage()};
  // An early return destroys the writer, so no temporary is left behind and the old target stays
  // as it was.
  if (Status written = writer.Value().Write(bytes); !written) return written;
  return writer.Value().Commit();
}

}  // namespace engine
