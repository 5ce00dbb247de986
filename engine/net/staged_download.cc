/*
 * Streams a response body into a staging file and commits it to the target on a worker. Request
 * decides whether staged bytes can be continued and sets the Range headers; Begin reads the
 * answer's status and headers and opens the file to append or truncate; Receive writes the chunks.
 * Complete hands the open file to a task that syncs, checks and renames it, and Poll reports the
 * result without blocking. keepForResume_ records across these calls whether a broken transfer
 * leaves its bytes for the next request.
 */
#include "engine/net/staged_download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/bundle/sha256.h"
#include "engine/core/log.h"
#include "engine/io/files.h"

namespace engine {

namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path) {
  return what + " " + path.string() + ": " + std::strerror(errno);
}

// Unlinking a staged file of up to its cap takes tens of milliseconds, too long for the frame that refuses
// it: it takes a hidden temporary name at once (so a new download of the target starts on a fresh file,
// and a kill before the unlink leaves what the start-up sweep of temporaries removes) and goes on a worker.
void DeleteOnAWorker(const std::filesystem::path& staging, const std::filesystem::path& root) {
  Result<FileDescriptor> folder = FileDescriptor::OpenFolderBelow(root, staging.parent_path(), false);
  if (!folder) return;
  static thread_local std::mt19937_64 random{std::random_device{}()};
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // For a.bundle.part the name becomes .a.bundle.part.tmp- plus six characters. The sizeof counts
  // the terminating NUL, so minus one leaves the 36 digits.
  std::string aside = "." + staging.filename().string() + ".tmp-";
  for (int i = 0; i < 6; ++i) aside += kDigits[random() % (sizeof kDigits - 1)];
  if (::renameat(folder->Get(), staging.filename().c_str(), folder->Get(), aside.c_str()) != 0) return;
  // The worker owns the folder descriptor and the name, so the handler may be gone before the
  // unlink runs.
  std::thread([folder = std::move(folder).Value(), aside] {
    ::unlinkat(folder.Get(), aside.c_str(), 0);
  }).detach();
}

// Takes the text only if all of it is a decimal number that fits size_t: "12a", "-1", an empty
// text and an overflow give nothing.
std::optional<size_t> ParseSize(std::string_view text) {
  size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// "bytes <first>-<last>/<total>": the first byte and the total; nothing for any other form.
std::optional<std::pair<size_t, size_t>> ParseContentRange(std::string_view value) {
  if (!value.starts_with("bytes ")) return std::nullopt;
  value.remove_prefix(6);
  const size_t dash = value.find('-');
  const size_t slash = value.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash) return std::nullopt;
  // With "500-999/1000" the dash is at 3 and the slash at 7, which gives first 500, last 999 and
  // total 1000. A total of "*" is no number and is refused below.
  const std::optional<size_t> first = ParseSize(value.substr(0, dash));
  const std::optional<size_t> last = ParseSize(value.substr(dash + 1, slash - dash - 1));
  const std::optional<size_t> total = ParseSize(value.substr(slash + 1));
  if (!first || !last || !total || *first > *last || *last >= *total) return std::nullopt;
  return std::pair{*first, *total};
}

// An ETag If-Range may name: strong, and sendable as a header value.
bool IsStrongEtag(std::string_view etag) {
  // A weak tag begins with W/ and fails the first quote test; the size test keeps a lone quote
  // from counting as both ends.
  return etag.size() >= 2 && etag.front() == '"' && etag.back() == '"' &&
         etag.find_first_of("\r\n", 0) == std::string_view::npos && etag.find('\0') == std::string_view::npos;
}

Result<std::string> HashFile(const std::filesystem::path& path) {
  Result<FileDescriptor> file = FileDescriptor::Open(path, O_RDONLY);
  if (!file) return Error{file.ErrorMessage()};
  Sha256 hasher;
  std::vector<uint8_t> block(size_t{1} << 20);
  while (true) {
    const ssize_t got = ::read(file->Get(), block.data(), block.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return Error{Reason("cannot read", path)};
    if (got == 0) break;
    hasher.Update(std::span(block.data(), static_cast<size_t>(got)));
  }
  return hasher.FinishHex();
}

Result<FileDescriptor> OpenFolder(const std::filesystem::path& target, const std::filesystem::path& root) {
  return FileDescriptor::OpenFolderBelow(root, target.parent_path(), true);
}

std::string NameOf(const std::filesystem::path& path) {
  return path.filename().string();
}

}  // namespace

DownloadHandlerStagedFile::DownloadHandlerStagedFile(StagedDownloadOptions options)
    : options_(std::move(options)) {
  SetMaxBytes(options_.maxBytes);
}

DownloadHandlerStagedFile::~DownloadHandlerStagedFile() {
  // Waits for a running commit, so the worker and its verify callback do not outlive the handler.
  if (commit_.valid()) commit_.wait();
}

std::filesystem::path DownloadHandlerStagedFile::StagingPath(const std::filesystem::path& target) {
  // The suffix goes on the whole name, so staging file and target share a folder, which the rename
  // in Complete relies on.
  return target.string() + ".part";
}

std::filesystem::path DownloadHandlerStagedFile::EtagPath(const std::filesystem::path& target) {
  return target.string() + ".part.etag";
}

WebRequest DownloadHandlerStagedFile::Request(std::string url, StagedDownloadOptions options) {
  const std::filesystem::path staging = StagingPath(options.target);
  std::error_code error;
  const bool staged = std::filesystem::is_regular_file(staging, error);
  const uintmax_t stagedBytes = staged ? std::filesystem::file_size(staging, error) : 0;
  std::string etag;
  if (staged) {
    Result<std::string> stored = Files::ReadAllText(EtagPath(options.target));
    if (stored) etag = stored.Value();
  }
  WebRequest request = WebRequest::Get(std::move(url));
  // Staged bytes can be continued only if a strong ETag says what they belong to and there is room
  // below the cap. An empty file or a failed size query starts over as well.
  if (staged && (!IsStrongEtag(etag) || error || stagedBytes == 0 || stagedBytes >= options.maxBytes)) {
    Log::Warning("Stale staged download dropped: " + staging.string());
    (void)Files::Delete(staging, options.root);
    (void)Files::Delete(EtagPath(options.target), options.root);
  } else if (staged) {
    (void)request.SetRequestHeader("Range", "bytes=" + std::to_string(stagedBytes) + "-");
    (void)request.SetRequestHeader("If-Range", etag);
  }
  // With 4096 bytes staged the headers above ask for "bytes=4096-", the first byte not yet on
  // disk. If-Range makes the server send the whole file with a 200 when the ETag no longer
  // matches.
  request.SetDownloadHandler(std::make_unique<DownloadHandlerStagedFile>(std::move(options)));
  return request;
}

std::optional<float> DownloadHandlerStagedFile::Fraction() const {
  if (total_ == 0) return std::nullopt;
  return static_cast<float>(static_cast<double>(StagedBytes()) / static_cast<double>(total_));
}

Status DownloadHandlerStagedFile::Begin(long status, const HttpHeaders& headers) {
  file_.reset();
  offset_ = 0;
  total_ = 0;
  digest_.clear();
  if (status == 416) {
    // What is staged is no prefix of the file the server holds now.
    Discard();
    return OkStatus();
  }
  // An error or redirect body is no content, and leaves what is staged for a later request.
  if (status < 200 || status > 299) return OkStatus();

  const std::string etag = FindHeader(headers, "ETag").value_or("");
  // Set only for a 2xx answer, so after an error or redirect body Abandon still keeps what an
  // earlier request staged.
  keepForResume_ = IsStrongEtag(etag);
  if (const std::optional<std::string> digest = FindHeader(headers, "Repr-Digest")) {
    digest_ = Sha256FromReprDigest(*digest);
    // A digest that is present but unreadable fails the download rather than letting the body
    // through unchecked.
    if (digest_.empty()) {
      Discard();
      return Error{"the answer's Repr-Digest holds no readable sha-256"};
    }
  }
  Result<FileDescriptor> folder = OpenFolder(options_.target, options_.root);
  if (!folder) return Error{folder.ErrorMessage()};
  const std::string stagingName = NameOf(StagingPath(options_.target));
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW;
  if (status == 206) {
    const std::optional<std::pair<size_t, size_t>> range =
        ParseContentRange(FindHeader(headers, "Content-Range").value_or(""));
    struct stat staged {};
    const bool haveStaged = ::fstatat(folder->Get(), stagingName.c_str(), &staged, AT_SYMLINK_NOFOLLOW) == 0;
    Result<std::string> storedEtag = Files::ReadAllText(EtagPath(options_.target));
    // Appending is right only if the range starts exactly where the staged file ends and both
    // carry the same ETag. With 4096 bytes staged, "bytes 4096-9999/10000" fits; a start of 4000
    // would write 96 bytes twice.
    if (!range || !haveStaged || range->first != static_cast<size_t>(staged.st_size) || !storedEtag ||
        storedEtag.Value() != etag) {
      Discard();
      return Error{"the range answer does not continue the staged file"};
    }
    offset_ = range->first;
    // This total is that of the whole file, not of this part, so the cap and Complete's length
    // check cover old and new bytes together.
    total_ = range->second;
    flags |= O_APPEND;
  } else {
    // This answer carries the whole file, so older staged bytes go. A missing or unreadable
    // Content-Length leaves total_ at 0, which means unknown and skips the length check.
    flags |= O_TRUNC;
    if (const std::optional<std::string> length = FindHeader(headers, "Content-Length"))
      total_ = ParseSize(*length).value_or(0);
  }
  if (total_ > options_.maxBytes) {
    Discard();
    return Error{"a file of " + std::to_string(total_) + " bytes exceeds the cap of " +
                 std::to_string(options_.maxBytes)};
  }
  const int fd = ::openat(folder->Get(), stagingName.c_str(), flags, 0644);
  if (fd < 0) return Error{Reason("cannot stage", StagingPath(options_.target))};
  file_.emplace(fd, StagingPath(options_.target));
  // The ETag is written after the truncating open: the other way round, a kill in between could
  // leave old bytes under the new ETag.
  if (status != 206) {
    // The ETag names what the staged bytes belong to; without a strong one they cannot be resumed.
    const std::filesystem::path etagPath = EtagPath(options_.target);
    if (keepForResume_) {
      if (Status kept = Files::WriteAllText(etagPath, etag, options_.root); !kept) keepForResume_ = false;
    } else {
      (void)Files::Delete(etagPath, options_.root);
    }
  }
  return OkStatus();
}

Status DownloadHandlerStagedFile::Receive(std::span<const uint8_t> chunk) {
  if (!file_) return OkStatus();
  // StagedBytes() includes what earlier requests staged. With a cap of 1000 and 900 staged, a
  // chunk of 200 is refused whole, and the staged file is dropped with it.
  if (StagedBytes() + chunk.size() > options_.maxBytes) {
    file_.reset();
    Discard();
    return Error{"the file exceeds the cap of " + std::to_string(options_.maxBytes) + " bytes"};
  }
  return file_->WriteAll(chunk);
}

void DownloadHandlerStagedFile::Restart() {
  // Lets go of the file but leaves its bytes; the next Begin decides whether to append or
  // truncate.
  file_.reset();
}

void DownloadHandlerStagedFile::Abandon() {
  file_.reset();
  if (!keepForResume_) Discard();
}

void DownloadHandlerStagedFile::Discard() {
  keepForResume_ = false;
  // With nothing staged, the rename in DeleteOnAWorker fails and it returns, so Discard may run
  // twice.
  DeleteOnAWorker(StagingPath(options_.target), options_.root);
  (void)Files::Delete(EtagPath(options_.target), options_.root);
}

DownloadHandler::Completion DownloadHandlerStagedFile::Complete() {
  if (!file_) return Status(Error{"no body was staged"});
  // The async policy matters: a deferred task would never report ready to Poll's zero wait. The
  // lambda takes copies and the open file itself, so it touches no member while the caller goes
  // on.
  commit_ = std::async(
      std::launch::async,
      [file = std::move(*file_), total = total_, digest = digest_, options = options_]() mutable -> Status {
        // The bytes are synced before the rename, or a crash could leave the target's name on an
        // incomplete file.
        if (Status synced = file.Sync(); !synced) return synced;
        if (Status closed = file.Close(); !closed) return closed;
        const std::filesystem::path staging = StagingPath(options.target);
        std::error_code error;
        const uintmax_t size = std::filesystem::file_size(staging, error);
        if (error) return Error{"cannot read the staged file: " + error.message()};
        if (total > 0 && size != total)
          return Error{"the body has " + std::to_string(size) + " of " + std::to_string(total) + " bytes"};
        // The hash is read back from the file, since part of it may come from an earlier request.
        // One pass serves both the answer's digest and the expected one.
        if (!digest.empty() || !options.expectedSha256.empty()) {
          Result<std::string> hash = HashFile(staging);
          if (!hash) return Error{hash.ErrorMessage()};
          if ((!digest.empty() && hash.Value() != digest) ||
              (!options.expectedSha256.empty() && hash.Value() != options.expectedSha256))
            return Error{"the body's SHA-256 does not match"};
        }
        if (options.verify)
          if (Status verified = options.verify(staging); !verified) return verified;
        Result<FileDescriptor> folder = OpenFolder(options.target, options.root);
        if (!folder) return Error{folder.ErrorMessage()};
        if (::renameat(folder->Get(), NameOf(staging).c_str(), folder->Get(),
                       NameOf(options.target).c_str()) != 0)
          return Error{Reason("cannot replace", options.target)};
        (void)::unlinkat(folder->Get(), NameOf(EtagPath(options.target)).c_str(), 0);
        // Syncing the folder makes the rename itself last through a crash.
        return folder.Value().Sync();
      });
  file_.reset();
  return Poll();
}

DownloadHandler::Completion DownloadHandlerStagedFile::Poll() {
  if (commit_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return std::nullopt;
  // get() empties the future, so Poll must not be called again once it has returned a result.
  Status committed = commit_.get();
  // A whole body that failed its checks is no prefix to resume from.
  if (!committed) Discard();
  return committed;
}

}  // namespace engine
